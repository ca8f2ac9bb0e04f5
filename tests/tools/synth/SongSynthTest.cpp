#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/SongSynth.h"
#include "tools/synth/support/OnsetCheck.h"

namespace beatclimb::synth {
namespace {

using testing_support::OnsetCheck;

constexpr int kRate = 44100;

double rms(const std::vector<float>& song, double from, double to) {
  const auto first = static_cast<std::size_t>(from * kRate) * 2;
  const auto last = std::min(song.size(), static_cast<std::size_t>(to * kRate) * 2);
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += double(song[i]) * song[i];
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

// Start and end time of each run of bars of one kind of section.
std::vector<std::pair<double, double>> sectionSpans(const SongPlan& plan, SectionKind kind) {
  std::vector<std::pair<double, double>> spans;
  for (std::size_t b = 0; b < plan.bars.size(); ++b) {
    if (plan.bars[b].section != kind) continue;
    const double t = static_cast<double>(b) * plan.barSeconds();
    if (!spans.empty() && std::abs(spans.back().second - t) < 1e-9) {
      spans.back().second = t + plan.barSeconds();
    } else {
      spans.emplace_back(t, t + plan.barSeconds());
    }
  }
  return spans;
}

// One 80-second song shared by the tests: rendering it is the slow part.
class SongSynthTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    synth_ = new SongSynth({80, 7, kRate});
    song_ = new std::vector<float>(synth_->render());
  }
  static void TearDownTestSuite() {
    delete song_;
    delete synth_;
  }
  static SongSynth* synth_;
  static std::vector<float>* song_;
};
SongSynth* SongSynthTest::synth_ = nullptr;
std::vector<float>* SongSynthTest::song_ = nullptr;

TEST_F(SongSynthTest, IsExactlyAsLongAsAskedAndNeverClips) {
  ASSERT_EQ(song_->size(), std::size_t{80} * kRate * 2);
  const auto [lo, hi] = std::minmax_element(song_->begin(), song_->end());
  EXPECT_GE(*lo, -1.0f);
  EXPECT_LE(*hi, 1.0f);
  EXPECT_GT(*hi, 0.5f);  // and is not timid either
  EXPECT_GE(synth_->plan().bpm, 116);
  EXPECT_LE(synth_->plan().bpm, 126);
}

TEST_F(SongSynthTest, SameSeedSameSongOtherSeedOtherSong) {
  EXPECT_EQ(SongSynth({80, 7, kRate}).render(), *song_);
  const std::vector<float> other = SongSynth({80, 8, kRate}).render();
  ASSERT_EQ(other.size(), song_->size());
  EXPECT_NE(other, *song_);
}

TEST_F(SongSynthTest, BreaksAreQuietAndDropsLoud) {
  const SongPlan& plan = synth_->plan();
  const auto breaks = sectionSpans(plan, SectionKind::Break);
  const auto drops = sectionSpans(plan, SectionKind::Drop);
  ASSERT_FALSE(breaks.empty());
  ASSERT_FALSE(drops.empty());
  for (const auto& [from, to] : breaks) {
    EXPECT_GE(to - from, 5.0) << "break at " << from;
    for (const auto& [dropFrom, dropTo] : drops) {
      EXPECT_LT(rms(*song_, from + 1, to - 1), 0.5 * rms(*song_, dropFrom, dropTo)) << "break at " << from;
    }
  }
}

TEST_F(SongSynthTest, GivesTheLevelLaunchGroupsAndLevitationStretches) {
  const OnsetCheck check(*song_, 2, kRate);
  const SongPlan& plan = synth_->plan();

  // Every fill is heard as a run of at least four fast bass onsets.
  const auto runs = check.fastBassRuns();
  const double fps = check.framesPerSecond();
  for (std::size_t b = 0; b < plan.bars.size(); ++b) {
    if (plan.bars[b].fill == FillKind::None) continue;
    const double fill = (static_cast<double>(b) + 0.5) * plan.barSeconds();
    const bool heard = std::any_of(runs.begin(), runs.end(), [&](const auto& run) {
      return run.first / fps < fill + 0.5 && run.second / fps > fill;
    });
    EXPECT_TRUE(heard) << "fill at " << fill << " s";
  }
  // Runs come from fills only, not from the groove around them.
  int fills = 0;
  for (const Bar& bar : plan.bars) fills += bar.fill != FillKind::None ? 1 : 0;
  EXPECT_LE(runs.size(), static_cast<std::size_t>(fills));

  // Inside every break, the game's quiet test (at most three onsets a second
  // in the bass, low-mid and presence bands) holds for at least four seconds
  // in a row.
  for (const auto& [from, to] : sectionSpans(plan, SectionKind::Break)) {
    int longest = 0;
    int current = 0;
    for (int s = static_cast<int>(from); s < static_cast<int>(to); ++s) {
      current = check.onsetsInSecond(s) <= 3 ? current + 1 : 0;
      longest = std::max(longest, current);
    }
    EXPECT_GE(longest, 4) << "break at " << from;
  }
}

}  // namespace
}  // namespace beatclimb::synth
