#pragma once

#include <string>

#include "platform/ads/ShowResult.h"

namespace platform {

// What a rewarded-video service reports, on the main thread, from the frame
// loop. Override the callbacks you need.
class RewardedAdListener {
 public:
  virtual ~RewardedAdListener() = default;

  // A video can now be shown for the placement.
  virtual void onAdReady(const std::string& /*placement*/) {}
  // Something went wrong ("ads: ..."); a failed show also reports onAdFinished.
  virtual void onAdError(const std::string& /*message*/) {}
  virtual void onAdStarted(const std::string& /*placement*/) {}
  virtual void onAdFinished(const std::string& /*placement*/, ShowResult /*result*/) {}
};

}  // namespace platform
