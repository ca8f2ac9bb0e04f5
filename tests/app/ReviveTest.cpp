// Deaths and revives as a player meets them: the revive menu's buttons, the
// notes paid, the song rewound, the video stand-in's three outcomes, and the
// second death that ends the run.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "GameRunFixture.h"
#include "pipeline/References.h"
#include "platform/ads/OfflineAdService.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "run/PopupMessenger.h"
#include "storage/FileHandler.h"

namespace game_run_test {
namespace {

using beatclimb::FileHandler;
using beatclimb::References;
using platform::GameObject;

constexpr float kFirstDeathAt = 6;   // song seconds
constexpr float kSecondDeathAt = 9;  // song seconds, after the revive's rewind

class Revive : public GameRun {
 protected:
  // Kills the character as the hazard below does, once the song is at t.
  void dieAt(float t) {
    ASSERT_TRUE(runUntil([&] { return inGameScene() && References::currentSongTime >= t; }));
    deathClock = References::currentSongTime;
    diedAt = now();
    character()->Die(nullptr);
  }
  bool reviveMenuShown() const {
    const GameObject* menu = run() ? run()->reviveMenu.get() : nullptr;
    return menu && menu->activeSelf();
  }
  bool endScreenShown() const { return run() && run()->summary.has_value(); }
  platform::OfflineAdService& ads() { return *session->host().engine().subsystem<platform::OfflineAdService>(); }

  float deathClock = 0;  // the music clock at the death
  double diedAt = 0;     // engine time of the death
};

TEST_F(Revive, NotesReviveOnceRewindingTheSongAndTheSecondDeathEndsTheRun) {
  ASSERT_TRUE(FileHandler::saveUserData(0, 100));  // a player with 100 notes
  play();
  dieAt(kFirstDeathAt);
  ASSERT_TRUE(runUntil([&] { return GameObject::find("ReviveNotes") != nullptr; }));
  click("ReviveNotes");
  ASSERT_FALSE(character()->isDead);
  EXPECT_FALSE(reviveMenuShown());
  EXPECT_EQ(FileHandler::LoadUserData()->noteGems, 70) << "30 notes taken";
  // Rewound to a second before the death, the clock with it.
  EXPECT_NEAR(References::src->time(), deathClock - 1, 0.05f);
  EXPECT_NEAR(References::currentSongTime, References::src->time(), 0.05f);
  EXPECT_TRUE(References::src->isPlaying());
  EXPECT_TRUE(run()->destructer->activeSelf());

  bool menuAgain = false;
  watch = [&] { menuAgain = menuAgain || reviveMenuShown(); };
  dieAt(kSecondDeathAt);
  const double secondDeath = now();
  ASSERT_TRUE(runUntil([&] { return endScreenShown(); }));
  EXPECT_FALSE(menuAgain) << "one revive per run: the second death goes to the end screen";
  EXPECT_NEAR(now() - secondDeath, 0.5, 2 * kFrame);
  EXPECT_TRUE(References::src->isPlaying()) << "the music plays on behind the end screen";

  ASSERT_TRUE(runToEnd());
  const beatclimb::RunSummary s = session->observer().summary();
  EXPECT_EQ(s.deaths, 2);
  EXPECT_EQ(s.revives, 1);
  EXPECT_FALSE(s.completed);
  EXPECT_EQ(s.notesPaid, s.noteGems - 30);
}

TEST_F(Revive, NotesThePlayerDoesNotHaveLeaveTheCounterToEndTheRun) {
  play();  // no profile: no notes
  dieAt(kFirstDeathAt);
  ASSERT_TRUE(runUntil([&] { return GameObject::find("ReviveNotes") != nullptr; }));
  click("ReviveNotes");
  EXPECT_TRUE(character()->isDead);
  const beatclimb::PopupMessenger* messenger = References::messenger.get();
  ASSERT_NE(messenger, nullptr);
  EXPECT_EQ(messenger->text->text(), "Insufficient notes!");
  ASSERT_TRUE(runUntil([&] { return endScreenShown(); }));
  // Half a second to the menu, half a second for it to settle, the 5 s
  // counter, a tenth to the end screen.
  EXPECT_NEAR(now() - diedAt, 0.5 + 0.5 + 5 + 0.1, 0.1);
}

// Esc pauses and resumes a live run, and leaves the menus of a dead one alone.
TEST_F(Revive, EscPausesAndResumesTheRunButNotTheReviveMenu) {
  play();
  ASSERT_TRUE(runUntil([&] { return inGameScene() && References::currentSongTime > 2; }));
  const auto esc = [&] {
    session->host().input().injectKey(platform::Key::Escape, true);
    step();
    session->host().input().injectKey(platform::Key::Escape, false);
    step();
  };
  esc();
  EXPECT_TRUE(run()->isPaused);
  EXPECT_TRUE(run()->pauseMenu->activeSelf());
  EXPECT_FALSE(References::src->isPlaying());
  EXPECT_FALSE(run()->destructer->activeSelf());
  const float pausedAt = References::currentSongTime;
  runFor(1);
  EXPECT_EQ(References::currentSongTime, pausedAt) << "the music clock stands while paused";
  esc();
  EXPECT_FALSE(run()->isPaused);
  EXPECT_FALSE(run()->pauseMenu->activeSelf());
  EXPECT_TRUE(References::src->isPlaying());

  dieAt(References::currentSongTime + 1);
  ASSERT_TRUE(runUntil([&] { return reviveMenuShown(); }));
  esc();
  EXPECT_FALSE(run()->isPaused) << "the revive menu has its own choices";
  EXPECT_TRUE(reviveMenuShown());
}

enum class VideoOutcome { Finished, Skipped, Failed };

struct VideoCase {
  VideoOutcome outcome;
  const char* name;
  friend void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }
};

class ReviveByVideo : public Revive, public ::testing::WithParamInterface<VideoCase> {};

// A finished video revives; a skipped or failed one hands the choice back to
// the counter, which then ends the run: never a menu left waiting.
TEST_P(ReviveByVideo, EndsAsTheVideoDid) {
  const VideoOutcome outcome = GetParam().outcome;
  beatclimb::PlaySessionDef def = smallWindow();
  def.ads.videoSeconds = 1;
  if (outcome == VideoOutcome::Failed) def.ads.mode = platform::OfflineAdMode::AlwaysFail;
  play({}, def);
  dieAt(kFirstDeathAt);
  ASSERT_TRUE(runUntil([&] { return GameObject::find("ReviveVideo") != nullptr; }));
  click("ReviveVideo");

  if (outcome == VideoOutcome::Finished) {
    ASSERT_TRUE(runUntil([&] { return !character()->isDead; }, 120));
    EXPECT_FALSE(reviveMenuShown());
    EXPECT_NEAR(References::src->time(), deathClock - 1, 0.05f);
    EXPECT_EQ(session->observer().summary().revives, 1);
    return;
  }
  if (outcome == VideoOutcome::Skipped) {
    ASSERT_TRUE(runUntil([&] { return ads().isShowing(); }, 30));
    const platform::ScreenRect skip = *ads().skipButtonRect();
    const platform::Vector2 centre{skip.x + skip.width / 2, skip.y + skip.height / 2};
    session->host().input().injectMouse(platform::MouseAction::Press, centre);
    step();
    session->host().input().injectMouse(platform::MouseAction::Release, centre);
    step();
    ASSERT_FALSE(ads().isShowing());
  } else {
    ASSERT_TRUE(runUntil([&] { return References::messenger && References::messenger->text->text() == "Ad failed."; }, 30));
  }
  const double backAt = now();
  EXPECT_TRUE(reviveMenuShown()) << "the revive menu is still there to choose from";
  ASSERT_TRUE(runUntil([&] { return endScreenShown(); }));
  EXPECT_NEAR(now() - backAt, 5 + 0.1, 0.3) << "the counter, started again, ends the run";
  EXPECT_TRUE(character()->isDead);
  EXPECT_EQ(session->observer().summary().revives, 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ReviveByVideo,
                         ::testing::Values(VideoCase{VideoOutcome::Finished, "Finished"},
                                           VideoCase{VideoOutcome::Skipped, "Skipped"},
                                           VideoCase{VideoOutcome::Failed, "Failed"}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_run_test
