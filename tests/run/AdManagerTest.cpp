#include "run/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdListeners.h"
#include "platform/ads/RewardedAdListener.h"
#include "platform/ads/RewardedAdService.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Subsystem.h"
#include "run/support/GameSceneFixture.h"

namespace beatclimb {
namespace {

// A service that is ready when told and reports only when the test says, so
// late, repeated and foreign reports can be sent at will.
class ScriptedAdService final : public platform::Subsystem, public platform::RewardedAdService {
 public:
  void addListener(platform::RewardedAdListener& l) override { listeners.add(l); }
  void removeListener(platform::RewardedAdListener& l) override { listeners.remove(l); }
  void initialise(const std::string& gameId, bool testMode) override {
    initialised.push_back(gameId + (testMode ? " test" : ""));
  }
  // Even when ready is true, a query for another placement gets false, so an accepted request also
  // shows that the bridge asked under this name.
  bool isReady(const std::string& placement) const override { return ready && placement == "rewardedVideo"; }
  void show(const std::string& placement) override { shows.push_back(placement); }

  // Does not look at shows, so a test can send more outcomes than there were videos, or one for a
  // placement that was not requested.
  void report(const std::string& placement, platform::ShowResult result) {
    listeners.forEach([&](platform::RewardedAdListener& l) { l.onAdFinished(placement, result); });
  }

  platform::AdListeners listeners;
  std::vector<std::string> initialised;
  std::vector<std::string> shows;
  bool ready = true;
};

class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    // Set before the scene loads, because the bridge passes this value to the service when it
    // starts.
    AdManager::storeID = "store-1234";
    const auto scene = [](platform::Scene& s) { s.createObject("Ads").addComponent<AdManager>(); };
    run.registerScene(0, scene);
    run.registerScene(1, scene);
    run.loadScene(0);
  }

  // A request whose callbacks write their name and the request's tag into calls.
  bool request(const std::string& tag) {
    // The tag is captured by value: the callbacks run long after this call has returned. The
    // result is the bridge's own answer, false when it refused.
    return AdManager::ShowRewardedVideo([this, tag] { calls.push_back("success " + tag); },
                                        [this, tag] { calls.push_back("skipped " + tag); },
                                        [this, tag] { calls.push_back("failed " + tag); });
  }

  // Declared first and so destroyed last, after the engine below has taken its scene down.
  run_test::ScopedRunGlobals globals;
  platform::HeadlessRunner run{0.02};
  // As a member it exists before the constructor body runs, so the service is in place when scene
  // 0 brings up the bridge.
  ScriptedAdService& service = run.engine().addSubsystem<ScriptedAdService>();
  std::vector<std::string> calls;
};

TEST_F(AdManagerTest, OneBridgeInitialisesTheServiceOnceAndOutlivesSceneLoads) {
  AdManager* first = AdManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(service.initialised, std::vector<std::string>{"store-1234"}) << "the setting, not test mode";
  EXPECT_EQ(service.listeners.size(), 1u);

  run.engine().scenes().loadScene(1);  // its own bridge object comes along
  run.run(2);
  EXPECT_EQ(AdManager::instance.get(), first);
  EXPECT_EQ(service.listeners.size(), 1u) << "the newcomer destroyed itself before registering";
  EXPECT_EQ(service.initialised.size(), 1u);
  EXPECT_EQ(platform::GameObject::find("Ads"), &first->gameObject());
}

TEST_F(AdManagerTest, EachResultRunsItsOwnCallback) {
  const struct {
    platform::ShowResult result;
    const char* call;
  } cases[] = {
      {platform::ShowResult::Finished, "success a"},
      {platform::ShowResult::Skipped, "skipped a"},
      {platform::ShowResult::Failed, "failed a"},
  };
  for (const auto& c : cases) {
    calls.clear();
    ASSERT_TRUE(request("a"));
    service.report("rewardedVideo", c.result);
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
  }
  EXPECT_EQ(service.shows.size(), 3u);
}

// A report carries a placement but no request, so the bridge has to count: two shows are open, and
// the first report belongs to the replaced one.
TEST_F(AdManagerTest, TwoRequestsRunOnlyTheSecondsCallbacksOnce) {
  ASSERT_TRUE(request("first"));
  ASSERT_TRUE(request("second"));
  service.report("rewardedVideo", platform::ShowResult::Finished);  // the first video: its request was replaced
  EXPECT_TRUE(calls.empty());
  service.report("rewardedVideo", platform::ShowResult::Finished);
  EXPECT_EQ(calls, std::vector<std::string>{"success second"});
}

TEST_F(AdManagerTest, StrayReportsAreDropped) {
  ASSERT_TRUE(request("a"));
  service.report("interstitial", platform::ShowResult::Finished);
  EXPECT_TRUE(calls.empty()) << "another placement runs nothing";

  service.report("rewardedVideo", platform::ShowResult::Finished);
  service.report("rewardedVideo", platform::ShowResult::Finished);  // repeated
  service.report("rewardedVideo", platform::ShowResult::Failed);    // late
  EXPECT_EQ(calls, std::vector<std::string>{"success a"}) << "one outcome per request: the reward is paid once";
}

TEST_F(AdManagerTest, ARefusedRequestGetsNoCallbackAndLeavesTheVideoShowingToItsOwn) {
  ASSERT_TRUE(request("shown"));
  service.ready = false;  // the one screen is taken
  // The refused request must not overwrite the callbacks kept for "shown", or the report below
  // would run "success unavailable".
  EXPECT_FALSE(request("unavailable"));
  EXPECT_EQ(service.shows.size(), 1u);
  service.report("rewardedVideo", platform::ShowResult::Finished);
  EXPECT_EQ(calls, std::vector<std::string>{"success shown"}) << "the watched video still pays";

  AdManager::instance->gameObject().destroy();
  run.run(1);
  // Ready again, so that the refusal below can come only from the absent bridge.
  service.ready = true;
  EXPECT_FALSE(request("no bridge"));
  EXPECT_EQ(service.listeners.size(), 0u) << "the bridge unregistered when destroyed";
}

}  // namespace
}  // namespace beatclimb
