#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdListeners.h"
#include "platform/ads/OfflineAdSettings.h"
#include "platform/ads/RewardedAdService.h"
#include "platform/ads/ShowResult.h"
#include "platform/render/ScreenRect.h"
#include "platform/runtime/Subsystem.h"

namespace platform {

class VideoCard;

// A rewarded-video service that needs no network: it becomes ready
// readyDelaySeconds after initialise and "plays" a video as a full-screen
// card (VideoCard) for videoSeconds, then reports Finished; the card's Skip
// button reports Skipped. Settings make it never ready or fail every show.
//
// Add it to the engine after the UI, so that the card (a canvas) is laid out
// and routed like any other:
//   engine.addSubsystem<platform::OfflineAdService>(engine, settings);
//
// Everything it reports runs from the frame loop: the ready, start and end
// of a video from its input hook (first in the frame, on the engine's clock),
// a skip from the UI's click routing. A show() request is answered in the
// next frame.
class OfflineAdService final : public Subsystem, public RewardedAdService {
 public:
  explicit OfflineAdService(Engine& engine, OfflineAdSettings settings = {});
  ~OfflineAdService() override;

  const OfflineAdSettings& settings() const { return settings_; }

  void addListener(RewardedAdListener& listener) override { listeners_.add(listener); }
  void removeListener(RewardedAdListener& listener) override { listeners_.remove(listener); }
  void initialise(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement) override;

  bool initialised() const { return state_ != State::Uninitialised; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  bool isShowing() const { return state_ == State::Showing; }
  // The card's progress bar, 0..1; 0 when no video shows.
  float progress() const;
  // Where the card's Skip button is on the screen, while a video shows.
  std::optional<ScreenRect> skipButtonRect() const;

  void input(Engine& engine) override;

 private:
  enum class State { Uninitialised, Preparing, Ready, Showing };

  bool serves(const std::string& placement) const;
  void announceReady();
  void start(const std::string& placement, double now);
  void fail(const std::string& placement, const std::string& message);
  void finish(ShowResult result);

  Engine* engine_;
  OfflineAdSettings settings_;
  AdListeners listeners_;
  State state_ = State::Uninitialised;
  std::string gameId_;
  bool testMode_ = false;
  double readyAt_ = 0;  // engine seconds
  std::deque<std::string> requests_;  // shows asked for since the last frame
  std::string showing_;               // placement of the video on screen
  double startedAt_ = 0;              // engine seconds
  std::unique_ptr<VideoCard> card_;
};

}  // namespace platform
