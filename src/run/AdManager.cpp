#include "run/AdManager.h"

#include <utility>

#include "platform/ads/RewardedAdService.h"
#include "platform/core/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace beatclimb {

bool AdManager::ShowRewardedVideo(std::function<void()> success, std::function<void()> skipped,
                                  std::function<void()> failed) {
  AdManager* bridge = instance.get();
  if (!bridge) {
    platform::Log::write("run: ads: no rewarded-video bridge in this scene; the request is dropped");
    return false;
  }
  // A request that cannot be shown changes nothing: were it to take the
  // callbacks, the outcome of a video already showing would be dropped and
  // a reward the player watched for would not be paid.
  platform::RewardedAdService* service = platform::RewardedAdService::of(bridge->engine());
  if (!service || !service->isReady(rewardedID)) {
    platform::Log::write("run: ads: no rewarded video is ready; the request is refused");
    return false;
  }
  // A shown request replaces the callbacks, and with them the claim of any
  // earlier request on the video still outstanding.
  ++bridge->latestRequest_;
  bridge->adSuccess = std::move(success);
  bridge->adSkipped = std::move(skipped);
  bridge->adFailed = std::move(failed);
  bridge->videosOutstanding_.push_back(bridge->latestRequest_);
  service->show(rewardedID);
  return true;
}

void AdManager::onAdReady(const std::string& /*placement*/) {}

void AdManager::onAdError(const std::string& /*message*/) {}

void AdManager::onAdStarted(const std::string& /*placement*/) {}

void AdManager::onAdFinished(const std::string& placement, platform::ShowResult result) {
  if (placement != rewardedID) return;
  if (videosOutstanding_.empty()) {
    platform::Log::write("run: ads: a video report with no video outstanding is dropped");
    return;
  }
  const std::uint64_t request = videosOutstanding_.front();
  videosOutstanding_.pop_front();
  if (request != latestRequest_) return;  // replaced by a newer request

  // Taken out before the call: the outcome is used up, and a callback may
  // ask for the next video, which stores callbacks of its own.
  std::function<void()> success = std::exchange(adSuccess, nullptr);
  std::function<void()> skipped = std::exchange(adSkipped, nullptr);
  std::function<void()> failed = std::exchange(adFailed, nullptr);
  switch (result) {
    case platform::ShowResult::Failed:
      if (failed) failed();
      break;
    case platform::ShowResult::Skipped:
      if (skipped) skipped();
      break;
    case platform::ShowResult::Finished:
      if (success) success();
      break;
  }
}

void AdManager::awake() {
  if (AdManager* live = instance.get(); live && live != this) {
    gameObject().destroy();
    return;
  }
  instance = this;
  world().dontDestroyOnLoad(gameObject());
  platform::RewardedAdService* service = platform::RewardedAdService::of(engine());
  if (!service) {
    platform::Log::write("run: ads: no rewarded-video service; videos will not be offered");
    return;
  }
  service->addListener(*this);
  registered_ = true;
  service->initialise(storeID, testMode);
}

void AdManager::onDestroy() {
  if (registered_) {
    if (platform::RewardedAdService* service = platform::RewardedAdService::of(engine())) service->removeListener(*this);
    registered_ = false;
  }
}

}  // namespace beatclimb
