/*
 * Runs the level generator over made-up beat data and inspects the resulting level. A seeded
 * synthetic song or a few silent frames go through the generator's passes in a fixed order,
 * together with a song source that supplies the length. The tests then compare two runs field by
 * field, check the rules that hold between obstacles, gems and pads, and try input too short to
 * fill a sub-level.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "LevelGenTestSupport.h"
#include "platform/core/Random.h"

namespace {

using beatclimb::Level;
using beatclimb::LevelGen;
using beatclimb::SpectralFluxInfo;
using levelgen_test::ScopedSong;
using levelgen_test::silentFrames;

// A song-like beat list: loud and soft passages, quiet breaks long enough to
// levitate through, and bursts of fast bass beats.
std::vector<SpectralFluxInfo> syntheticSong(int seconds, unsigned seed) {
  // Frames per second of the synthetic song: frame i lies in second i / 43, and 120 seconds make
  // 5160 frames.
  constexpr int kS = 43;
  // Its own seeded generator, so the frames depend on the arguments alone and not on the
  // platform's shared random state.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<SpectralFluxInfo> frames = silentFrames(seconds * kS);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const int second = static_cast<int>(i) / kS;
    // Seconds 14 to 19 of each 20 are quiet, a break of six seconds.
    const bool quietBreak = second % 20 >= 14;
    // Outside the breaks the loudness climbs over seven seconds and drops back: second % 7 gives
    // 0.3 at 0, 0.55 at 3 and 0.8 at 6.
    const float loudness = quietBreak ? 0.05f : 0.3f + 0.5f * static_cast<float>(second % 7) / 6.0f;
    for (float& t : frames[i].threshold) t = loudness * unit(rng);
    // Quiet frames get a low threshold and no beats, neither the random ones nor the fills below.
    if (quietBreak) continue;
    for (int band = 0; band < SpectralFluxInfo::kBands; ++band) {
      // A chance of 4 in 100 per frame and band, which is about 1.7 beats per second in a band.
      frames[i].isPeak[static_cast<std::size_t>(band)] = unit(rng) < 0.04f;
    }
    const int inSecond = static_cast<int>(i) % kS;
    // In every third second, frames 0, 8, 16, 24, 32 and 40 are beats in band 1, so a fill has six
    // beats, 8 / 43 s apart.
    if (second % 3 == 0 && inSecond % 8 == 0) frames[i].isPeak[1] = true;  // a fill of 0.19 s beats
  }
  return frames;
}

// The order matters: the frames and the level size are in place before the obstacles are
// generated, and the later passes work on what that step left in the level. The gem total is kept
// by the generator and is copied over at the end.
void runAllPasses(Level& level, int seed, const std::vector<SpectralFluxInfo>& frames, const ScopedSong& song) {
  LevelGen gen(seed, level);
  level.spectralFluxSamples = frames;
  level.levelSize = gen.getLevelSize();
  gen.generateObstacles(song.source());
  gen.smoothLevel();
  gen.smoothLevitation();
  gen.generateLaunchPads();
  level.maxCollectableGems = gen.maxCollectableGems;
}

void expectSameLevel(const Level& a, const Level& b) {
  EXPECT_EQ(a.levelSize, b.levelSize);
  EXPECT_EQ(a.maxCollectableGems, b.maxCollectableGems);
  // Sizes are asserted before the elements are compared, because a mismatch would index past the
  // shorter list. The assertion leaves this helper, not the calling test.
  ASSERT_EQ(a.spectralFluxSamples.size(), b.spectralFluxSamples.size());
  for (std::size_t i = 0; i < a.spectralFluxSamples.size(); ++i) {
    ASSERT_EQ(a.spectralFluxSamples[i].isLevitationTime, b.spectralFluxSamples[i].isLevitationTime) << "frame " << i;
  }
  ASSERT_EQ(a.subLevels.size(), b.subLevels.size());
  for (std::size_t s = 0; s < a.subLevels.size(); ++s) {
    const auto& x = a.subLevels[s];
    const auto& y = b.subLevels[s];
    EXPECT_EQ(x.density, y.density);
    EXPECT_EQ(x.amountToDelete, y.amountToDelete);
    EXPECT_EQ(x.lowestPoint, y.lowestPoint);
    EXPECT_EQ(x.highestPoint, y.highestPoint);
    ASSERT_EQ(x.loadableObstacles.size(), y.loadableObstacles.size());
    for (std::size_t k = 0; k < x.loadableObstacles.size(); ++k) {
      const auto& o = x.loadableObstacles[k];
      const auto& p = y.loadableObstacles[k];
      // Floats are compared with == on purpose: equal seeds have to give identical values, not
      // close ones.
      EXPECT_TRUE(o.y == p.y && o.size == p.size && o.side == p.side && o.build == p.build && o.deadly == p.deadly &&
                  o.subLevel_ID == p.subLevel_ID && o.id == p.id)
          << "obstacle " << s << "/" << k;
    }
    ASSERT_EQ(x.loadableScores.size(), y.loadableScores.size());
    for (std::size_t k = 0; k < x.loadableScores.size(); ++k) {
      const auto& g = x.loadableScores[k];
      const auto& h = y.loadableScores[k];
      EXPECT_TRUE(g.xOffset == h.xOffset && g.y == h.y && g.side == h.side && g.vip == h.vip)
          << "gem " << s << "/" << k;
    }
    ASSERT_EQ(x.loadablePads.size(), y.loadablePads.size());
    for (std::size_t k = 0; k < x.loadablePads.size(); ++k) {
      const auto& p = x.loadablePads[k];
      const auto& q = y.loadablePads[k];
      EXPECT_TRUE(p.side == q.side && p.isOnObstacle == q.isOnObstacle && p.xOffset == q.xOffset && p.y == q.y &&
                  p.group_id == q.group_id && p.id == q.id && p.subLevel_id == q.subLevel_id &&
                  p.obstacle_id == q.obstacle_id && p.jumpTime == q.jumpTime)
          << "pad " << s << "/" << k;
    }
  }
}

TEST(GeneratorTest, SameSeedAndBeatsGiveTheSameLevel) {
  ScopedSong song(120.0f);
  const auto frames = syntheticSong(120, 7);
  Level first;
  Level second;
  runAllPasses(first, 0, frames, song);
  // Draws from the shared random state between the runs, so a generator that relied on it without
  // reseeding would give a different second level.
  platform::Random::range(0, 1000);  // whatever ran in between does not matter
  runAllPasses(second, 0, frames, song);
  expectSameLevel(first, second);
}

TEST(GeneratorTest, GeneratedLevelKeepsItsInvariants) {
  ScopedSong song(120.0f);
  Level level;
  runAllPasses(level, 0, syntheticSong(120, 11), song);
  // 120 seconds of song give 1260, or 10.5 units per second; the 10-second song in the last test
  // gives 105.
  EXPECT_EQ(level.levelSize, 1260);
  // One sub-level per second of frames.
  ASSERT_EQ(level.subLevels.size(), 120u);

  int gems = 0, pads = 0, levitating = 0;
  for (std::size_t s = 0; s < level.subLevels.size(); ++s) {
    const auto& sub = level.subLevels[s];
    EXPECT_GE(sub.density, 1.0f);
    EXPECT_LE(sub.density, 3.0f);
    int placed = 0;
    // Starts again at 0 for each sub-level, so the first obstacle has to lie above 0 and the
    // following ones strictly higher, with no two at the same height.
    float previousY = 0.0f;
    for (std::size_t k = 0; k < sub.loadableObstacles.size(); ++k) {
      const auto& o = sub.loadableObstacles[k];
      EXPECT_GT(o.y, previousY) << "ascending";
      previousY = o.y;
      EXPECT_EQ(o.subLevel_ID, static_cast<int>(s));
      EXPECT_EQ(o.id, static_cast<int>(k));
      // The list also holds obstacles that are not built. They keep their place and id but count
      // neither as placed nor towards the gems.
      placed += o.build ? 1 : 0;
    }
    EXPECT_GE(placed, 1) << "sub-level " << s;
    // One gem per built obstacle, which is why the sum over the sub-levels must match the level's
    // total below.
    EXPECT_EQ(static_cast<int>(sub.loadableScores.size()), placed);
    gems += placed;
    for (const auto& p : sub.loadablePads) {
      EXPECT_EQ(p.subLevel_id, static_cast<int>(s));
      ++pads;
    }
  }
  for (const auto& f : level.spectralFluxSamples) levitating += f.isLevitationTime ? 1 : 0;
  EXPECT_EQ(level.maxCollectableGems, gems);
  EXPECT_GT(pads, 0) << "the bass fills make launch chains";
  EXPECT_GT(levitating, 0) << "the six-second breaks levitate";
}

TEST(GeneratorTest, EmptyLevelSurvivesEveryPass) {
  // No frames at all, and 7 frames, which is less than the 43 of one second; neither fills a
  // sub-level.
  for (int frames : {0, 7}) {
    ScopedSong song(10.0f);
    Level level;
    runAllPasses(level, 0, silentFrames(frames), song);
    EXPECT_TRUE(level.subLevels.empty());
    EXPECT_EQ(level.maxCollectableGems, 0);
    EXPECT_EQ(level.levelSize, 105) << "the song still has its length";
  }
}

}  // namespace
