/*
 * Runs LevelGen::smoothLevitation over hand-made candidate stretches and checks the stretches left
 * in levitationTime, the isLevitationTime flags on the frames, and the log lines. A stretch is a
 * pair of inclusive frame indices, and at 43 frames a second, index / 43 names its sub-level.
 * Stretches that are too short or touch a dense second are dropped; short gaps between the
 * remaining ones are flagged too. The fixture's build comes before the pass, and its helpers then
 * read the flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LevelGenTestSupport.h"

namespace {

using beatclimb::Level;
using beatclimb::LevelGen;
using beatclimb::LevitationSpan;
using levelgen_test::LogCapture;
using levelgen_test::silentFrames;

// A level of S = 43 cut into seconds by hand, with the candidates given
// directly: the pass only reads frames, densities and levitationTime.
class LevitationFixture : public ::testing::Test {
 protected:
  // Sub-levels are appended, so call it once per test. A part second needs its own: 1000 / 43 is
  // about 23.3, hence 24 there.
  void build(int frames, int subLevels, std::vector<LevitationSpan> spans) {
    level.spectralFluxSamples = silentFrames(frames);
    for (int i = 0; i < subLevels; ++i) level.subLevels.emplace_back(1.0f);
    gen.samplesPerSecond = 43;
    gen.levitationTime = std::move(spans);
  }

  // Frames first..last flagged, their neighbours not.
  void expectFlagged(int first, int last) {
    const auto& f = level.spectralFluxSamples;
    for (int i = first; i <= last; ++i) {
      // A failed ASSERT leaves only this helper; the test that called it runs on.
      ASSERT_TRUE(f[static_cast<std::size_t>(i)].isLevitationTime) << "frame " << i;
    }
    if (first > 0) {
      EXPECT_FALSE(f[static_cast<std::size_t>(first) - 1].isLevitationTime) << "frame " << first - 1;
    }
    if (last + 1 < static_cast<int>(f.size())) {
      EXPECT_FALSE(f[static_cast<std::size_t>(last) + 1].isLevitationTime) << "frame " << last + 1;
    }
  }

  int flaggedCount() const {
    int n = 0;
    for (const auto& f : level.spectralFluxSamples) n += f.isLevitationTime ? 1 : 0;
    return n;
  }

  Level level;
  // gen works on level, so level has to be declared, and thereby constructed, first.
  LevelGen gen{0, level};
  LogCapture log;
};

TEST_F(LevitationFixture, FourQuietSecondsAfterALoudOneAreTooShort) {
  build(430, 10, {{44, 215}});
  gen.smoothLevitation();
  EXPECT_TRUE(gen.levitationTime.empty());
  EXPECT_EQ(flaggedCount(), 0);
  EXPECT_EQ(log.lines, std::vector<std::string>{"0"});
}

TEST_F(LevitationFixture, FiveQuietSecondsAreFlaggedAndLogged) {
  // 258 - 44 + 1 is 215 frames, exactly 5 x 43, where the case above has 172, or 4 x 43. Log times
  // are frame / 43, so 44 gives 1.023256.
  build(430, 10, {{44, 258}});
  gen.smoothLevitation();
  ASSERT_EQ(gen.levitationTime.size(), 1u);
  expectFlagged(44, 258);
  EXPECT_EQ(flaggedCount(), 258 - 44 + 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Levitation event (1): 1.023256 - 6", "1"}));
}

TEST_F(LevitationFixture, EventsAreCountedFromTheLastStretch) {
  // The stretches of 201 frames stay, the one of 11 goes. Event numbers run backwards through the
  // song, so event 1 is the stretch at 400.
  build(1000, 24, {{0, 200}, {250, 260}, {400, 600}});
  gen.smoothLevitation();
  ASSERT_EQ(gen.levitationTime.size(), 2u);
  EXPECT_EQ(gen.levitationTime[0].x, 0.0f) << "kept stretches stay in song order";
  EXPECT_EQ(gen.levitationTime[1].x, 400.0f);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Levitation event (1): 9.302325 - 13.95349",
                                                 "Levitation event (2): 0 - 4.651163", "2"}));
  EXPECT_FALSE(level.spectralFluxSamples[255].isLevitationTime);
}

struct BridgeCase {
  float secondStart;
  bool bridged;
};

// GoogleTest finds PrintTo by argument-dependent lookup and prints the case with it in place of
// raw bytes.
void PrintTo(const BridgeCase& c, std::ostream* os) { *os << "second stretch at " << c.secondStart; }

class BridgeTest : public LevitationFixture, public ::testing::WithParamInterface<BridgeCase> {};

// G = truncate(2 x 43) = 86 frames.
TEST_P(BridgeTest, GapsUpToTwoSecondsAreBridged) {
  const float start = GetParam().secondStart;
  build(1000, 24, {{0, 200}, {start, start + 200}});
  gen.smoothLevitation();
  ASSERT_EQ(gen.levitationTime.size(), 2u) << "entries are never merged";
  // From 200 to 286 is 86 frames, just G, so frames 201 to 285 are flagged as well; at 287 the
  // difference is 87 and the gap stays clear.
  if (GetParam().bridged) {
    expectFlagged(0, static_cast<int>(start) + 200);
  } else {
    expectFlagged(0, 200);
    expectFlagged(static_cast<int>(start), static_cast<int>(start) + 200);
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, BridgeTest, ::testing::Values(BridgeCase{286.0f, true}, BridgeCase{287.0f, false}));

struct DenseCase {
  int denseSubLevel;
  float density;
  bool removed;
};

void PrintTo(const DenseCase& c, std::ostream* os) { *os << "sub-level " << c.denseSubLevel << " at " << c.density; }

class DenseSecondTest : public LevitationFixture, public ::testing::WithParamInterface<DenseCase> {};

// Frames 44-258 cover seconds 1-5; 258 / 43 = 6, so second 6 is scanned too.
TEST_P(DenseSecondTest, StretchOverADenseSecondIsRemoved) {
  build(430, 10, {{44, 258}});
  level.subLevels[static_cast<std::size_t>(GetParam().denseSubLevel)].density = GetParam().density;
  gen.smoothLevitation();
  EXPECT_EQ(gen.levitationTime.empty(), GetParam().removed);
  EXPECT_EQ(flaggedCount(), GetParam().removed ? 0 : 215);
}

INSTANTIATE_TEST_SUITE_P(Seconds, DenseSecondTest,
                         ::testing::Values(DenseCase{3, 2.5f, true}, DenseCase{1, 2.01f, true},
                                           DenseCase{6, 3.0f, true},     // the second after the stretch
                                           DenseCase{7, 3.0f, false},    // beyond the scan
                                           DenseCase{0, 3.0f, false},    // before it
                                           DenseCase{3, 2.0f, false}));  // 2 is not above 2

TEST_F(LevitationFixture, RemovedStretchDoesNotBridgeItsNeighbours) {
  build(1000, 24, {{0, 200}, {250, 450}, {500, 700}});
  // Sub-level 8 holds frames 344 to 386. If the removed stretch still counted, the steps of 50 on
  // each side would be bridged and everything from 0 to 700 flagged.
  level.subLevels[8].density = 3.0f;  // inside the middle stretch
  gen.smoothLevitation();
  ASSERT_EQ(gen.levitationTime.size(), 2u);
  EXPECT_FALSE(level.spectralFluxSamples[350].isLevitationTime);
  EXPECT_FALSE(level.spectralFluxSamples[250].isLevitationTime) << "gap 0-200 to 500 is 300 frames";
}

// A stretch ending on the song's last frame, whose index is a multiple of S,
// points the scan one second past the level; the scan stops at the last one.
TEST_F(LevitationFixture, ScanEndsAtTheLastSubLevel) {
  build(431, 10, {{44, 430}});
  gen.smoothLevitation();
  ASSERT_EQ(gen.levitationTime.size(), 1u);
  expectFlagged(44, 430);

  // levitationTime still holds the stretch and the frames their flags from the first run, so a
  // count of 0 also shows that the pass clears old flags.
  level.subLevels[9].density = 3.0f;
  gen.smoothLevitation();
  EXPECT_TRUE(gen.levitationTime.empty());
  EXPECT_EQ(flaggedCount(), 0);
}

TEST_F(LevitationFixture, NoCandidatesChangeNothingAndLogNothing) {
  build(430, 10, {});
  gen.smoothLevitation();
  EXPECT_EQ(flaggedCount(), 0);
  // Not even the closing count is logged, unlike for a list whose stretches were all dropped,
  // which logs "0".
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
