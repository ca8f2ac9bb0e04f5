/*
 * Runs AudioPreprocessing over synthesised clips and checks the stages it passes through: the
 * mixdown to mono, the cutting into 1024-sample spectrum frames, and the call to the finished or
 * the failure listeners. The fixture puts the clip into the shared source, StartProcessing takes
 * it up, and the work then goes on as a test steps the scheduler by hand. The spectrum frames sit
 * in a static list, which is why it is looked at after a restart and a failure too. Expected step
 * and log counts follow from where the routine waits, so moving a wait changes them.
 */
#include "analysis/AudioPreprocessing.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "analysis/AnalysisFixture.h"
#include "platform/core/LargeBufferAllocator.h"

namespace beatclimb {
namespace {

using testing_analysis::AnalysisFixture;
using testing_analysis::binSine;
using testing_analysis::kRate;
using testing_analysis::synth;

TEST_F(AnalysisFixture, StereoClipOfTwoFramesWaitsMixesFramesAndFinishesOnce) {
  setClip(2, synth(2, 2048, [](int c, int n) { return c == 0 ? binSine(3, 0.5f, n) : 0.25f; }));
  analysis->StartProcessing();
  EXPECT_EQ(analysis->numChannels, 2);
  EXPECT_EQ(analysis->numTotalSamples, 2048);
  EXPECT_EQ(analysis->sampleRate, kRate);
  EXPECT_FLOAT_EQ(analysis->clipLength, 2048.0f / kRate);
  // The mixdown counts each interleaved sample and the framing each mono one: 2 x 2048 + 2048 =
  // 6144.
  EXPECT_EQ(analysis->maxLoadingIterations, 6144);
  EXPECT_EQ(analysis->PROGRESS, 1.0f / 6144.0f) << "the mixdown waits after sample 0";

  struct After {
    float progress;
    std::size_t frames;
    int finished;
  };
  // The first step belongs to the frame that called StartProcessing: its
  // routine resumes no earlier than the next frame's step.
  const std::vector<After> expected{{1.0f / 6144.0f, 0, 0}, {2.0f / 3.0f, 0, 0}, {5.0f / 6.0f, 1, 0}, {1.0f, 2, 0}, {1.0f, 2, 1}, {1.0f, 2, 1}};
  for (std::size_t s = 0; s < expected.size(); ++s) {
    step();
    EXPECT_EQ(analysis->PROGRESS, expected[s].progress) << "step " << s;
    EXPECT_EQ(AudioPreprocessing::scaledFFTSpec.size(), expected[s].frames) << "step " << s;
    EXPECT_EQ(finished, expected[s].finished) << "step " << s;
    // The mixdown has just ended: 4096 of 6144 is the 2/3 expected above. The mono samples must be
    // compared here, since they are released by the time the analysis finishes.
    if (s == 1) {
      ASSERT_EQ(analysis->preProcessedSamples.size(), 2048u);
      for (int n = 0; n < 2048; ++n) {
        ASSERT_EQ(analysis->preProcessedSamples[static_cast<std::size_t>(n)], (binSine(3, 0.5f, n) + 0.25f) / 2.0f) << n;
      }
    }
  }
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(scheduler.running(), 0u);
  // One line is logged per wait, so the idle first step and the listeners' step add none.
  EXPECT_EQ(log, (std::vector<std::string>{"0.0001627604 PROGRESS", "0.6666667 PROGRESS", "0.8333333 PROGRESS",
                                           "1 PROGRESS"}));

  const auto& samples = analysis->detector->Samples();
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0].time, 0.0f);
  // Frames do not overlap, and a frame's time is that of its first sample.
  EXPECT_EQ(samples[1].time, 1024.0f / kRate);
  EXPECT_EQ(analysis->loadingIterations, 6144);
  EXPECT_TRUE(analysis->multiChannelSamples.empty());
  EXPECT_TRUE(analysis->preProcessedSamples.empty());
  EXPECT_FALSE(AudioPreprocessing::scaledFFTSpec.empty()) << "the frames outlive the analysis";
  EXPECT_TRUE(analysis->failureReason().empty());
}

// The expected count is samples / 1024 rounded down: 3000 samples give 2 frames and the last 952
// are dropped.
struct LengthCase {
  int samples;
  std::size_t frames;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.samples << " samples, " << c.frames << " frames"; }

class FrameCount : public AnalysisFixture, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(FrameCount, SamplesAfterTheLastWholeFrameAreDropped) {
  setClip(1, synth(1, GetParam().samples, [](int, int n) { return binSine(7, 0.5f, n); }));
  analysis->StartProcessing();
  runToEnd();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(AudioPreprocessing::scaledFFTSpec.size(), GetParam().frames);
  EXPECT_EQ(analysis->detector->Samples().size(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FrameCount,
                         ::testing::Values(LengthCase{1024, 1}, LengthCase{2047, 1}, LengthCase{3000, 2},
                                           LengthCase{10240, 10}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                           return std::to_string(info.param.samples) + "Samples";
                         });

TEST_F(AnalysisFixture, MixdownCarriesASampleInstantAcrossTheChunkBoundary) {
  // 3 x 40000 interleaved samples: the chunk ending at index 100000 splits an
  // instant; the waits fall after samples 0, 100000 and 119999.
  setClip(3, synth(3, 40000, [](int c, int n) { return static_cast<float>((n * 7 + c * 13) % 101) / 101.0f - 0.5f; }));
  analysis->StartProcessing();
  while (analysis->loadingIterations < 120000) step();
  // The loop above stops once the 120000 interleaved samples are mixed, while both buffers still
  // exist to be compared.
  ASSERT_EQ(analysis->preProcessedSamples.size(), 40000u);
  for (int n = 0; n < 40000; ++n) {
    float sum = 0;
    for (int c = 0; c < 3; ++c) sum += analysis->multiChannelSamples[static_cast<std::size_t>(n * 3 + c)];
    // Exact equality works because the channels are summed here in the order they are interleaved.
    // Instant 33333 is the critical one: its channels 0 and 1 (indices 99999 and 100000) are read
    // before the wait and channel 2 after it, so the partial sum has to survive the wait.
    ASSERT_EQ(analysis->preProcessedSamples[static_cast<std::size_t>(n)], sum / 3.0f) << n;
  }
  runToEnd();
  EXPECT_EQ(finished, 1);
  // Mixdown waits 3, framing waits after frames 0 and 38.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[1], "0.6250063 PROGRESS");  // 100001 / 160000
}

TEST_F(AnalysisFixture, ProgressRisesMonotonicallyWithOneWaitPerChunk) {
  // 5 s of stereo: mixdown waits after 0, 100000, ..., 400000 and 440999 (6),
  // framing after frames 0, 200 and 214 (3), then one step for the listeners,
  // after the step of the frame that started it.
  setClip(2, synth(2, 5 * kRate, [](int c, int n) { return binSine(40 + c, 0.3f, n); }));
  analysis->StartProcessing();
  float last = analysis->PROGRESS;
  int steps = 0;
  // The bound of 100 turns an analysis that never ends into a failed test instead of a hang.
  while (finished == 0 && steps < 100) {
    step();
    ++steps;
    EXPECT_GE(analysis->PROGRESS, last);
    last = analysis->PROGRESS;
  }
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(log.size(), 9u);
  // 215 frames cover 220160 of the 220500 instants. The 340 left over get no frame, yet progress
  // must still end at exactly 1.
  EXPECT_EQ(last, 1.0f);
  EXPECT_EQ(AudioPreprocessing::scaledFFTSpec.size(), 215u);
}

TEST_F(AnalysisFixture, SecondAnalysisHoldsOnlyTheSecondSongsFrames) {
  setClip(1, synth(1, 4096, [](int, int n) { return binSine(10, 1.0f, n); }));
  analysis->StartProcessing();
  runToEnd();
  ASSERT_EQ(AudioPreprocessing::scaledFFTSpec.size(), 4u);
  const BeatDetector* first = analysis->detector.get();

  setClip(2, synth(2, 2048, [](int, int) { return 0.5f; }));
  analysis->StartProcessing();
  // The list is static, so StartProcessing itself has to empty it; otherwise the 4 frames of the
  // first song would stand before the new ones.
  EXPECT_TRUE(AudioPreprocessing::scaledFFTSpec.empty());
  EXPECT_NE(analysis->detector.get(), first) << "a new detector for each analysis";
  runToEnd();
  EXPECT_EQ(finished, 2);
  ASSERT_EQ(AudioPreprocessing::scaledFFTSpec.size(), 2u);
  EXPECT_EQ(analysis->detector->Samples().size(), 2u);
  // A constant 0.5 in both channels mixes to 0.5 and lies wholly in bin 0. The first song was a
  // sine at bin 10, so a frame left over from it would show next to nothing here.
  for (const SpectrumFrame frame : AudioPreprocessing::scaledFFTSpec) EXPECT_NEAR(frame[0], 0.5f, 1e-6f);
}

TEST_F(AnalysisFixture, RestartAbandonsTheAnalysisUnderWay) {
  setClip(1, synth(1, 300000, [](int, int n) { return binSine(10, 1.0f, n); }));
  analysis->StartProcessing();
  for (int s = 0; s < 5; ++s) step();  // well into the framing
  // The abandoned run must have produced frames already, or the restart would have nothing to
  // clear away.
  ASSERT_FALSE(AudioPreprocessing::scaledFFTSpec.empty());

  setClip(1, synth(1, 2048, [](int, int) { return 0.25f; }));
  analysis->StartProcessing();
  runToEnd();
  // Extra steps give a routine left over from the first analysis the chance to add frames or call
  // the listeners a second time.
  for (int s = 0; s < 5; ++s) step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(scheduler.running(), 0u);
  ASSERT_EQ(AudioPreprocessing::scaledFFTSpec.size(), 2u);
  EXPECT_EQ(analysis->detector->Samples().size(), 2u);
}

TEST_F(AnalysisFixture, FinishedListenerMayStartTheNextAnalysis) {
  setClip(1, synth(1, 2048, [](int, int) { return 0.25f; }));
  // The fixture's counting listener was added first and has to run first, so finished is 1 here
  // after the first analysis. After the second it is 2, which keeps this from restarting without
  // end.
  analysis->addListener([this] {
    if (finished == 1) {
      setClip(1, synth(1, 3072, [](int, int) { return 0.5f; }));
      analysis->StartProcessing();
    }
  });
  analysis->StartProcessing();
  runToEnd();
  // runToEnd returns at the next listener call, so the second analysis needs a call of its own.
  runToEnd();
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(AudioPreprocessing::scaledFFTSpec.size(), 3u);
}

TEST_F(AnalysisFixture, DestroyingTheOwnerEndsTheRoutinesSilently) {
  setClip(2, synth(2, 100000, [](int, int) { return 0.1f; }));
  analysis->StartProcessing();
  step();
  // The scheduler outlives the analysis, so destroying the analysis has to stop its routines,
  // which would otherwise resume on a dead object. TearDown then resets an empty pointer, which
  // does nothing.
  analysis.reset();
  EXPECT_EQ(scheduler.running(), 0u);
  for (int s = 0; s < 5; ++s) step();
  EXPECT_EQ(finished + failed, 0);
}

struct FailureCase {
  const char* name;
  int samples;  // per channel; -1: no clip in the source; -2: no source at all
  const char* reason;
  bool noMemory = false;  // song buffers cannot be had, as when memory runs out
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name << ": " << c.reason; }

class AnalysisFailure : public AnalysisFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AnalysisFailure, ReportsWhyInsteadOfWaitingForever) {
  const FailureCase c = GetParam();
  if (c.samples >= 0) setClip(2, synth(2, c.samples, [](int, int) { return 0.5f; }));
  // For -1 neither line acts: the fixture's source is in place but was given no clip.
  if (c.samples == -2) References::src = nullptr;
  {
    // The limit ends with this block, before the first step. The case therefore passes only if the
    // shortage is met inside StartProcessing, and the proper clip at the end can get its buffers
    // again.
    std::optional<platform::LargeBlock::FailAbove> noMemory;
    if (c.noMemory) noMemory.emplace(0);
    analysis->StartProcessing();
  }
  EXPECT_EQ(failed, 0) << "never called from inside StartProcessing";

  // runToEnd returns the full 100 when no listener was called, so a smaller number means the
  // failure was reported.
  EXPECT_LT(runToEnd(100), 100);
  for (int s = 0; s < 3; ++s) step();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(analysis->failureReason(), c.reason);
  // A failure also ends at progress 1, so progress alone does not tell it from success;
  // failureReason does.
  EXPECT_EQ(analysis->PROGRESS, 1.0f);
  EXPECT_TRUE(analysis->multiChannelSamples.empty());
  EXPECT_TRUE(analysis->preProcessedSamples.empty());
  EXPECT_TRUE(AudioPreprocessing::scaledFFTSpec.empty());
  EXPECT_TRUE(analysis->detector->Samples().empty());
  EXPECT_EQ(scheduler.running(), 0u);
  EXPECT_EQ(log.back(), c.reason);

  // The object stays usable: a proper clip afterwards analyses normally.
  References::src = &source;
  setClip(1, synth(1, 2048, [](int, int) { return 0.25f; }));
  analysis->StartProcessing();
  runToEnd();
  EXPECT_EQ(finished, 1);
  // A successful run must leave no reason behind from the failure before it.
  EXPECT_TRUE(analysis->failureReason().empty());
}

// 1023 is the longest clip that is still refused. OutOfMemory has 4096 samples so that its length
// cannot be the cause. The "test" in the messages is the name the fixture gives its clips.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnalysisFailure,
    ::testing::Values(
        FailureCase{"ShortClip", 512, "analysis: song is too short: 512 samples per channel, at least 1024 needed"},
        FailureCase{"OneSampleShort", 1023, "analysis: song is too short: 1023 samples per channel, at least 1024 needed"},
        FailureCase{"EmptyClip", 0, "analysis: song is too short: 0 samples per channel, at least 1024 needed"},
        FailureCase{"NoClip", -1, "analysis: no clip in the shared audio source"},
        FailureCase{"NoSource", -2, "analysis: no shared audio source to analyse"},
        FailureCase{"OutOfMemory", 4096, "analysis: test: not enough memory to analyse", true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(AnalysisFixture, UnloadedClipDataFailsInsteadOfAnalysingSilence) {
  setClip(1, synth(1, 4096, [](int, int) { return 0.5f; }));
  // The clip object stays in the source and just its samples go, so checking for a missing clip
  // would not catch this.
  source.clip()->unloadAudioData();
  analysis->StartProcessing();
  runToEnd(10);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(analysis->failureReason(), "analysis: test: the clip's sample data is unloaded");
}

TEST_F(AnalysisFixture, ClipUnloadedDuringTheMixdownFailsInsteadOfReadingFreedSamples) {
  // The mixdown reads the clip's own storage; loading another song unloads it.
  setClip(2, synth(2, 200000, [](int, int) { return 0.5f; }));
  analysis->StartProcessing();
  step();
  step();
  // These two bounds make sure that the unloading falls between two chunks of the mixdown, which
  // has 400000 interleaved samples to read.
  ASSERT_GT(analysis->loadingIterations, 0);
  ASSERT_LT(analysis->loadingIterations, 400000);
  source.clip()->unloadAudioData();
  runToEnd(10);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  // The text differs from the one for a clip already unloaded at the start, so it tells which
  // check caught the fault.
  EXPECT_EQ(analysis->failureReason(), "analysis: test: the clip's sample data was unloaded during the mixdown");
  EXPECT_TRUE(analysis->preProcessedSamples.empty());
}

TEST_F(AnalysisFixture, TimeAndIndexMappings) {
  setClip(1, synth(1, 2 * kRate, [](int, int) { return 0.0f; }));
  // No step is needed: the sample rate and clip length used by the mappings are set before
  // StartProcessing returns.
  analysis->StartProcessing();
  EXPECT_EQ(analysis->GetTimeFromIndex(0), 0.0f);
  EXPECT_FLOAT_EQ(analysis->GetTimeFromIndex(kRate / 2), 0.5f);
  // Compared exactly, so the reciprocal of the rate has to be taken first and then multiplied;
  // index / rate may differ in the last bit.
  EXPECT_EQ(analysis->GetTimeFromIndex(1024), (1.0f / kRate) * 1024.0f);
  struct Case {
    float time;
    int length;
    int index;
  };
  // The index is time / clip length x list length, rounded down. With this 2 s clip, 1.99 s in 100
  // entries is 99.5 and gives 99, and 0.5 s in 86 entries is 21.5 and gives 21.
  for (const Case c : {Case{0.0f, 100, 0}, Case{1.0f, 100, 50}, Case{1.99f, 100, 99}, Case{0.5f, 86, 21}}) {
    EXPECT_EQ(analysis->GetIndexFromTime(c.time, c.length), c.index) << c.time << " " << c.length;
  }
}

}  // namespace
}  // namespace beatclimb
