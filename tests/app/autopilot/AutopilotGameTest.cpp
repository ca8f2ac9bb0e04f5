// The autopilot playing the real game scene, headless on the simulated clock:
// it finishes a synthesised song, it acts only through input, it answers the
// revive menu and closes the tutorial.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Autopilot.h"
#include "app/autopilot/GameWorld.h"
#include "pipeline/SongPreparation.h"
#include "pipeline/support/SharedSongState.h"
#include "pipeline/support/TestAudio.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/runtime/GameObject.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"
#include "storage/FileHandler.h"
#include "support/TempDir.h"

namespace autopilot_test {
namespace {

using beatclimb::makeAutopilot;

constexpr float kSongSeconds = 40;
constexpr int kRate = 22050;          // Hz; half the usual rate keeps the preparation quick
constexpr float kEndScreenBefore = 4;  // seconds before the song's end: where the run is finished
constexpr int kFramesPerSecond = 60;

// The 40-second drum-machine song (kicks, a levitation break, bass rolls
// that become launch chains) analysed and generated as the loading screen
// would, once for all the tests.
const GameSetup& preparedSong() {
  static const GameSetup setup = [] {
    testing_support::SharedSongState state;
    testing_support::ScopedDataPath data;
    testing_support::TempDir songs;
    const std::string path = (songs.path() / "Forty Seconds.wav").string();
    testing_support::writeWav(path, 2, kRate, testing_support::synthSong(kSongSeconds, kRate, 2));
    platform::RoutineScheduler scheduler;
    beatclimb::SongPreparation preparation(scheduler);
    preparation.start(path);
    preparation.runToEnd();
    GameSetup s;
    if (!preparation.succeeded()) return s;
    s.level = preparation.result()->level;
    s.clip = state.source.clip();
    return s;
  }();
  return setup;
}

int framesFor(float seconds) { return static_cast<int>(seconds * kFramesPerSecond) + 10 * kFramesPerSecond; }

class AutopilotGame : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(preparedSong().clip) << "the test song could not be prepared"; }

  testing_support::ScopedDataPath data;
  testing_support::TempDir files;
};

TEST_F(AutopilotGame, FinishesAFortySecondSongWithoutADeath) {
  GameWorld game(preparedSong());
  game.play(makeAutopilot());
  const float end = game.songLength() - kEndScreenBefore;
  game.runUntil(end, framesFor(end));

  EXPECT_GE(beatclimb::References::currentSongTime, end) << "the run should reach the end screen";
  EXPECT_EQ(game.deaths(), 0);
  // The course climbs about 10.5 units a second; a player who keeps up with
  // the music is well past the first half of it.
  EXPECT_GT(game.highest(), 0.5f * 10.5f * end);
}

TEST_F(AutopilotGame, ARecordedRunReplaysToTheSameRunWithoutIt) {
  // What the autopilot decides may depend on the world only: its recorded
  // input, fed back with nobody playing, makes the same run frame by frame.
  const std::string recording = (files.path() / "run.input").string();
  constexpr float kSeconds = 20;
  std::vector<platform::Vector2> played;
  int deaths = 0;
  {
    GameSetup setup = preparedSong();
    setup.recordTo = recording;
    GameWorld game(setup);
    game.play(makeAutopilot());
    game.runUntil(kSeconds, framesFor(kSeconds));
    played = game.path();
    deaths = game.deaths();
  }
  GameSetup setup = preparedSong();
  setup.replayFrom = recording;
  GameWorld replay(setup);
  for (std::size_t i = 0; i < played.size(); ++i) replay.step();

  ASSERT_EQ(replay.path().size(), played.size());
  EXPECT_EQ(replay.path(), played) << "the replay left the recorded run";
  EXPECT_EQ(replay.deaths(), deaths);
  EXPECT_GT(replay.highest(), 10.0f) << "the recording holds the jumps";
}

TEST_F(AutopilotGame, RevivesWithNotesWhenTheCharacterDies) {
  ASSERT_TRUE(beatclimb::FileHandler::saveUserData(0, 100));
  GameWorld game(preparedSong());
  game.play(makeAutopilot());
  game.runUntil(8, framesFor(8));
  ASSERT_EQ(game.deaths(), 0);
  // A death the autopilot could not avoid: the destructer's.
  game.character().Die(nullptr);
  for (int i = 0; i < 8 * kFramesPerSecond && game.revives() == 0; ++i) game.step();

  EXPECT_EQ(game.revives(), 1) << "the revive menu's notes button should have been clicked";
  const auto profile = beatclimb::FileHandler::LoadUserData();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->noteGems, 70) << "a revive costs 30 notes";
  ASSERT_NE(game.runController(), nullptr);
  EXPECT_TRUE(game.runController()->gameRevived);
  // And it plays on.
  const float from = game.character().transform().position().y;
  game.runUntil(beatclimb::References::currentSongTime + 3, framesFor(3));
  EXPECT_GT(game.character().transform().position().y, from + 10);
}

TEST_F(AutopilotGame, DeclinesTheReviveMenuWithoutTheNotes) {
  ASSERT_TRUE(beatclimb::FileHandler::saveUserData(0, 10));
  GameWorld game(preparedSong());
  game.play(makeAutopilot());
  game.runUntil(6, framesFor(6));
  game.character().Die(nullptr);
  for (int i = 0; i < 4 * kFramesPerSecond; ++i) game.step();

  beatclimb::LevelMenuHandler* run = game.runController();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(game.revives(), 0);
  EXPECT_TRUE(run->summary.has_value()) << "'No thanks' goes to the end screen at once";
  EXPECT_EQ(beatclimb::FileHandler::LoadUserData()->noteGems, 10);
}

TEST_F(AutopilotGame, ClosesTheTutorialOfAFirstRun) {
  GameSetup setup = preparedSong();
  setup.firstTimePlay = true;
  GameWorld game(setup);
  game.play(makeAutopilot());
  game.step();
  beatclimb::LevelMenuHandler* run = game.runController();
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(run->isPaused) << "the first run starts paused on the tutorial";

  for (int i = 0; i < 2 * kFramesPerSecond && run->isPaused; ++i) game.step();
  EXPECT_FALSE(run->isPaused) << "the tutorial's button should have been clicked";
  EXPECT_FALSE(run->TutorialMenu->activeSelf());
  game.runUntil(5, framesFor(5));
  EXPECT_GT(game.highest(), 20.0f) << "and the run goes on";
}

}  // namespace
}  // namespace autopilot_test
