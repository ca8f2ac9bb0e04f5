/*
 * Checks playback timing on an output driven purely by the caller: time passes only through update
 * or advance, so the tests need no sound device and no waiting. The fixture attaches one source
 * with a two-second clip; tests play it, advance the output and read the source's time and playing
 * state. Further tests cover seeking, attaching and detaching, the lifetimes of source and output,
 * clips at other sample rates, and the spectrum of an output that has sent nothing.
 */
#include "platform/sound/NullAudioOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int kRate = 44100;

AudioClipPtr constantClip(float seconds, int rate, int channels = 1, float value = 0.5f) {
  // The cast drops a fraction of a frame; two seconds at 44100 Hz give 88200 frames.
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  return std::make_shared<AudioClip>("clip", channels, rate,
                                     std::vector<float>(frames * static_cast<std::size_t>(channels), value));
}

// One output, one source attached to it, a two-second mono clip.
class NullAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT returns from the function, which GoogleTest does not allow in a constructor,
    // hence SetUp.
    ASSERT_TRUE(output.attach(source));
    source.setClip(constantClip(2.0f, kRate));
  }

  NullAudioOutput output{kRate};
  // Declared after output, so it is destroyed first, while it may still be attached.
  AudioSource source;
};

TEST_F(NullAudioOutputTest, TimeFollowsTheCallersClock) {
  source.play();
  // 30 frames of 1/60 s make 0.5 s. The tolerance of 1e-4 s is about four sample frames at 44100
  // Hz.
  for (int frame = 0; frame < 30; ++frame) output.update(1.0f / 60.0f);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
  output.advance(0.25);
  EXPECT_NEAR(source.time(), 0.75f, 1e-4f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(NullAudioOutputTest, SongEndsAfterItsLengthStoppedAndRewound) {
  source.play();
  // 119 sixtieths are about 1.983 s, just short of the clip's two seconds.
  for (int frame = 0; frame < 119; ++frame) output.update(1.0f / 60.0f);
  EXPECT_TRUE(source.isPlaying());
  output.update(1.0f / 60.0f);  // the 120th frame completes two seconds
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  // More time after the end must not start the clip again or move its position.
  output.advance(1.0);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(NullAudioOutputTest, FinishedSourcePlaysAgainFromTheStart) {
  source.play();
  output.advance(3.0);
  ASSERT_FALSE(source.isPlaying());
  source.play();
  output.advance(0.5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
}

TEST_F(NullAudioOutputTest, PauseKeepsThePositionAndPlayResumesFromIt) {
  source.play();
  output.advance(0.4);
  source.pause();
  // This second passes while the source is paused, so it must not count towards its time.
  output.advance(1.0);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.4f, 1e-4f);
  source.play();
  output.advance(0.1);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
}

TEST_F(NullAudioOutputTest, StopRewinds) {
  source.play();
  output.advance(0.4);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(NullAudioOutputTest, SetTimeSeeksWhilePlaying) {
  source.play();
  output.advance(0.2);
  source.setTime(1.5f);
  EXPECT_FLOAT_EQ(source.time(), 1.5f);
  output.advance(0.25);
  EXPECT_NEAR(source.time(), 1.75f, 1e-4f);
  // 1.5 + 0.25 + 0.25 reaches the two seconds exactly, which already counts as the end.
  output.advance(0.25);  // the seek shortened what was left to play
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioOutputTest, SetTimeIsClampedToTheClip) {
  source.setTime(-3.0f);
  EXPECT_EQ(source.time(), 0.0f);
  // The end of the clip is a valid position, so 99 becomes 2. Playing from there ends at the next
  // advance and rewinds.
  source.setTime(99.0f);
  EXPECT_FLOAT_EQ(source.time(), 2.0f);
  source.play();
  output.advance(0.01);  // nothing left to play
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(NullAudioOutputTest, SetClipStopsAndRewinds) {
  source.play();
  output.advance(0.5);
  source.setClip(constantClip(1.0f, kRate));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(NullAudioOutputTest, ManyShortStepsConsumeAsMuchAsOneLongOne) {
  // Attached to the same output but never played, so it must not influence how source advances.
  AudioSource other;
  ASSERT_TRUE(output.attach(other));
  other.setClip(constantClip(2.0f, kRate));
  NullAudioOutput single{kRate};
  AudioSource reference;
  ASSERT_TRUE(single.attach(reference));
  reference.setClip(constantClip(2.0f, kRate));

  source.play();
  reference.play();
  // A step of 0.001 s is 44.1 frames. Dropping the fraction each time would lose about 100 frames
  // over 1000 steps, so the remainder has to be carried from one call to the next.
  for (int i = 0; i < 1000; ++i) output.advance(0.001);
  single.advance(1.0);
  EXPECT_FLOAT_EQ(source.time(), reference.time());
}

TEST_F(NullAudioOutputTest, NonsenseStepsConsumeNothing) {
  source.play();
  output.advance(0.5);
  // NaN compares false with every number, so a test such as step <= 0 alone would let it through,
  // and infinity cannot be turned into a number of frames.
  for (const double step : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()}) {
    output.advance(step);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f) << step;
  }
}

TEST_F(NullAudioOutputTest, DetachedSourceNoLongerAdvances) {
  source.play();
  output.advance(0.5);
  // Detaching stops the source's time but changes neither its position nor its playing state.
  output.detach(source);
  EXPECT_FALSE(output.isAttached(source));
  output.advance(0.5);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
  EXPECT_TRUE(source.isPlaying());  // silent without an output, as before attaching
}

TEST_F(NullAudioOutputTest, ASourceBelongsToOneOutputAtATime) {
  NullAudioOutput second{kRate};
  // The fixture has already attached source to output, so a second output has to refuse it until
  // it is detached.
  EXPECT_FALSE(second.attach(source));
  EXPECT_TRUE(output.attach(source));  // again on its own output: no-op
  source.play();
  output.advance(0.5);
  second.advance(0.5);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);  // advanced once, not twice

  output.detach(source);
  EXPECT_TRUE(second.attach(source));
}

TEST_F(NullAudioOutputTest, SourceDestroyedWhileAttachedDropsOutOfTheMix) {
  auto shortLived = std::make_unique<AudioSource>();
  ASSERT_TRUE(output.attach(*shortLived));
  shortLived->setClip(constantClip(2.0f, kRate));
  shortLived->play();
  output.advance(0.1);
  // The source goes away while attached and playing. If the output still held it, the next advance
  // would use a destroyed object.
  shortLived.reset();
  source.play();
  output.advance(0.1);
  EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
}

TEST(NullAudioOutputLifetimeTest, SourceOutlivingItsOutputCanBeAttachedElsewhere) {
  AudioSource source;
  source.setClip(constantClip(1.0f, kRate));
  {
    // Ends with the block while source is still attached. The source has to come free for second,
    // keeping its position and playing state, so that 0.25 + 0.25 gives 0.5.
    NullAudioOutput first{kRate};
    ASSERT_TRUE(first.attach(source));
    source.play();
    first.advance(0.25);
  }
  NullAudioOutput second{kRate};
  EXPECT_TRUE(second.attach(source));
  second.advance(0.25);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
}

TEST(NullAudioOutputLifetimeTest, UnattachedSourceKeepsItsPosition) {
  AudioSource source;
  source.setClip(constantClip(1.0f, kRate));
  source.setTime(0.3f);
  source.play();
  NullAudioOutput output{kRate};
  // source was never attached to this output, so it stays at 0.3 even though it counts as playing.
  output.advance(0.5);
  EXPECT_FLOAT_EQ(source.time(), 0.3f);
  EXPECT_TRUE(source.isPlaying());
}

struct ResampleCase {
  int clipRate;
  int outputRate;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const ResampleCase& c, std::ostream* os) {
  *os << "a " << c.clipRate << " Hz clip on a " << c.outputRate << " Hz output";
}

class NullAudioOutputResampleTest : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(NullAudioOutputResampleTest, ClipLastsAsLongAtAnyOutputRate) {
  const auto [clipRate, outputRate] = GetParam();
  NullAudioOutput output{outputRate};
  EXPECT_EQ(output.sampleRate(), outputRate);
  AudioSource source;
  ASSERT_TRUE(output.attach(source));
  // With two channels the clip holds twice as many samples as frames, so its time has to be
  // counted in frames.
  source.setClip(constantClip(1.0f, clipRate, 2));
  source.play();
  output.advance(0.5);
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
  // Brackets the end of the one-second clip: at 0.99 s it still plays, at 1.01 s it has stopped.
  output.advance(0.49);
  EXPECT_TRUE(source.isPlaying());
  output.advance(0.02);
  EXPECT_FALSE(source.isPlaying());
}

// The clip's rate is below, equal to and above the output's. In the widest case, 8000 on 48000,
// one clip frame lasts six output frames.
INSTANTIATE_TEST_SUITE_P(Rates, NullAudioOutputResampleTest,
                         ::testing::Values(ResampleCase{22050, 44100}, ResampleCase{44100, 44100},
                                           ResampleCase{48000, 44100}, ResampleCase{44100, 48000},
                                           ResampleCase{8000, 48000}),
                         [](const ::testing::TestParamInfo<ResampleCase>& info) {
                           return std::to_string(info.param.clipRate) + "HzOn" + std::to_string(info.param.outputRate) +
                                  "Hz";
                         });

TEST(NullAudioOutputSpectrumTest, SilenceBeforeAnythingWasSentOut) {
  NullAudioOutput output;
  // Filled with -1, so the zeros have to be written by getSpectrumData.
  std::vector<float> bins(512, -1.0f);
  output.getSpectrumData(bins, 0);
  for (const float v : bins) EXPECT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace platform
