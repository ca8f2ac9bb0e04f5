#pragma once

#include <string>

namespace platform {

class Engine;
class RewardedAdListener;

// The rewarded-video ad service the game talks to: exactly what the game
// relies on and nothing more.
//
//   auto* ads = platform::RewardedAdService::of(engine());
//   ads->addListener(*this);            // receives the four callbacks
//   ads->initialise(storeID, false);    // videos become ready some time later
//   if (ads->isReady("rewardedVideo")) ads->show("rewardedVideo");
//   // ... later onAdFinished("rewardedVideo", ShowResult::Finished)
//
// Listeners are not owned: remove one before it dies. Callbacks never run
// inside these calls; they come from the frame loop, on the main thread.
class RewardedAdService {
 public:
  virtual ~RewardedAdService() = default;

  // The ad service among the engine's subsystems, or nullptr.
  static RewardedAdService* of(const Engine& engine);

  // Adding a listener twice keeps one registration.
  virtual void addListener(RewardedAdListener& listener) = 0;
  virtual void removeListener(RewardedAdListener& listener) = 0;
  // gameId: the game's identifier at the ad network (a deployment setting);
  // testMode: test videos only. A second call is ignored.
  virtual void initialise(const std::string& gameId, bool testMode) = 0;
  // True when show(placement) would play a video now.
  virtual bool isReady(const std::string& placement) const = 0;
  // Plays a video; its end is reported through onAdFinished. Showing what is
  // not ready reports an error and a Failed finish rather than silence, so
  // the caller is never left waiting.
  virtual void show(const std::string& placement) = 0;
};

}  // namespace platform
