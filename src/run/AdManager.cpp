#include "run/AdManager.h"

namespace beatclimb {

bool AdManager::ShowRewardedVideo(std::function<void()> /*success*/, std::function<void()> /*skipped*/,
                                  std::function<void()> /*failed*/) {
  // not built yet
  return false;
}

void AdManager::onAdReady(const std::string& /*placement*/) {
  // not built yet
}

void AdManager::onAdError(const std::string& /*message*/) {
  // not built yet
}

void AdManager::onAdStarted(const std::string& /*placement*/) {
  // not built yet
}

void AdManager::onAdFinished(const std::string& /*placement*/, platform::ShowResult /*result*/) {
  // not built yet
}

void AdManager::awake() {
  // not built yet
}

void AdManager::onDestroy() {
  // not built yet
}

}  // namespace beatclimb
