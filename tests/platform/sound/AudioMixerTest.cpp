/*
 * Checks the samples that AudioMixer produces from the sources attached to it. The tests follow
 * one path: attach a source, give it a clip, play it, mix a number of frames and look at the
 * interleaved stereo result. They cover volume, summing and clipping, channel layouts, differing
 * sample rates, silence, and the history of what was sent out.
 */
#include "platform/sound/AudioMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace platform {
namespace {

constexpr int kRate = 44100;

// Samples are interleaved: one value per channel for the first frame, then for the next.
AudioClipPtr clipOf(int channels, int rate, std::vector<float> interleaved) {
  return std::make_shared<AudioClip>("clip", channels, rate, std::move(interleaved));
}

std::vector<float> mixFrames(AudioMixer& mixer, std::size_t frames) {
  // Prefilled with a value outside the clipped range, so a sample that mix leaves unwritten shows
  // up in the checks.
  std::vector<float> out(frames * AudioMixer::kChannels, -7.0f);
  mixer.mix(out);
  return out;
}

TEST(AudioMixerTest, VolumeScalesTheMixedSamples) {
  AudioMixer mixer{kRate};
  AudioSource source;
  ASSERT_TRUE(mixer.attach(source));
  source.setClip(clipOf(1, kRate, std::vector<float>(100, 0.8f)));
  source.setVolume(0.25f);
  source.play();
  const auto out = mixFrames(mixer, 10);
  // 0.8 * 0.25 = 0.2 on both channels; the 100 frames of the clip outlast the 10 mixed.
  for (const float v : out) EXPECT_FLOAT_EQ(v, 0.2f);
}

TEST(AudioMixerTest, SourcesAddUpAndAreClippedAtFullScale) {
  AudioMixer mixer{kRate};
  AudioSource a, b;
  ASSERT_TRUE(mixer.attach(a));
  ASSERT_TRUE(mixer.attach(b));
  a.setClip(clipOf(1, kRate, {0.3f, 0.9f}));
  b.setClip(clipOf(1, kRate, {0.2f, 0.9f}));
  a.play();
  b.play();
  const auto out = mixFrames(mixer, 2);
  // Indices 0 and 2 are the left samples of the first two frames: 0.3 + 0.2 = 0.5, while 0.9 + 0.9
  // = 1.8 is cut to 1.
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[2], 1.0f);
}

struct ChannelCase {
  const char* name;
  int channels;
  std::vector<float> interleaved;  // one frame
  float left;
  float right;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const ChannelCase& c, std::ostream* os) {
  *os << c.name << ": a " << c.channels << "-channel clip to left " << c.left << ", right " << c.right;
}

class AudioMixerChannelTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(AudioMixerChannelTest, ClipChannelsMapToStereo) {
  const ChannelCase& c = GetParam();
  AudioMixer mixer{kRate};
  AudioSource source;
  ASSERT_TRUE(mixer.attach(source));
  source.setClip(clipOf(c.channels, kRate, c.interleaved));
  source.play();
  const auto out = mixFrames(mixer, 1);
  EXPECT_FLOAT_EQ(out[0], c.left);
  EXPECT_FLOAT_EQ(out[1], c.right);
}

// Mono goes to both sides. Of six channels only the first two are heard; the 0.9 in the others
// would show if they were mixed in.
INSTANTIATE_TEST_SUITE_P(Layouts, AudioMixerChannelTest,
                         ::testing::Values(ChannelCase{"mono", 1, {0.4f}, 0.4f, 0.4f},
                                           ChannelCase{"stereo", 2, {0.4f, -0.2f}, 0.4f, -0.2f},
                                           ChannelCase{"surround", 6, {0.1f, 0.2f, 0.9f, 0.9f, 0.9f, 0.9f}, 0.1f,
                                                       0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixerTest, SlowerClipIsInterpolatedBetweenItsSamples) {
  AudioMixer mixer{kRate};
  AudioSource source;
  ASSERT_TRUE(mixer.attach(source));
  // At half the output rate each clip frame covers two output frames, and the second lies midway
  // to the next sample: (0 + 1) / 2 = 0.5, then (1 + 0.5) / 2 = 0.75.
  source.setClip(clipOf(1, kRate / 2, {0.0f, 1.0f, 0.5f}));
  source.play();
  const auto out = mixFrames(mixer, 8);
  const std::vector<float> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12], out[14]};
  // The last clip frame holds for its second output frame, then silence.
  EXPECT_EQ(left, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.75f, 0.5f, 0.5f, 0.0f, 0.0f}));
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioMixerTest, NothingPlayingMixesSilence) {
  AudioMixer mixer{kRate};
  AudioSource stopped, empty;
  ASSERT_TRUE(mixer.attach(stopped));
  ASSERT_TRUE(mixer.attach(empty));
  stopped.setClip(clipOf(1, kRate, {0.5f, 0.5f}));
  empty.play();  // no clip: stays stopped
  for (const float v : mixFrames(mixer, 4)) EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(empty.isPlaying());
}

TEST(AudioMixerTest, ClipWhoseDataWasUnloadedEndsInsteadOfReadingPastIt) {
  AudioMixer mixer{kRate};
  AudioSource source;
  ASSERT_TRUE(mixer.attach(source));
  source.setClip(clipOf(1, kRate, std::vector<float>(1000, 0.5f)));
  source.play();
  // Moves the position to frame 100, so that after the unload the source resumes in the middle of
  // data that is gone.
  mixFrames(mixer, 100);
  source.pause();
  source.clip()->unloadAudioData();
  source.play();
  for (const float v : mixFrames(mixer, 100)) EXPECT_EQ(v, 0.0f);
  // Ends as a finished clip does, stopped and rewound.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST(AudioMixerTest, HistoryKeepsTheLastSamplesSentOutPerChannel) {
  AudioMixer mixer{kRate};
  AudioSource source;
  ASSERT_TRUE(mixer.attach(source));
  std::vector<float> ramp;
  for (int i = 0; i < 3000; ++i) {
    // Each value tells its frame by size and its channel by sign. Dividing by a power of two keeps
    // the values exact, and 2999 / 4096 stays below the clipping limit.
    ramp.push_back(static_cast<float>(i) / 4096.0f);
    ramp.push_back(-static_cast<float>(i) / 4096.0f);
  }
  source.setClip(clipOf(2, kRate, ramp));
  source.play();
  // Two blocks of different length, 1600 frames together, so the history has to join samples
  // across calls.
  mixFrames(mixer, 700);
  mixFrames(mixer, 900);

  std::vector<float> left(OutputHistory::kCapacity), right(OutputHistory::kCapacity);
  mixer.history().latest(0, left);
  mixer.history().latest(1, right);
  for (std::size_t i = 0; i < left.size(); ++i) {
    // The newest frame is 1599, so the oldest one kept is 1600 - kCapacity. This holds only while
    // kCapacity is at most 1600.
    const float expected = static_cast<float>(1600 - OutputHistory::kCapacity + i) / 4096.0f;
    ASSERT_FLOAT_EQ(left[i], expected) << i;
    ASSERT_FLOAT_EQ(right[i], -expected) << i;
  }
}

}  // namespace
}  // namespace platform
