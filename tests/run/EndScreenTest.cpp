// The end screen: the score, the best score of the song, the payout, the
// count-up chain and the double-gems offer.
#include <gtest/gtest.h>

#include "economy/Transactor.h"
#include "pipeline/References.h"
#include "platform/ads/OfflineAdSettings.h"
#include "run/LevelMenuHandler.h"
#include "run/support/GameSceneFixture.h"
#include "storage/FileHandler.h"
#include "storage/UserData.h"

namespace beatclimb {
namespace {

// Carries whole runs to their end and compares what the screen shows with what is stored, for the
// song's best score and for the profile.
class EndScreenTest : public run_test::GameSceneFixture {
 protected:
  // A run that climbed 120.5 and took 7 gems and 2 note gems.
  void startClimbed(run_test::RunOptions options = {}) {
    startRun(options);
    // Placed only once the run has started; the frame at the end lets the run controller read the
    // height, which counts as 120 whole units.
    player->transform().setPosition({0, 120.5f, 0});
    handler->gems = 7;
    handler->noteGems = 2;
    run.run(1);
  }
  void finishSong() {
    // Inside the song's last 4 s, where the run controller opens the end screen by itself on the
    // next frame.
    playAt(kSongSeconds - 3.5f);
    run.run(1);
  }
  int storedBest() const {
    const auto record = FileHandler::LoadLevelScore();
    // -1 keeps a missing record apart from a stored score of 0.
    return record ? record->distance : -1;
  }
};

TEST_F(EndScreenTest, AFinishedSongCountsUpToDistancePlusTwiceTheGemsPlusFiveTimesTheProgress) {
  startClimbed();
  finishSong();
  ASSERT_TRUE(handler->summary.has_value());
  EXPECT_EQ(handler->summary->prog, 100);
  EXPECT_EQ(handler->summary->gems, 7);
  EXPECT_EQ(handler->summary->OVERALL_SCORE, 634);  // 120 + 14 + 500
  EXPECT_EQ(storedBest(), 634);
  EXPECT_TRUE(active(handler->inputBlocker)) << "until the count-up is over";

  // 1 s, 120 of 300 (0.8 s), 0.1 s, 100 of 100 (2 s), 0.1 s, 7 of 10 (1.4 s)
  run.runFor(5.3);
  // The stages add up to 5.4 s, so this check at 5.3 s and the next at 5.5 s lie on either side of
  // the end.
  EXPECT_TRUE(active(handler->inputBlocker));
  run.runFor(0.2);
  EXPECT_FALSE(active(handler->inputBlocker));
  EXPECT_EQ(textOf(handler->endGameScore), "634");
  EXPECT_EQ(textOf(handler->sliderScoreTexts[0]), "120");
  EXPECT_EQ(textOf(handler->sliderScoreTexts[1]), "100 %");
  EXPECT_EQ(textOf(handler->sliderScoreTexts[2]), "7");
  EXPECT_FLOAT_EQ(handler->scoreSliders[0]->value(), 0.4f);
  EXPECT_FLOAT_EQ(handler->scoreSliders[2]->value(), 0.7f);
  EXPECT_TRUE(fired(handler->endGameAnimator, "Highscore")) << "the first score of a song is a new best";
}

TEST_F(EndScreenTest, ATapCompletesTheStageItFallsInAndTheNextCountsAtItsOwnSpeed) {
  startClimbed();
  handler->gems = 0;  // the total ends with the progress bar
  finishSong();
  run.runFor(1.2);  // the distance bar counts from 1 s to 1.8 s
  ASSERT_NE(textOf(handler->sliderScoreTexts[0]), "120");
  tapMouse();
  run.run(2);
  EXPECT_EQ(textOf(handler->sliderScoreTexts[0]), "120");
  EXPECT_EQ(textOf(handler->endGameScore), "120");

  // The progress bar: 0.1 s, then 2 s for its 100 %.
  run.runFor(1);
  // About 0.9 s of the bar's 2 s have passed, so it stands near 0.45. A tap that was still pending
  // would have filled it at once.
  EXPECT_GT(handler->scoreSliders[1]->value(), 0.2f);
  EXPECT_LT(handler->scoreSliders[1]->value(), 0.8f);
  run.runFor(1.2);
  EXPECT_EQ(textOf(handler->sliderScoreTexts[1]), "100 %");
  EXPECT_EQ(textOf(handler->endGameScore), "620");
}

// A level with many gems: one gem is under one step of its bar.
TEST_F(EndScreenTest, TheTotalShownIsTheScoreSavedAlsoForAValueUnderOneStep) {
  startClimbed();
  // Set after the start, which takes this maximum from the level. One gem of 900 adds 2 to the
  // total: 120 + 2 + 500 = 622. A count-up that dropped the part-step would stop at 620 and differ
  // from the saved score.
  handler->maxCollectableGems = 900;
  handler->gems = 1;
  finishSong();
  run.runFor(6);
  EXPECT_EQ(handler->summary->OVERALL_SCORE, 622);
  EXPECT_EQ(textOf(handler->endGameScore), "622");
  EXPECT_EQ(textOf(handler->sliderScoreTexts[2]), "1");
  EXPECT_EQ(storedBest(), 622);
}

TEST_F(EndScreenTest, AnUnfinishedRunScoresItsHighestProgressAndQuietsTheMusic) {
  startClimbed();
  playAt(0.374f * kSongSeconds);
  run.run(1);
  // 10 s of the 60 s song is about 17 %, so a score taken from the current position would fall
  // well short of the 37 % reached before.
  playAt(10);  // a revive rewound the song since
  run.run(1);
  handler->showEndGameMenu();
  EXPECT_EQ(handler->summary->prog, 37);
  EXPECT_EQ(handler->summary->OVERALL_SCORE, 120 + 14 + 5 * 37);
  EXPECT_FALSE(player->canBeControlled);
  EXPECT_FLOAT_EQ(music->volume(), References::inMenuVolume * 0.6f);
  EXPECT_TRUE(music->isPlaying());
}

// Once the score is saved, the stored best is at least as high as the score, so a comparison made
// then could not find a new best. The summary therefore holds the earlier record, empty if there
// was none. A tie at 634 is not a new best, and a better 700 stays in place.
TEST_F(EndScreenTest, TheNewBestComparesWithTheRecordReadBeforeTheSave) {
  const struct {
    int stored;  // -1: no record
    bool highscore;
    int after;
  } cases[] = {{-1, true, 634}, {600, true, 634}, {634, false, 634}, {700, false, 700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // A new data folder for each case, as the score saved by one would otherwise be the next one's
    // record.
    testing_support::ScopedDataPath fresh;
    startClimbed();
    if (c.stored >= 0) {
      ASSERT_TRUE(FileHandler::saveLevelScore(c.stored));
    }
    finishSong();
    EXPECT_EQ(handler->summary->data.has_value(), c.stored >= 0);
    run.runFor(6);
    EXPECT_EQ(fired(handler->endGameAnimator, "Highscore"), c.highscore);
    EXPECT_EQ(storedBest(), c.after);
  }
}

// The runs differ only in their gems, and equal runs draw alike. One in three of 60 is 20, so the
// bounds of 10 and 30 leave wide room for an uneven draw.
TEST_F(EndScreenTest, TheVideoOfferComesOnAboutOneEndScreenInThreeAndTheSameForTheSameRun) {
  const auto offered = [this](int gems) {
    startRun();
    handler->gems = gems;
    finishSong();
    return handler->EndGameAdButton->gameObject().activeSelf();
  };
  int shown = 0;
  for (int gems = 0; gems < 60; ++gems) shown += offered(gems) ? 1 : 0;
  EXPECT_GE(shown, 10);
  EXPECT_LE(shown, 30);
  for (int gems : {3, 4, 5}) EXPECT_EQ(offered(gems), offered(gems)) << "a replayed run draws the same";
}

TEST_F(EndScreenTest, TheRunsGemsAndNoteGemsArePaidIntoTheProfileOnce) {
  ASSERT_TRUE(FileHandler::saveUserData(UserData(10, 5)));
  startClimbed();
  finishSong();
  // A second payout would show as 24 gems and 9 note gems.
  finishSong();  // the end screen is shown once
  run.runFor(6);
  const auto profile = FileHandler::LoadUserData();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->gems, 17);
  EXPECT_EQ(profile->noteGems, 7);
}

TEST_F(EndScreenTest, AWatchedVideoPaysTheGemsAgainOnce) {
  platform::OfflineAdSettings videos;
  // Ready at once and 2 s long, so the waits below can be timed against the video.
  videos.readyDelaySeconds = 0;
  videos.videoSeconds = 2;
  startClimbed({.ads = videos});
  finishSong();
  // The draw may have hidden the offer for this run, so it is shown by hand.
  handler->EndGameAdButton->gameObject().setActive(true);
  ASSERT_EQ(Transactor::GetBalanceOfGems(), 7) << "the run's payout";

  handler->DoubleIncomeOnAdWatch();
  run.runFor(1);
  ASSERT_TRUE(ads->isShowing());
  handler->DoubleIncomeOnAdWatch();  // a second press while it shows
  EXPECT_EQ(textOf(popupText), "") << "the video being watched has not failed";
  // 2.2 s after the first press, just past the video's end.
  run.runFor(1.2);
  EXPECT_EQ(Transactor::GetBalanceOfGems(), 14);
  EXPECT_EQ(textOf(popupText), "Gems doubled!");
  EXPECT_FLOAT_EQ(popupImage->color().g, 1.0f);
  EXPECT_FALSE(handler->EndGameAdButton->gameObject().activeSelf());

  handler->DoubleIncomeOnAdWatch();
  // Long enough for another 2 s video to play through, so a second reward would show in the
  // balance.
  run.runFor(2.2);
  EXPECT_FALSE(ads->isShowing());
  EXPECT_EQ(Transactor::GetBalanceOfGems(), 14);
}

}  // namespace
}  // namespace beatclimb
