// After a death: the revive menu and its counter, reviving by notes or by
// video, and the end screen that follows when there is no revive.
//
// A death sequence on 0.02 s frames: the menu at 0.51 s, its counter from
// 1.02 s to 6.03 s, the end screen at 6.14 s.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "economy/Transactor.h"
#include "pipeline/References.h"
#include "platform/ads/OfflineAdSettings.h"
#include "run/LevelMenuHandler.h"
#include "run/support/GameSceneFixture.h"
#include "storage/FileHandler.h"
#include "storage/UserData.h"

namespace beatclimb {
namespace {

class ReviveFlowTest : public run_test::GameSceneFixture {
 protected:
  // A run at 20 s of the song with the character at height 50, its last
  // jump there too.
  void startAndDie(run_test::RunOptions options = {}) {
    startRun(options);
    playAt(20);
    player->transform().setPosition({1, 50, 0});
    player->lastJumpPos = {1, 50};
    run.run(1);
    kill();
  }

  static platform::OfflineAdSettings videos(platform::OfflineAdMode mode, double seconds = 2) {
    platform::OfflineAdSettings s;
    s.readyDelaySeconds = 0;
    s.videoSeconds = seconds;
    s.mode = mode;
    return s;
  }

  bool counterRunning() { return handler->revivecount && run.routines().isRunning(handler->revivecount); }
  bool endShown() const { return active(handler->endGameMenu); }

  void clickSkip() {
    const std::optional<platform::ScreenRect> skip = ads->skipButtonRect();
    ASSERT_TRUE(skip);
    const platform::Vector2 at{skip->x + skip->width / 2, skip->y + skip->height / 2};
    input.injectMouse(platform::MouseAction::Press, at);
    run.run(1);
    input.injectMouse(platform::MouseAction::Release, at);
    run.run(1);
  }

  static void giveNotes(int notes) {
    ASSERT_TRUE(FileHandler::saveUserData(UserData(0, notes)));
    ASSERT_EQ(Transactor::GetBalanceOfNotes(), notes);
  }
  int notesInProfile() const {
    const auto profile = FileHandler::LoadUserData();
    return profile ? profile->noteGems : -1;
  }
};

TEST_F(ReviveFlowTest, ADeathOpensTheReviveMenuAndItsCounterThenTheEndScreen) {
  startAndDie();
  run.runFor(0.45);
  EXPECT_FALSE(active(handler->reviveMenu));
  EXPECT_FALSE(music->isPlaying()) << "the death paused the music";

  run.runFor(0.1);
  EXPECT_TRUE(active(handler->reviveMenu));
  EXPECT_TRUE(fired(handler->reviver, "Show"));
  EXPECT_FALSE(active(handler->levelMenu));
  EXPECT_FALSE(active(handler->destructer));
  EXPECT_FALSE(player->canBeControlled);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), References::inMenuVolume * 0.6f);
  EXPECT_FALSE(counterRunning());

  run.runFor(0.5);
  EXPECT_TRUE(counterRunning());
  EXPECT_EQ(textOf(handler->reviveCounter), "5");
  run.runFor(4.95);  // 6.0 s
  EXPECT_EQ(textOf(handler->reviveCounter), "0");
  EXPECT_FALSE(endShown());
  run.runFor(0.08);  // 6.08 s: the counter is over, the end screen not yet there
  EXPECT_FALSE(active(handler->reviveMenu));
  EXPECT_FALSE(endShown());
  run.runFor(0.1);
  EXPECT_TRUE(endShown());
  EXPECT_TRUE(fired(handler->endGameAnimator, "Show"));
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(ReviveFlowTest, AReviveRewindsToTheSecondBeforeTheDeathAndLeavesTheCounterRunning) {
  startAndDie();
  run.runFor(1.5);
  ASSERT_TRUE(counterRunning());
  LevelMenuHandler::playerReviveEvent.invoke();  // what paying the notes fires

  EXPECT_TRUE(handler->gameRevived);
  EXPECT_FALSE(player->isDead);
  EXPECT_TRUE(player->canBeControlled);
  EXPECT_FLOAT_EQ(player->timeOfDeath, 19);
  EXPECT_FLOAT_EQ(music->time(), 19);
  EXPECT_FLOAT_EQ(References::currentSongTime, music->time());
  EXPECT_FLOAT_EQ(music->volume(), References::inGameVolume);
  EXPECT_TRUE(active(handler->levelMenu));
  EXPECT_FALSE(active(handler->reviveMenu));
  ASSERT_TRUE(active(handler->destructer));
  const platform::Vector3 hazard = handler->destructer->transform().position();
  EXPECT_FLOAT_EQ(hazard.x, 0);
  EXPECT_FLOAT_EQ(hazard.y, -50 - 30) << "mirrored below the revival point";

  EXPECT_TRUE(counterRunning()) << "a revive by notes does not stop the counter";
  run.runFor(5);
  EXPECT_FALSE(counterRunning());
  EXPECT_FALSE(endShown()) << "the counter's end only hides the menu of a revived run";
}

TEST_F(ReviveFlowTest, ADeathInTheFirstSecondRevivesAtTheSongsStart) {
  startRun();
  playAt(0.4f);
  run.run(1);
  kill();
  ASSERT_LT(player->timeOfDeath, 0.0f);
  run.runFor(1.2);
  LevelMenuHandler::playerReviveEvent.invoke();
  EXPECT_EQ(music->time(), 0.0f);
  EXPECT_EQ(References::currentSongTime, 0.0f);
}

TEST_F(ReviveFlowTest, ASecondDeathGoesToTheEndScreenWithTheMusicPlaying) {
  startAndDie();
  run.runFor(1.5);
  LevelMenuHandler::playerReviveEvent.invoke();
  run.runFor(1);

  kill();
  run.runFor(0.45);
  EXPECT_FALSE(endShown());
  run.runFor(0.1);
  EXPECT_TRUE(endShown());
  EXPECT_FALSE(active(handler->reviveMenu)) << "no second revive";
  EXPECT_TRUE(music->isPlaying());

  // The song runs out behind the end screen and starts again.
  playAt(kSongSeconds - 0.05f);
  run.run(1);
  music->stop();
  run.run(2);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(ReviveFlowTest, ARevivePastTheEndScreenIsIgnored) {
  startAndDie();
  run.runFor(6.3);
  ASSERT_TRUE(endShown());
  LevelMenuHandler::playerReviveEvent.invoke();
  EXPECT_FALSE(handler->gameRevived);
  EXPECT_FLOAT_EQ(music->volume(), References::inMenuVolume * 0.6f);
  EXPECT_TRUE(active(handler->endGameMenu));
}

TEST_F(ReviveFlowTest, AReviveWhilePausedLeavesTheHazardAndTheBodyToTheResume) {
  startAndDie();
  run.runFor(1.5);
  handler->PauseGame();
  LevelMenuHandler::playerReviveEvent.invoke();
  EXPECT_TRUE(handler->gameRevived);
  EXPECT_FALSE(active(handler->destructer));
  EXPECT_FALSE(player->body->simulated());

  handler->ResumeGame();
  EXPECT_TRUE(active(handler->destructer));
  EXPECT_TRUE(player->body->simulated());
}

// A death in the song's last seconds: behind the revive menu the song plays
// to its end, and the source stops and rewinds to 0.
TEST_F(ReviveFlowTest, AReviveAfterTheSongRanOutPlaysOnFromTheRevivePointAndStillFinishes) {
  startRun();
  playAt(kSongSeconds - 4.5f);
  run.run(1);
  kill();
  run.runFor(1.5);
  ASSERT_TRUE(counterRunning());
  music->setTime(kSongSeconds - 0.05f);
  run.run(1);
  music->stop();
  run.run(1);

  LevelMenuHandler::playerReviveEvent.invoke();
  run.run(2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->time(), kSongSeconds - 5.5f) << "from the revive point, not replayed from 0";
  EXPECT_FLOAT_EQ(References::currentSongTime, music->time());
  EXPECT_FLOAT_EQ(music->volume(), References::inGameVolume);

  music->setTime(kSongSeconds - 3.9f);  // where the output has taken it
  run.run(1);
  EXPECT_TRUE(endShown());
  EXPECT_TRUE(handler->successfulFinish);
  EXPECT_EQ(handler->summary->prog, 100);
}

// Losing the focus pauses wherever the run is; the resume gives back only
// what that place had running.
TEST_F(ReviveFlowTest, APauseOnTheReviveMenuOrTheEndScreenResumesToWhereItWas) {
  const struct {
    const char* name;
    bool died;
    double wait;  // seconds after the death, or after the song's last 4 s began
    bool endScreen;
    bool dead;
  } cases[] = {
      {"revive menu", true, 1.5, false, true},
      {"end screen after a death", true, 6.3, true, true},
      {"end screen after the song", false, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.died) {
      startAndDie();
    } else {
      startRun();
      playAt(kSongSeconds - 3.5f);
    }
    run.runFor(c.wait);
    ASSERT_EQ(endShown(), c.endScreen);
    ASSERT_EQ(player->isDead, c.dead);

    input.injectFocus(false);
    run.run(1);
    EXPECT_TRUE(handler->isPaused);
    EXPECT_TRUE(active(handler->pauseMenu));
    EXPECT_FALSE(active(handler->destructer));
    EXPECT_FALSE(music->isPlaying());

    input.injectFocus(true);
    handler->ResumeGame();
    run.run(5);
    EXPECT_EQ(player->body->simulated(), !c.dead) << "a dead body stays out of the physics";
    EXPECT_FALSE(active(handler->destructer)) << "no chase without a live, controlled character";
    EXPECT_TRUE(music->isPlaying());
  }
  // The revive gives both back.
  startAndDie();
  run.runFor(1.5);
  handler->PauseGame();
  handler->ResumeGame();
  LevelMenuHandler::playerReviveEvent.invoke();
  EXPECT_TRUE(player->body->simulated());
  EXPECT_TRUE(active(handler->destructer));
}

TEST_F(ReviveFlowTest, MusicThatTheDeathSequenceWouldPlayWaitsForTheResume) {
  for (const bool secondDeath : {false, true}) {
    SCOPED_TRACE(secondDeath ? "second death: the end screen" : "first death: the revive menu");
    startAndDie();
    if (secondDeath) {
      run.runFor(1.5);
      LevelMenuHandler::playerReviveEvent.invoke();
      run.runFor(1);
      kill();
    }
    run.run(2);
    handler->PauseGame();
    run.runFor(0.6);
    EXPECT_TRUE(active(secondDeath ? handler->endGameMenu : handler->reviveMenu));
    EXPECT_FALSE(music->isPlaying()) << "silent under the pause panel";
    handler->ResumeGame();
    EXPECT_TRUE(music->isPlaying());
  }
}

// The character is left to the physics after the song: whatever kills it
// there, the end screen stays as it was and the music plays on.
TEST_F(ReviveFlowTest, ADeathBehindTheEndScreenChangesNothing) {
  startRun();
  handler->gems = 4;
  playAt(kSongSeconds - 3.5f);
  run.run(1);
  ASSERT_TRUE(endShown());
  const int score = handler->summary->OVERALL_SCORE;
  kill();  // which pauses the music
  EXPECT_TRUE(music->isPlaying());
  run.runFor(7);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(active(handler->reviveMenu));
  EXPECT_TRUE(endShown());
  EXPECT_TRUE(handler->successfulFinish);
  EXPECT_EQ(handler->summary->OVERALL_SCORE, score);
  EXPECT_EQ(textOf(handler->endGameScore), std::to_string(score));
}

TEST_F(ReviveFlowTest, NotesPayForOneRevive) {
  startAndDie();
  giveNotes(45);
  run.runFor(1.5);
  handler->CallRevive(false);
  EXPECT_TRUE(handler->gameRevived);
  EXPECT_EQ(notesInProfile(), 15);
  handler->CallRevive(false);  // a second press
  EXPECT_EQ(notesInProfile(), 15);
}

TEST_F(ReviveFlowTest, TooFewNotesLeaveTheCounterToEndTheRun) {
  startAndDie();
  giveNotes(29);
  run.runFor(1.5);
  handler->CallRevive(false);
  EXPECT_FALSE(handler->gameRevived);
  EXPECT_EQ(notesInProfile(), 29);
  EXPECT_EQ(textOf(popupText), "Insufficient notes!") << "the wallet says why";
  EXPECT_TRUE(counterRunning());
  run.runFor(5);
  EXPECT_TRUE(endShown());
}

TEST_F(ReviveFlowTest, AWatchedVideoRevives) {
  startAndDie({.ads = videos(platform::OfflineAdMode::Serve)});
  run.runFor(1.5);
  handler->CallRevive(true);
  EXPECT_FALSE(counterRunning()) << "the video stops the counter";
  run.run(1);
  EXPECT_TRUE(ads->isShowing());
  run.runFor(2.1);
  EXPECT_FALSE(ads->isShowing());
  EXPECT_TRUE(handler->gameRevived);
  run.runFor(6);
  EXPECT_FALSE(endShown());
}

// Whatever keeps the video from paying, the choice goes back to a fresh
// counter, which ends the run when nothing else is chosen.
struct UnpaidVideo {
  const char* name;
  platform::OfflineAdMode mode;
  bool skip;
  const char* popup;  // shown to the player, or nullptr
};

// Test listings name the case rather than print its bytes.
void PrintTo(const UnpaidVideo& video, std::ostream* out) { *out << video.name; }

class UnpaidVideoTest : public ReviveFlowTest, public ::testing::WithParamInterface<UnpaidVideo> {};

TEST_P(UnpaidVideoTest, ReturnsToTheCounter) {
  const UnpaidVideo& c = GetParam();
  run_test::LogCapture log;
  startAndDie({.ads = videos(c.mode, 30)});
  run.runFor(1.5);
  handler->CallRevive(true);
  run.run(2);
  if (c.skip) clickSkip();
  if (c.popup) {
    EXPECT_EQ(textOf(popupText), c.popup);
    EXPECT_FLOAT_EQ(popupImage->color().r, 0.5f) << "grey";
  } else {
    EXPECT_EQ(log.countStartingWith("Skipped"), 1);
  }
  EXPECT_TRUE(counterRunning());
  // A counter that was stopped starts again at 5; one that never stopped goes on.
  EXPECT_EQ(textOf(handler->reviveCounter), c.mode == platform::OfflineAdMode::NeverReady ? "4" : "5");
  run.runFor(5.2);
  EXPECT_TRUE(endShown());
  EXPECT_FALSE(handler->gameRevived);
}

INSTANTIATE_TEST_SUITE_P(Videos, UnpaidVideoTest,
                         ::testing::Values(UnpaidVideo{"Skipped", platform::OfflineAdMode::Serve, true, nullptr},
                                           UnpaidVideo{"Failed", platform::OfflineAdMode::AlwaysFail, false, "Ad failed."},
                                           UnpaidVideo{"NoneReady", platform::OfflineAdMode::NeverReady, false,
                                                       "Ad failed."}),
                         [](const ::testing::TestParamInfo<UnpaidVideo>& info) { return std::string(info.param.name); });

TEST_F(ReviveFlowTest, AVideoAskedForBeforeTheCounterKeepsTheRunAlive) {
  startAndDie({.ads = videos(platform::OfflineAdMode::Serve, 8)});
  run.runFor(0.6);  // the menu is up, its counter not yet started
  handler->CallRevive(true);
  run.runFor(7);
  EXPECT_FALSE(counterRunning());
  EXPECT_FALSE(endShown()) << "the counter must not end the run behind the video";
  EXPECT_TRUE(ads->isShowing());
  run.runFor(1.5);
  EXPECT_TRUE(handler->gameRevived);
}

}  // namespace
}  // namespace beatclimb
