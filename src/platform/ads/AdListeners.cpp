#include "platform/ads/AdListeners.h"

#include <algorithm>

namespace platform {

void AdListeners::add(RewardedAdListener& listener) {
  if (!contains(listener)) listeners_.push_back(&listener);
}

void AdListeners::remove(RewardedAdListener& listener) { std::erase(listeners_, &listener); }

bool AdListeners::contains(const RewardedAdListener& listener) const {
  return std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end();
}

void AdListeners::forEach(const std::function<void(RewardedAdListener&)>& call) const {
  // A copy, because callbacks may change the list; the membership check
  // keeps a listener that was removed (and perhaps destroyed) from being called.
  const std::vector<RewardedAdListener*> snapshot = listeners_;
  for (RewardedAdListener* listener : snapshot) {
    if (contains(*listener)) call(*listener);
  }
}

}  // namespace platform
