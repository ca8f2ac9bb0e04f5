// The run: display, distance, progress, end of song, pause, tutorial and
// leaving the scene.
#include "run/LevelMenuHandler.h"

#include <gtest/gtest.h>

#include "levelgen/Level.h"
#include "pipeline/References.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/World.h"
#include "run/support/GameSceneFixture.h"

namespace beatclimb {
namespace {

using run_test::GameSceneFixture;

class LevelMenuHandlerTest : public GameSceneFixture {
 protected:
  platform::SceneManager& scenes() { return run.engine().scenes(); }
  int sceneIndex() { return scenes().activeSceneIndex(); }
  // The music object is kept across scene loads, so an animator added for a fade and not removed
  // would still be there in the next run.
  int animatorsOnMusic() const {
    return static_cast<int>(music->gameObject().getComponents<platform::Animator>().size());
  }
};

TEST_F(LevelMenuHandlerTest, StartTakesTheTitleTheLevelAndTheBarLabels) {
  startRun();
  EXPECT_EQ(textOf(handler->songText), "Song");
  EXPECT_EQ(handler->maxDistance, kLevelSize);
  EXPECT_EQ(handler->maxCollectableGems, kLevelGems);
  ASSERT_EQ(handler->sliderScoreTexts.size(), 3u);
  for (const auto& label : handler->sliderScoreTexts) {
    ASSERT_NE(label.get(), nullptr);
    EXPECT_EQ(label->gameObject().name(), "Number") << "the bar's third child";
  }
  EXPECT_FALSE(handler->isPaused) << "no tutorial without a new profile";
}

TEST_F(LevelMenuHandlerTest, DistanceCountsWholeUnitsAndProgressNeverMovesBack) {
  startRun();
  player->transform().setPosition({0, 12.9f, 0});
  handler->gems = 3;
  // Half of the 60 s song. The time is written directly, without moving the music.
  References::currentSongTime = 30;
  run.run(1);
  EXPECT_EQ(textOf(handler->scoreText), "12");
  EXPECT_EQ(textOf(handler->gemsText), "3");
  EXPECT_FLOAT_EQ(handler->levelProgression->value(), 0.5f);

  // A revive puts the character lower and rewinds the song.
  player->transform().setPosition({0, 4, 0});
  References::currentSongTime = 20;
  run.run(1);
  // Height 4 and 20 s would read as 4 units and a third of the song; both displays keep the
  // highest value reached.
  EXPECT_EQ(handler->meters, 12);
  EXPECT_FLOAT_EQ(handler->levelProgression->value(), 0.5f);
  EXPECT_FLOAT_EQ(handler->progressPrev, 0.5f);
}

// Two thresholds are crossed in turn: at 4.5 s before the end the control is already gone but no
// menu shows, and at 3.5 s the end screen opens.
TEST_F(LevelMenuHandlerTest, TheLastSecondsTakeControlAwayThenShowTheEndScreen) {
  startRun();
  playAt(kSongSeconds - 4.5f);
  run.run(1);
  EXPECT_FALSE(player->canBeControlled);
  EXPECT_FALSE(active(handler->destructer)) << "the chase ends with the control";
  EXPECT_FALSE(active(handler->endGameMenu));
  // Resuming normally switches the destructer back on. Here it must stay off, while the
  // character's physics does come back.
  handler->PauseGame();
  handler->ResumeGame();
  EXPECT_FALSE(active(handler->destructer));
  EXPECT_TRUE(player->body->simulated());

  playAt(kSongSeconds - 3.5f);
  run.run(1);
  EXPECT_TRUE(handler->successfulFinish);
  EXPECT_TRUE(active(handler->endGameMenu));
  ASSERT_TRUE(handler->summary.has_value());
  EXPECT_EQ(handler->summary->prog, 100);
}

// The source rewinds itself to 0 and stops when its clip runs out, as stop() does.
TEST_F(LevelMenuHandlerTest, ASongThatRunsOutNearItsEndPlaysAgainUnlessPaused) {
  // A stopped source reads 0, so its own position cannot tell whether the song had reached its
  // end. The run controller has to go by the time it last saw: 3.9 s before the end counts as
  // finished, 4.5 s does not. A paused song is silent too and must not be taken for one that ran
  // out.
  const struct {
    float lastHeard;  // seconds before the end
    bool paused;
    bool replays;
  } cases[] = {
      {0.05f, false, true},
      {3.9f, false, true},
      {4.5f, false, false},  // stopped before the last 4 s: not the song's end
      {0.05f, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastHeard << " s before the end, paused " << c.paused);
    startRun();
    playAt(kSongSeconds - c.lastHeard);
    // Lets the run controller see this position before the source stops and loses it.
    run.run(1);
    if (c.paused) {
      handler->PauseGame();
    } else {
      music->stop();
    }
    run.run(2);
    EXPECT_EQ(music->isPlaying(), c.replays);
    if (c.replays) {
      EXPECT_EQ(music->time(), 0.0f);
      EXPECT_FLOAT_EQ(music->volume(), References::inMenuVolume * 0.6f);
    }
  }
}

TEST_F(LevelMenuHandlerTest, PauseStopsTheRunAndResumeGivesItBack) {
  startRun();
  playAt(10);
  run.run(1);
  handler->PauseGame();
  EXPECT_TRUE(handler->isPaused);
  EXPECT_TRUE(active(handler->pauseMenu));
  EXPECT_FALSE(handler->pauseButton->interactable());
  // Both are needed: with the component disabled but the body still simulated, the character would
  // go on falling during the pause.
  EXPECT_FALSE(player->enabled());
  EXPECT_FALSE(player->body->simulated());
  EXPECT_FALSE(active(handler->destructer));
  EXPECT_FALSE(music->isPlaying());

  handler->ResumeGame();
  EXPECT_FALSE(handler->isPaused);
  EXPECT_FALSE(active(handler->pauseMenu));
  EXPECT_TRUE(handler->pauseButton->interactable());
  EXPECT_TRUE(player->enabled());
  EXPECT_TRUE(player->body->simulated());
  EXPECT_TRUE(active(handler->destructer));
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(LevelMenuHandlerTest, LosingFocusPausesAndRegainingItDoesNot) {
  startRun();
  playAt(10);
  input.injectFocus(false);
  // The injected focus change reaches the run controller in the next frame.
  run.run(1);
  EXPECT_TRUE(handler->isPaused);
  input.injectFocus(true);
  run.run(1);
  EXPECT_TRUE(handler->isPaused);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(LevelMenuHandlerTest, TheFirstGameAfterANewProfileShowsTheTutorialOnce) {
  startRun({.firstTimePlay = true});
  EXPECT_TRUE(handler->isPaused);
  EXPECT_TRUE(active(handler->TutorialMenu));
  // Cleared as soon as the tutorial is shown, not when it is closed, so a later game scene finds
  // nothing to show.
  EXPECT_FALSE(References::firstTimePlay);
  handler->TutorialButton->click();
  EXPECT_FALSE(handler->isPaused);

  handler->RetryGame();
  // Past the 3 s fade, after which the loading screen is active; the game scene is then loaded by
  // hand.
  run.runFor(3.1);
  scenes().loadScene(2);
  run.run(2);
  EXPECT_FALSE(handler->isPaused) << "a second game scene shows no tutorial";
  EXPECT_FALSE(active(handler->TutorialMenu));
}

// Takes away the character, the destructer, the progress bar and the Level, then goes through
// pause, revive and the end screen. Each of these steps has to check its references before using
// them.
TEST_F(LevelMenuHandlerTest, DestroyedSceneObjectsReadAsAbsent) {
  startRun();
  player->gameObject().destroy();
  handler->destructer->destroy();
  handler->scoreSliders[1]->gameObject().destroy();
  music->gameObject().getComponent<Level>()->destroy();
  // One frame for the destructions to take effect before the calls below.
  run.run(1);
  handler->PauseGame();
  handler->ResumeGame();
  handler->CallRevive(false);
  LevelMenuHandler::playerReviveEvent.invoke();
  playAt(kSongSeconds - 3.5f);
  run.run(1);
  handler->showEndGameMenu();
  run.runFor(6);
  EXPECT_TRUE(active(handler->endGameMenu));
  // The bar that was destroyed is the one for the progress, yet its 5 * 100 still reaches the
  // total and the chain runs on to its end.
  EXPECT_EQ(textOf(handler->endGameScore), "500") << "no distance, no gems, the song finished";
}

TEST_F(LevelMenuHandlerTest, RetryRemovesTheLevelAndReturnsThroughTheLoadingScreen) {
  startRun();
  // The event is static and outlives the scene, so a listener left behind would call into a
  // destroyed run controller.
  const std::size_t reviveListeners = LevelMenuHandler::playerReviveEvent.size();
  handler->RetryGame();
  handler->RetryGame();   // a second request while the fade runs
  handler->BackToMenu();  // and another way out
  EXPECT_EQ(animatorsOnMusic(), 1) << "one fade-out animator";
  ASSERT_GE(fader->fader.size(), 2u);
  EXPECT_EQ(fader->fader[1].get(), music->gameObject().getComponent<platform::Animator>());
  EXPECT_TRUE(fired(screenFade, "Fade"));
  EXPECT_FALSE(handler->songText->gameObject().activeSelf());

  // On a retry the Level goes at once, while going back to the menu keeps it until the scene
  // changes.
  run.run(1);
  EXPECT_EQ(music->gameObject().getComponent<Level>(), nullptr);
  // The run controller goes on for the fade's 3 s with the Level gone.
  run.runFor(2.8);
  // 2.82 s after the request the fade is still running; the next check, at 3.12 s, is past its 3
  // s.
  EXPECT_EQ(sceneIndex(), 2);
  run.runFor(0.3);
  EXPECT_EQ(sceneIndex(), 1);
  EXPECT_NE(platform::GameObject::find("MusicPlayer"), nullptr) << "kept across the load";
  EXPECT_EQ(animatorsOnMusic(), 0) << "no fade-out animator left behind";
  EXPECT_EQ(LevelMenuHandler::playerReviveEvent.size(), reviveListeners - 1)
      << "the destroyed run controller's revive listener is gone";
}

// The counterpart of the retry: the Level stays on the music object during the fade, and the way
// leads straight to scene 0. Level and fade-out animator must both be gone by then, since the
// object itself is kept.
TEST_F(LevelMenuHandlerTest, BackToMenuRemovesTheLevelWhenTheSceneChanges) {
  startRun();
  handler->BackToMenu();
  run.run(1);
  EXPECT_NE(music->gameObject().getComponent<Level>(), nullptr) << "kept while the fade runs";
  run.runFor(3.1);
  EXPECT_EQ(sceneIndex(), 0);
  EXPECT_EQ(music->gameObject().getComponent<Level>(), nullptr);
  EXPECT_EQ(animatorsOnMusic(), 0);
}

}  // namespace
}  // namespace beatclimb
