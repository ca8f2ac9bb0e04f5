/*
 * Checks the level as a value and as a component. The lookup tests turn a song time into a frame
 * index or a sub-level by scaling it with the clip length, which comes from an override or else
 * from the shared audio source, and pin down what happens at and beyond both ends. The other tests
 * cover copying an obstacle through a pointer that may be null, and copying levels in and out of a
 * component attached to a game object.
 */
#include <gtest/gtest.h>

#include "LevelGenTestSupport.h"
#include "levelgen/Level.h"
#include "levelgen/Obstacle.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/HandleTable.h"
#include "platform/runtime/HeadlessRunner.h"

namespace {

using beatclimb::Level;
using beatclimb::SubLevel;
using levelgen_test::ScopedSong;
using levelgen_test::silentFrames;

Level levelOf(int frames, int subLevels, float seconds) {
  Level level;
  level.spectralFluxSamples = silentFrames(frames);
  for (int i = 0; i < subLevels; ++i) level.subLevels.emplace_back(static_cast<float>(i));
  // The override lets the lookups run without a song in the shared audio source.
  level.clipLengthOverride = seconds;
  return level;
}

// Expected values are count x time / length, cut to a whole number and capped at the last index:
// 2.999 s gives frame 29 (from 29.99) and sub-level 2, while 10 s would give frame 100 and is held
// at 99.
struct TimeCase {
  float time;
  int frame;     // with 100 frames over 10 s
  int subLevel;  // with 10 sub-levels over 10 s
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimeCase; without it a failing case is printed as raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << "time " << c.time; }

class LevelLookupTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(LevelLookupTest, MapsTimeToFrameAndSubLevel) {
  Level level = levelOf(100, 10, 10.0f);
  EXPECT_EQ(level.GetIndexFromTime(GetParam().time), GetParam().frame);
  SubLevel& sub = level.returnSubLevel(GetParam().time);
  EXPECT_EQ(&sub, &level.subLevels[static_cast<std::size_t>(GetParam().subLevel)]) << "the record itself, not a copy";
}

INSTANTIATE_TEST_SUITE_P(Times, LevelLookupTest,
                         ::testing::Values(TimeCase{0.0f, 0, 0}, TimeCase{0.099f, 0, 0}, TimeCase{2.999f, 29, 2},
                                           TimeCase{3.0f, 30, 3}, TimeCase{9.99f, 99, 9},
                                           TimeCase{10.0f, 99, 9},     // the song's end: last frame, last second
                                           TimeCase{250.0f, 99, 9}));  // far beyond it

TEST(LevelTest, ClipLengthComesFromTheSharedSourceWithoutAnOverride) {
  Level level;
  level.spectralFluxSamples = silentFrames(431);
  // Has to come before the ScopedSong below, which puts a clip in the shared source until the end
  // of the test.
  EXPECT_EQ(level.clipLength(), 0.0f) << "no song loaded";
  ScopedSong song(10.0f);
  EXPECT_FLOAT_EQ(level.clipLength(), 10.0f);
  // 5 s x 43.1 is 215.5, and the fraction is dropped.
  EXPECT_EQ(level.GetIndexFromTime(5.0f), 215);  // 43.1 frames per second
  level.clipLengthOverride = 20.0f;
  EXPECT_FLOAT_EQ(level.clipLength(), 20.0f);
}

TEST(LevelTest, FrameLookupHasNoLowerCapButSubLevelLookupStaysInTheList) {
  Level level = levelOf(100, 10, 10.0f);
  // -0.5 s at 10 frames per second gives -5, so a caller must check the index before using it on
  // the frame list.
  EXPECT_EQ(level.GetIndexFromTime(-0.5f), -5);
  EXPECT_EQ(&level.returnSubLevel(-0.5f), &level.subLevels.front());
}

TEST(LevelTest, DegenerateLengthsGiveIndicesInsteadOfUndefinedConversions) {
  Level empty = levelOf(0, 1, 10.0f);
  // The result is the frame count less one, the same cap that gives 99 for 100 frames, and it wins
  // even over index 0.
  EXPECT_EQ(empty.GetIndexFromTime(3.0f), -1) << "a level without frames has no frame index";

  Level noClip = levelOf(100, 10, 0.0f);  // N / 0 is infinite, 0 x infinity is NaN
  EXPECT_EQ(noClip.GetIndexFromTime(1.0f), 99);
  EXPECT_EQ(noClip.GetIndexFromTime(0.0f), 0);
  EXPECT_EQ(&noClip.returnSubLevel(0.0f), &noClip.subLevels.front());
  EXPECT_EQ(&noClip.returnSubLevel(1.0f), &noClip.subLevels.back());
}

TEST(ObstacleTest, CopyOfAMissingSourceIsABuiltDefaultObstacle) {
  // The cast gives the null its pointer type, so that the constructor taking a pointer is the one
  // under test.
  const beatclimb::Obstacle copy(static_cast<const beatclimb::Obstacle*>(nullptr));
  EXPECT_TRUE(copy.build);
  EXPECT_EQ(copy.y, 0.0f);
  EXPECT_EQ(copy.size, 0);
  EXPECT_FALSE(copy.deadly);
  EXPECT_EQ(copy.id, 0);

  beatclimb::Obstacle source(7.5f, 2, 1.5f);
  // These values differ from the defaults checked above, so a field that was not copied would show
  // up.
  source.build = false;
  source.deadly = true;
  source.subLevel_ID = 4;
  source.id = 1;
  const beatclimb::Obstacle full(&source);
  EXPECT_FALSE(full.build) << "a present source is copied whole";
  EXPECT_TRUE(full.deadly);
  EXPECT_EQ(full.subLevel_ID, 4);
  EXPECT_EQ(full.y, 7.5f);
}

// The level rides on the music player as a component, while the generator,
// the save files and the tools keep copying it as a plain value.
TEST(LevelComponent, CopiesCarryTheDataAndNeverTheAttachment) {
  // A baseline rather than zero, since other objects in the process may already hold slots.
  const std::size_t slotsBefore = platform::HandleTable::liveCount();
  {
    Level standalone = levelOf(10, 2, 1.0f);
    Level copy = standalone;
    Level moved = std::move(copy);
    EXPECT_FALSE(standalone.isAttached());
    EXPECT_EQ(moved.subLevels.size(), 2u);
  }
  // Counted after the inner scope has closed, so the slots of levels already destroyed would show
  // up here if they had not been released.
  EXPECT_EQ(platform::HandleTable::liveCount(), slotsBefore) << "a level outside a world holds no handle slot";

  platform::HeadlessRunner run;
  platform::GameObject& music = run.world().createObject("MusicPlayer");
  Level& attached = music.addComponent<Level>();
  // attached is a reference to the component, so this replaces its data without creating a new
  // component, and the lookup below still finds it.
  attached = levelOf(100, 10, 10.0f);
  const platform::Handle<Level> found = music.getComponent<Level>();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->subLevels.size(), 10u) << "assignment fills the attached level in place";
  EXPECT_TRUE(found->isAttached());

  Level snapshot = *found;
  EXPECT_FALSE(snapshot.isAttached());
  EXPECT_EQ(snapshot.spectralFluxSamples.size(), 100u);
  // Shrinks the copy to one sub-level; the component must keep its ten.
  snapshot = levelOf(5, 1, 1.0f);
  EXPECT_EQ(found->subLevels.size(), 10u) << "a copy is independent of the component";

  found->destroy();
  // One step of the runner passes between destroy() and the checks that the handle is empty and
  // the lookup finds nothing. The snapshot owns its data and outlives the component.
  run.run(1);
  EXPECT_FALSE(found);
  EXPECT_EQ(music.getComponent<Level>(), nullptr);
  EXPECT_EQ(snapshot.subLevels.size(), 1u);
}

}  // namespace
