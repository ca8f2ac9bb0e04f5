/*
 * Drives the offline rewarded-ad service through its modes on a simulated clock and checks which
 * callbacks a listener gets, in what order and when. The fixture builds an engine with input, UI
 * and the service, and a Recorder turns callbacks into lines of text that the tests compare as
 * whole lists. A test initialises the service, lets frames pass until the placement is ready,
 * calls show() and steps on, since the outcome of a show arrives in a later frame and not inside
 * the call. Clicks go in as injected mouse events, so they take the same way through the UI as a
 * player's.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/OfflineAdService.h"
#include "platform/ads/RewardedAdListener.h"
#include "platform/ads/VideoCard.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace {

using platform::OfflineAdMode;
using platform::OfflineAdService;
using platform::OfflineAdSettings;
using platform::ShowResult;

constexpr const char* kPlacement = "rewardedVideo";

// Has no default case, so a compiler that checks enum switches can point out a new result. The "?"
// is reached only by a value outside the listed ones.
const char* name(ShowResult r) {
  switch (r) {
    case ShowResult::Failed: return "failed";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Finished: return "finished";
  }
  return "?";
}

// Writes every callback as one line, with the engine time it came at.
class Recorder : public platform::RewardedAdListener {
 public:
  // Keeps a reference, so the engine must outlive the recorder.
  explicit Recorder(const platform::Engine& engine) : engine_(engine) {}

  void onAdReady(const std::string& p) override { events.push_back("ready " + p); }
  // The message is dropped, so the expected lists do not depend on its wording.
  void onAdError(const std::string&) override { events.push_back("error"); }
  void onAdStarted(const std::string& p) override {
    events.push_back("started " + p);
    // Frame time, not wall time: the difference between finishedAt and startedAt is a whole number
    // of 0.02 s steps. Both stay at -1 until their callback comes.
    startedAt = engine_.time().frameTime();
  }
  void onAdFinished(const std::string& p, ShowResult r) override {
    events.push_back(std::string(name(r)) + " " + p);
    finishedAt = engine_.time().frameTime();
  }

  std::vector<std::string> events;
  double startedAt = -1;
  double finishedAt = -1;

 private:
  const platform::Engine& engine_;
};

// An engine on 0.02 s frames with input, UI on the reference screen (one
// canvas unit is one pixel) and the offline service.
class OfflineAdServiceTest : public ::testing::Test {
 protected:
  static OfflineAdSettings settingsWith(OfflineAdMode mode) {
    OfflineAdSettings s;
    s.mode = mode;
    // Three seconds are 150 frames of 0.02 s. The waits of 3.1 s in the tests are this length plus
    // a few frames for the start and the end.
    s.videoSeconds = 3;
    s.placements = {kPlacement};
    return s;
  }

  // The mode is a parameter so that the derived fixtures can run the same setup with a service
  // that fails or never gets ready.
  explicit OfflineAdServiceTest(OfflineAdMode mode = OfflineAdMode::Serve)
      : ads(run.engine().addSubsystem<OfflineAdService>(run.engine(), settingsWith(mode))) {
    ui.setScreenSize({1080, 1920});
    run.registerScene(0, [](platform::Scene&) {});
    run.loadScene(0);
    ads.addListener(recorder);
  }

  // Waits past the ready delay, then drops the "ready" line so that a test's expected list begins
  // with its own show(). A failed ASSERT leaves only this helper, not the test that called it.
  void initialiseAndWaitUntilReady() {
    ads.initialise("", true);
    run.runFor(0.6);
    ASSERT_TRUE(ads.isReady(kPlacement));
    recorder.events.clear();
  }

  // Press and release each get their own frame, so the UI sees the button go down and then come
  // up. A click therefore moves the game on by 0.04 s.
  void click(platform::Vector2 at) {
    input.injectMouse(platform::MouseAction::Press, at);
    run.run(1);
    input.injectMouse(platform::MouseAction::Release, at);
    run.run(1);
  }

  // Declaration order is construction order: the engine comes first, then input, then the UI that
  // takes the input, then the service and the recorder. Moving a member up would use another
  // before it exists.
  platform::HeadlessRunner run{0.02};
  platform::InputSystem& input = run.engine().addSubsystem<platform::InputSystem>(run.engine());
  platform::UiSystem& ui = run.engine().addSubsystem<platform::UiSystem>(input);
  OfflineAdService& ads;
  Recorder recorder{run.engine()};
};

TEST_F(OfflineAdServiceTest, IsTheEnginesAdService) {
  EXPECT_EQ(platform::RewardedAdService::of(run.engine()), &ads);
}

TEST_F(OfflineAdServiceTest, BecomesReadyOnlyAfterTheDelay) {
  EXPECT_FALSE(ads.isReady(kPlacement)) << "not before initialise";
  ads.initialise("", false);
  // The two waits bracket the delay: not ready after 0.4 s, ready after 0.6 s.
  run.runFor(0.4);
  EXPECT_FALSE(ads.isReady(kPlacement));
  EXPECT_TRUE(recorder.events.empty());
  run.runFor(0.2);
  EXPECT_TRUE(ads.isReady(kPlacement));
  EXPECT_FALSE(ads.isReady("another")) << "only the configured placements are served";
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"ready rewardedVideo"}));
}

TEST_F(OfflineAdServiceTest, AVideoFinishesAfterTheCardsDuration) {
  initialiseAndWaitUntilReady();
  ads.show(kPlacement);
  // Checked before a frame has run: show() takes the placement at once, although "started" is
  // reported only in the next frame.
  EXPECT_FALSE(ads.isReady(kPlacement)) << "the screen is taken";
  run.run(1);
  ASSERT_TRUE(ads.isShowing());
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"started rewardedVideo"}));
  EXPECT_NE(run.world().find(platform::VideoCard::kObjectName), nullptr);

  run.runFor(1.5);
  // Halfway through: 1.5 s of 3 s. The tolerance of 0.01 is 0.03 s of video, one and a half
  // frames.
  EXPECT_NEAR(ads.progress(), 0.5f, 0.01f);
  run.runFor(2);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"started rewardedVideo", "finished rewardedVideo", "ready rewardedVideo"}));
  // The video may end up to one frame late but never early; the 1e-9 only absorbs rounding in the
  // summed frame times.
  EXPECT_GE(recorder.finishedAt - recorder.startedAt, 3.0 - 1e-9);
  EXPECT_LT(recorder.finishedAt - recorder.startedAt, 3.0 + 0.02) << "reported in the first frame past the end";
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(run.world().find(platform::VideoCard::kObjectName), nullptr) << "the card is gone";
  EXPECT_TRUE(ads.isReady(kPlacement)) << "another video can follow";
}

TEST_F(OfflineAdServiceTest, TheSkipButtonReportsSkipped) {
  initialiseAndWaitUntilReady();
  ads.show(kPlacement);
  run.run(2);
  std::optional<platform::ScreenRect> skip = ads.skipButtonRect();
  ASSERT_TRUE(skip);
  // Half of the 1080 by 1920 screen is (540, 960), and y grows upwards, so larger values on both
  // axes mean the top right.
  EXPECT_GT(skip->x, 540) << "in the top-right corner";
  EXPECT_GT(skip->y, 960);

  click({skip->x + skip->width / 2, skip->y + skip->height / 2});
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"started rewardedVideo", "skipped rewardedVideo", "ready rewardedVideo"}));
  // Longer than the whole video, so a finish still pending after the skip would show up.
  run.runFor(4);
  EXPECT_EQ(recorder.events.size(), 3u) << "no finish after a skip";
}

TEST_F(OfflineAdServiceTest, TheCardBlocksTheGamesButtonsWhileItShows) {
  platform::GameObject& canvas = run.world().createObject("GameCanvas");
  canvas.addComponent<platform::Canvas>();
  platform::GameObject& buttonObject = canvas.createChild("Revive");
  // Centred on the screen, the button covers x 340 to 740 and y 860 to 1060, well around the
  // clicks at (540, 960).
  buttonObject.addComponent<platform::RectTransform>().setSizeDelta({400, 200});
  buttonObject.addComponent<platform::UiImage>();
  int clicks = 0;
  buttonObject.addComponent<platform::Button>().onClick().add([&] { ++clicks; });

  initialiseAndWaitUntilReady();
  ads.show(kPlacement);
  run.run(1);
  click({540, 960});
  EXPECT_EQ(clicks, 0) << "the press landed on the card";

  run.runFor(3.1);
  // The second click says something about the button only once the card is gone, so the test stops
  // here otherwise.
  ASSERT_FALSE(ads.isShowing());
  click({540, 960});
  EXPECT_EQ(clicks, 1) << "the game's button works again";
}

// The run controller pauses the game when the window loses focus; the card
// is drawn inside the game's own window and must never cause that.
TEST_F(OfflineAdServiceTest, ShowingOrClosingTheCardNeverTouchesTheFocus) {
  struct FocusLog : platform::Behaviour {
    std::vector<bool> calls;
    void onApplicationFocus(bool focused) override { calls.push_back(focused); }
  };
  auto& log = run.world().createObject("LevelCanvas").addComponent<FocusLog>();
  initialiseAndWaitUntilReady();
  ads.show(kPlacement);  // played to the end
  run.runFor(3.1);
  ads.show(kPlacement);  // skipped
  run.run(2);
  const std::optional<platform::ScreenRect> skip = ads.skipButtonRect();
  ASSERT_TRUE(skip);
  click({skip->x + skip->width / 2, skip->y + skip->height / 2});
  // Started, finished, ready, then started, skipped, ready. This proves that both ways of closing
  // the card were taken before the empty focus log is trusted.
  ASSERT_EQ(recorder.events.size(), 6u);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_TRUE(run.engine().hasFocus());
}

class AlwaysFailingAdServiceTest : public OfflineAdServiceTest {
 protected:
  AlwaysFailingAdServiceTest() : OfflineAdServiceTest(OfflineAdMode::AlwaysFail) {}
};

TEST_F(AlwaysFailingAdServiceTest, ReportsFailedRightAfterShow) {
  initialiseAndWaitUntilReady();
  ads.show(kPlacement);
  // The failure waits for the next frame, so a caller is not called back while still inside its
  // own show().
  EXPECT_TRUE(recorder.events.empty()) << "nothing is reported inside show";
  run.run(1);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "failed rewardedVideo"}));
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(run.world().find(platform::VideoCard::kObjectName), nullptr);
}

class NeverReadyAdServiceTest : public OfflineAdServiceTest {
 protected:
  NeverReadyAdServiceTest() : OfflineAdServiceTest(OfflineAdMode::NeverReady) {}
};

TEST_F(NeverReadyAdServiceTest, IsNeverReadyAndAnswersAShowWithAFailure) {
  ads.initialise("", false);
  // Far beyond the 0.6 s after which the serving mode is ready.
  run.runFor(10);
  EXPECT_FALSE(ads.isReady(kPlacement));
  EXPECT_TRUE(recorder.events.empty());

  ads.show(kPlacement);  // a caller that did not ask isReady still hears back
  run.run(1);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "failed rewardedVideo"}));
}

TEST_F(OfflineAdServiceTest, RemovedListenersHearNothing) {
  Recorder removed{run.engine()};
  ads.addListener(removed);
  // Removal also matters for lifetime: this recorder is local and dies before the fixture's
  // service.
  ads.removeListener(removed);

  ads.initialise("", false);
  run.runFor(0.6);
  ads.show(kPlacement);
  run.runFor(3.1);
  EXPECT_TRUE(removed.events.empty());
  EXPECT_EQ(recorder.events.size(), 4u) << "ready, started, finished, ready";
}

TEST_F(OfflineAdServiceTest, OnlyTheFirstOfTwoShowsInOneFramePlays) {
  initialiseAndWaitUntilReady();
  ads.show(kPlacement);
  ads.show(kPlacement);
  run.run(1);
  // The second request is answered with a failure of its own and leaves the first video running.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"started rewardedVideo", "error", "failed rewardedVideo"}));
  EXPECT_TRUE(ads.isShowing());
}

TEST_F(OfflineAdServiceTest, ASecondInitialiseIsIgnored) {
  ads.initialise("first", true);
  ads.initialise("second", false);
  EXPECT_EQ(ads.gameId(), "first");
  EXPECT_TRUE(ads.testMode());
}

}  // namespace
