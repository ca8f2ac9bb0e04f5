#pragma once

#include <functional>
#include <vector>

namespace platform {

class RewardedAdListener;

// The registered listeners of an ad service, called in the order they were
// added. A callback may add or remove listeners (itself included): one
// removed during a dispatch is not called afterwards, one added first hears
// the next report. Not owned.
class AdListeners {
 public:
  void add(RewardedAdListener& listener);
  void remove(RewardedAdListener& listener);
  bool contains(const RewardedAdListener& listener) const;
  std::size_t size() const { return listeners_.size(); }

  void forEach(const std::function<void(RewardedAdListener&)>& call) const;

 private:
  std::vector<RewardedAdListener*> listeners_;
};

}  // namespace platform
