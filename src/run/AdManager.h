#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/ads/RewardedAdListener.h"
#include "platform/ads/ShowResult.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

// The one bridge between the game and the rewarded-video service: it
// initialises the service once, survives scene loads, and turns the report
// of a video into one of the three callbacks of the latest request. A second
// bridge in a later scene destroys itself, so the service has one listener.
//
// Each request gets at most one outcome. Reports are matched to the videos
// asked for, in order; the report of a video whose request was replaced by a
// newer one is dropped, and so is any report with no video outstanding (a
// repeat, or one that arrives after its request was answered). A reward is
// therefore never paid twice by a stray callback.
class AdManager : public platform::Behaviour, public platform::RewardedAdListener {
 public:
  static inline platform::Handle<AdManager> instance;  // the live bridge
  // The game's id at the ad service: a deployment setting, so it has no
  // value in code; the scene that holds the bridge sets it from its data.
  static inline std::string storeID;
  static inline const std::string rewardedID = "rewardedVideo";
  static inline bool testMode = false;

  // The latest shown request's callbacks; a new shown request replaces them.
  std::function<void()> adSuccess;
  std::function<void()> adSkipped;
  std::function<void()> adFailed;
  std::string rewardType;  // not used

  // Shows a video if one is ready and stores the callbacks for its outcome.
  // Returns whether a video was asked for: false (no bridge, or no video
  // ready) means this request gets no callback, so the caller must not wait
  // for one; such a request stores nothing, and a video already showing
  // still reports to the request that asked for it.
  static bool ShowRewardedVideo(std::function<void()> success, std::function<void()> skipped,
                                std::function<void()> failed);

  void onAdReady(const std::string& placement) override;
  void onAdError(const std::string& message) override;
  void onAdStarted(const std::string& placement) override;
  void onAdFinished(const std::string& placement, platform::ShowResult result) override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  std::uint64_t latestRequest_ = 0;               // numbers the requests
  std::deque<std::uint64_t> videosOutstanding_;   // the request of each video asked for, oldest first
  bool registered_ = false;                       // listening to the service
};

}  // namespace beatclimb
