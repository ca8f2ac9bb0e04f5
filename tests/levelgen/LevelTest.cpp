#include <gtest/gtest.h>

#include "LevelGenTestSupport.h"
#include "levelgen/Level.h"
#include "levelgen/Obstacle.h"

namespace {

using beatclimb::Level;
using beatclimb::SubLevel;
using levelgen_test::ScopedSong;
using levelgen_test::silentFrames;

Level levelOf(int frames, int subLevels, float seconds) {
  Level level;
  level.spectralFluxSamples = silentFrames(frames);
  for (int i = 0; i < subLevels; ++i) level.subLevels.emplace_back(static_cast<float>(i));
  level.clipLengthOverride = seconds;
  return level;
}

struct TimeCase {
  float time;
  int frame;     // with 100 frames over 10 s
  int subLevel;  // with 10 sub-levels over 10 s
};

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
  EXPECT_EQ(level.clipLength(), 0.0f) << "no song loaded";
  ScopedSong song(10.0f);
  EXPECT_FLOAT_EQ(level.clipLength(), 10.0f);
  EXPECT_EQ(level.GetIndexFromTime(5.0f), 215);  // 43.1 frames per second
  level.clipLengthOverride = 20.0f;
  EXPECT_FLOAT_EQ(level.clipLength(), 20.0f);
}

TEST(LevelTest, FrameLookupHasNoLowerCapButSubLevelLookupStaysInTheList) {
  Level level = levelOf(100, 10, 10.0f);
  EXPECT_EQ(level.GetIndexFromTime(-0.5f), -5);
  EXPECT_EQ(&level.returnSubLevel(-0.5f), &level.subLevels.front());
}

TEST(LevelTest, DegenerateLengthsGiveIndicesInsteadOfUndefinedConversions) {
  Level empty = levelOf(0, 1, 10.0f);
  EXPECT_EQ(empty.GetIndexFromTime(3.0f), -1) << "a level without frames has no frame index";

  Level noClip = levelOf(100, 10, 0.0f);  // N / 0 is infinite, 0 x infinity is NaN
  EXPECT_EQ(noClip.GetIndexFromTime(1.0f), 99);
  EXPECT_EQ(noClip.GetIndexFromTime(0.0f), 0);
  EXPECT_EQ(&noClip.returnSubLevel(0.0f), &noClip.subLevels.front());
  EXPECT_EQ(&noClip.returnSubLevel(1.0f), &noClip.subLevels.back());
}

TEST(ObstacleTest, CopyOfAMissingSourceIsABuiltDefaultObstacle) {
  const beatclimb::Obstacle copy(static_cast<const beatclimb::Obstacle*>(nullptr));
  EXPECT_TRUE(copy.build);
  EXPECT_EQ(copy.y, 0.0f);
  EXPECT_EQ(copy.size, 0);
  EXPECT_FALSE(copy.deadly);
  EXPECT_EQ(copy.id, 0);

  beatclimb::Obstacle source(7.5f, 2, 1.5f);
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

}  // namespace
