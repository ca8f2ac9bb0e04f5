#include <gtest/gtest.h>

#include <vector>

#include "LevelGenTestSupport.h"
#include "platform/core/Random.h"

namespace {

using beatclimb::Level;
using beatclimb::LevelGen;
using beatclimb::SpectralFluxInfo;
using levelgen_test::ScopedSong;
using levelgen_test::setPeak;
using levelgen_test::silentFrames;

// Threshold sum per frame at which a second reaches full density.
float fullLoudness(int samplesPerSecond) { return static_cast<float>(samplesPerSecond) * 2.6f; }

struct Generated {
  Level level;
  std::vector<beatclimb::LevitationSpan> levitation;
  std::vector<std::vector<int>> launchTimes;
  int samplesPerSecond = 0;
  int tilesPerSecond = 0;
};

// Runs generateObstacles alone over the frames of a song of the given length.
Generated generate(std::vector<SpectralFluxInfo> frames, float seconds, float minDensity = 1.0f) {
  ScopedSong song(seconds);
  Generated out;
  LevelGen gen(0, out.level);
  gen.minDensityPerPart = minDensity;
  out.level.spectralFluxSamples = std::move(frames);
  gen.generateObstacles(song.source());
  out.levitation = gen.levitationTime;
  out.launchTimes = gen.launchTimes;
  out.samplesPerSecond = gen.samplesPerSecond;
  out.tilesPerSecond = gen.tilesPerSecond;
  return out;
}

struct LoudFrameCase {
  int frames;
  int loudFrame;
  int subLevel;  // the second that frame belongs to
};

void PrintTo(const LoudFrameCase& c, std::ostream* os) { *os << "frame " << c.loudFrame << " of " << c.frames; }

class SecondBoundaryTest : public ::testing::TestWithParam<LoudFrameCase> {};

// S = 43: the first second holds frames 0-43, each later one the next 43, and
// the last ends at the last frame. A frame as loud as a whole dense second
// marks which sub-level it was counted in.
TEST_P(SecondBoundaryTest, FrameIsCountedInItsSecond) {
  const LoudFrameCase c = GetParam();
  std::vector<SpectralFluxInfo> frames = silentFrames(c.frames);
  frames[static_cast<std::size_t>(c.loudFrame)].threshold[0] = fullLoudness(43);
  const Generated g = generate(std::move(frames), 10.0f);
  ASSERT_EQ(g.samplesPerSecond, 43);
  ASSERT_EQ(g.level.subLevels.size(), 10u) << "430 frames and 431 frames (430 divisible by 43) both make 10 seconds";
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(g.level.subLevels[static_cast<std::size_t>(i)].density, i == c.subLevel ? 3.0f : 1.0f)
        << "sub-level " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, SecondBoundaryTest,
                         ::testing::Values(LoudFrameCase{430, 0, 0}, LoudFrameCase{430, 43, 0},
                                           LoudFrameCase{430, 44, 1}, LoudFrameCase{430, 86, 1},
                                           LoudFrameCase{430, 87, 2}, LoudFrameCase{430, 387, 8},
                                           LoudFrameCase{430, 388, 9}, LoudFrameCase{430, 429, 9},
                                           LoudFrameCase{431, 430, 9}));

TEST(ObstacleGenerationTest, TilesPerSecondAndLevelSizeFollowTheSongLength) {
  struct Case {
    float seconds;
    int levelSize;
  };
  for (const Case c : {Case{200.3f, 2103}, Case{10.0f, 105}, Case{2.0f, 21}}) {
    const Generated g = generate(silentFrames(static_cast<int>(c.seconds * 43.0f)), c.seconds);
    ScopedSong song(c.seconds);
    Level level;
    EXPECT_EQ(LevelGen(0, level).getLevelSize(), c.levelSize) << c.seconds;
    EXPECT_EQ(g.tilesPerSecond, 11) << c.seconds;
  }
}

struct DensityCase {
  float loudnessShare;  // of a full-density second, summed over the second
  float density;
  std::vector<float> heights;
};

void PrintTo(const DensityCase& c, std::ostream* os) { *os << "density " << c.density; }

class DensityTest : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityTest, LoudnessSetsDensityAndObstacleHeights) {
  std::vector<SpectralFluxInfo> frames = silentFrames(430);
  // Spread over two frames and two bands of the second sub-level.
  const float total = GetParam().loudnessShare * fullLoudness(43);
  frames[50].threshold[1] = total * 0.5f;
  frames[60].threshold[4] = total * 0.5f;
  const Generated g = generate(std::move(frames), 10.0f);
  const beatclimb::SubLevel& sub = g.level.subLevels.at(1);
  EXPECT_EQ(sub.density, GetParam().density);
  ASSERT_EQ(sub.loadableObstacles.size(), GetParam().heights.size());
  for (std::size_t k = 0; k < sub.loadableObstacles.size(); ++k) {
    const beatclimb::Obstacle& o = sub.loadableObstacles[k];
    EXPECT_NEAR(o.y, GetParam().heights[k], 1e-3);
    EXPECT_EQ(o.density, sub.density);
    EXPECT_EQ(o.subLevel_ID, 1);
    EXPECT_EQ(o.id, static_cast<int>(k));
    EXPECT_TRUE(o.build);
    EXPECT_FALSE(o.deadly);
    EXPECT_FALSE(o.side);
    EXPECT_GE(o.size, 1);
    EXPECT_LE(o.size, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Loudness, DensityTest,
                         ::testing::Values(DensityCase{0.0f, 1.0f, {11.0f}},  // silence: one obstacle at the top
                                           DensityCase{0.5f, 1.5f, {7.333f, 14.667f}},
                                           DensityCase{1.0f, 3.0f, {3.667f, 7.333f, 11.0f}},
                                           DensityCase{2.0f, 3.0f, {3.667f, 7.333f, 11.0f}}));

TEST(ObstacleGenerationTest, DensityTwoFromTheMinimumSpacesTwoObstacles) {
  const Generated g = generate(silentFrames(430), 10.0f, 2.0f);
  const auto& obstacles = g.level.subLevels.at(4).loadableObstacles;
  ASSERT_EQ(obstacles.size(), 2u);
  EXPECT_FLOAT_EQ(obstacles[0].y, 5.5f);
  EXPECT_FLOAT_EQ(obstacles[1].y, 11.0f);
}

struct ThresholdCase {
  float density;
  int longThreshold;  // draws in [1, 101) at or below it give the longest obstacle
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << "density " << c.density; }

class ObstacleSizeTest : public ::testing::TestWithParam<ThresholdCase> {};

// Replays the random stream the generator saw: two discarded draws, then per
// obstacle the threshold draw and, above the threshold, the size draw.
TEST_P(ObstacleSizeTest, SizesFollowTheDensityThreshold) {
  const Generated g = generate(silentFrames(43 * 300), 300.0f, GetParam().density);
  ASSERT_EQ(g.level.subLevels.front().density, GetParam().density);
  platform::Random::initState(0);
  platform::Random::range(0, 2);
  platform::Random::range(5, 10);
  int longOnes = 0;
  for (const auto& sub : g.level.subLevels) {
    for (const auto& o : sub.loadableObstacles) {
      const int r = platform::Random::range(1, 101);
      if (r <= GetParam().longThreshold) {
        ASSERT_EQ(o.size, 3) << "draw " << r;
        ++longOnes;
      } else {
        ASSERT_EQ(o.size, platform::Random::range(1, 3)) << "draw " << r;
      }
    }
  }
  EXPECT_GT(longOnes, 0);
}

INSTANTIATE_TEST_SUITE_P(Densities, ObstacleSizeTest,
                         ::testing::Values(ThresholdCase{1.0f, 3}, ThresholdCase{1.5f, 19}, ThresholdCase{2.0f, 36},
                                           ThresholdCase{2.5f, 53}, ThresholdCase{3.0f, 70}));

struct LaunchCase {
  const char* name;
  int frames;
  float seconds;
  std::vector<int> bassPeaks;
  std::vector<std::vector<int>> groups;
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class LaunchGroupTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchGroupTest, BassRunsBecomeLaunchGroups) {
  const LaunchCase& c = GetParam();
  std::vector<SpectralFluxInfo> frames = silentFrames(c.frames);
  for (int f : c.bassPeaks) setPeak(frames, f, 1);
  const Generated g = generate(std::move(frames), c.seconds);
  EXPECT_EQ(g.launchTimes, c.groups);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LaunchGroupTest,
    ::testing::Values(
        // S = 44: a gap of 11 frames (0.25 s) stays in the run, 12 starts a new one.
        LaunchCase{"S44_gap11_stays", 440, 10.0f, {100, 111, 122, 133}, {{100, 111, 122, 133}}},
        LaunchCase{"S44_gap12_splits",
                   440,
                   10.0f,
                   {100, 111, 122, 133, 145, 156, 167, 178},
                   {{100, 111, 122, 133}, {145, 156, 167, 178}}},
        LaunchCase{"three_beats_discarded", 440, 10.0f, {100, 111, 122}, {}},
        LaunchCase{"five_beats_kept", 440, 10.0f, {100, 105, 110, 115, 120}, {{100, 105, 110, 115, 120}}},
        // The run is closed by the beatless frame 11 after its last beat (frame
        // 144), which the 145-frame song has and the 144-frame song lacks.
        LaunchCase{"closed_by_the_last_frame", 145, 3.29f, {100, 111, 122, 133}, {{100, 111, 122, 133}}},
        LaunchCase{"open_at_the_end_dropped", 144, 3.27f, {100, 111, 122, 133}, {}},
        // S = 120: beats closer than 3 frames (0.025 s) start a new run.
        LaunchCase{"S120_gap3_stays", 1200, 10.0f, {100, 103, 106, 109}, {{100, 103, 106, 109}}},
        LaunchCase{"S120_gap2_splits", 1200, 10.0f, {100, 103, 105, 108, 111, 114}, {{105, 108, 111, 114}}}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST(ObstacleGenerationTest, OnlyBassPeaksMakeLaunchGroups) {
  std::vector<SpectralFluxInfo> frames = silentFrames(440);
  for (int f : {100, 105, 110, 115}) {
    for (int band : {0, 2, 3, 4, 5}) setPeak(frames, f, band);
  }
  EXPECT_TRUE(generate(std::move(frames), 10.0f).launchTimes.empty());
}

struct QuietCase {
  const char* name;
  std::vector<std::pair<int, int>> peaks;  // frame, band
  std::vector<std::pair<float, float>> spans;
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class QuietSecondTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietSecondTest, QuietSecondsGrowLevitationCandidates) {
  std::vector<SpectralFluxInfo> frames = silentFrames(430);
  for (auto [frame, band] : GetParam().peaks) setPeak(frames, frame, band);
  const Generated g = generate(std::move(frames), 10.0f);
  std::vector<std::pair<float, float>> spans;
  for (const auto& s : g.levitation) spans.emplace_back(s.x, s.y);
  EXPECT_EQ(spans, GetParam().spans);
}

INSTANTIATE_TEST_SUITE_P(
    Beats, QuietSecondTest,
    ::testing::Values(
        QuietCase{"silence", {}, {{0.0f, 429.0f}}},
        // Second 5 holds frames 216-258. Three counted peaks keep it quiet.
        QuietCase{"three_peaks_quiet", {{220, 1}, {220, 2}, {220, 5}}, {{0.0f, 429.0f}}},
        QuietCase{"four_peaks_loud", {{220, 1}, {220, 2}, {220, 5}, {250, 2}}, {{0.0f, 215.0f}, {259.0f, 429.0f}}},
        // Bands 0, 3 and 4 are not counted.
        QuietCase{"uncounted_bands", {{220, 0}, {220, 3}, {220, 4}, {230, 0}}, {{0.0f, 429.0f}}},
        QuietCase{"loud_first_second", {{10, 2}, {11, 2}, {12, 2}, {13, 2}}, {{44.0f, 429.0f}}}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

// Seconds cannot be cut without a whole frame per second: the level stays
// empty rather than dividing by zero.
TEST(ObstacleGenerationTest, NoWholeFramePerSecondGivesAnEmptyLevel) {
  struct Case {
    int frames;
    float seconds;
  };
  for (const Case c : {Case{0, 10.0f}, Case{5, 10.0f}, Case{9, 10.0f}, Case{100, 0.0f}}) {
    std::vector<SpectralFluxInfo> frames = silentFrames(c.frames);
    for (int i = 0; i < c.frames; ++i) setPeak(frames, i, 1);
    const Generated g = generate(std::move(frames), c.seconds);
    EXPECT_EQ(g.samplesPerSecond, 0) << c.frames << " frames over " << c.seconds << " s";
    EXPECT_TRUE(g.level.subLevels.empty());
    EXPECT_TRUE(g.levitation.empty());
    EXPECT_TRUE(g.launchTimes.empty());
  }
}

TEST(ObstacleGenerationTest, TimeFromIndexIsWholeSeconds) {
  Level level;
  LevelGen gen(0, level);
  EXPECT_EQ(gen.getTimeFromIndex(500), 0) << "before the frame rate is known";
  gen.samplesPerSecond = 43;
  EXPECT_EQ(gen.getTimeFromIndex(85), 1);
  EXPECT_EQ(gen.getTimeFromIndex(86), 2);
  EXPECT_EQ(gen.getTimeFromIndex(0), 0);
}

}  // namespace
