// A run's input, recorded, plays the same run back without the autopilot:
// the proof that the autopilot acts only through input, and a way to
// reproduce what a player saw.
#include <filesystem>
#include <string>

#include "GameRunFixture.h"

namespace game_run_test {
namespace {

// The figures of a run that the simulated clock fixes; real-time ones
// (frame times, the load time) are left out.
void expectSameRun(const beatclimb::RunSummary& a, const beatclimb::RunSummary& b) {
  EXPECT_EQ(a.song, b.song);
  EXPECT_EQ(a.cached, b.cached);
  EXPECT_EQ(a.completed, b.completed);
  EXPECT_EQ(a.deaths, b.deaths);
  EXPECT_EQ(a.revives, b.revives);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.progress, b.progress);
  EXPECT_EQ(a.gems, b.gems);
  EXPECT_EQ(a.noteGems, b.noteGems);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.bestScore, b.bestScore);
  EXPECT_EQ(a.gemsPaid, b.gemsPaid);
  EXPECT_EQ(a.notesPaid, b.notesPaid);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.seconds, b.seconds);
  EXPECT_EQ(a.clockDriftMs, b.clockDriftMs);
}

TEST_F(GameRun, ARecordedAutopilotRunReplaysToTheSameSummary) {
  ward = false;  // the autopilot plays as it can: its run ends where it dies
  testing_support::TempDir scratch;
  const std::string recording = (scratch.path() / "run.input").string();
  beatclimb::RunSummary recorded;
  {
    testing_support::ScopedDataPath fresh;
    play([&](beatclimb::PlayOptions& o) {
      o.autopilot = true;
      o.recordInput = recording;
    });
    ASSERT_TRUE(runToEnd());
    recorded = session->observer().summary();
    session.reset();
  }
  ASSERT_GT(std::filesystem::file_size(recording), 100u) << "the autopilot's presses were recorded";
  {
    testing_support::ScopedDataPath fresh;
    play([&](beatclimb::PlayOptions& o) { o.replayInput = recording; });
    ASSERT_TRUE(runToEnd());
    expectSameRun(session->observer().summary(), recorded);
    session.reset();
  }
}

}  // namespace
}  // namespace game_run_test
