#include "platform/ads/OfflineAdService.h"

#include <algorithm>

#include "platform/ads/RewardedAdListener.h"
#include "platform/ads/VideoCard.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"

namespace platform {

OfflineAdService::OfflineAdService(Engine& engine, OfflineAdSettings settings)
    : engine_(&engine), settings_(std::move(settings)) {}

// The engine destroys its world before its subsystems, so the card's objects
// are already gone here and the card only lets go of its handles.
OfflineAdService::~OfflineAdService() = default;

void OfflineAdService::initialise(const std::string& gameId, bool testMode) {
  if (state_ != State::Uninitialised) {
    Log::warning("ads: already initialised; the second initialise is ignored");
    return;
  }
  gameId_ = gameId;
  testMode_ = testMode;
  readyAt_ = engine_->time().frameTime() + settings_.readyDelaySeconds;
  state_ = State::Preparing;
  Log::write("ads: offline service initialised for game '" + gameId + "'" + (testMode ? " (test mode)" : ""));
}

bool OfflineAdService::serves(const std::string& placement) const {
  if (settings_.placements.empty()) return !placement.empty();
  return std::find(settings_.placements.begin(), settings_.placements.end(), placement) !=
         settings_.placements.end();
}

bool OfflineAdService::isReady(const std::string& placement) const {
  // A show already asked for takes the one screen, so nothing else is ready
  // until it is over.
  return state_ == State::Ready && requests_.empty() && serves(placement);
}

void OfflineAdService::show(const std::string& placement) { requests_.push_back(placement); }

float OfflineAdService::progress() const { return card_ ? card_->progress() : 0.0f; }

std::optional<ScreenRect> OfflineAdService::skipButtonRect() const {
  return card_ ? card_->skipButtonRect() : std::nullopt;
}

void OfflineAdService::announceReady() {
  for (const std::string& placement : settings_.placements) {
    listeners_.forEach([&](RewardedAdListener& l) { l.onAdReady(placement); });
  }
}

void OfflineAdService::fail(const std::string& placement, const std::string& message) {
  Log::warning(message);
  listeners_.forEach([&](RewardedAdListener& l) { l.onAdError(message); });
  listeners_.forEach([&](RewardedAdListener& l) { l.onAdFinished(placement, ShowResult::Failed); });
}

void OfflineAdService::start(const std::string& placement, double now) {
  state_ = State::Showing;
  showing_ = placement;
  startedAt_ = now;
  card_ = std::make_unique<VideoCard>(engine_->world(), [this] {
    if (state_ == State::Showing) finish(ShowResult::Skipped);
  });
  listeners_.forEach([&](RewardedAdListener& l) { l.onAdStarted(placement); });
}

void OfflineAdService::finish(ShowResult result) {
  card_.reset();
  state_ = State::Ready;
  const std::string placement = std::move(showing_);
  showing_.clear();
  listeners_.forEach([&](RewardedAdListener& l) { l.onAdFinished(placement, result); });
  // The next video is "loaded" at once; say so, as a network service would.
  if (serves(placement)) listeners_.forEach([&](RewardedAdListener& l) { l.onAdReady(placement); });
}

void OfflineAdService::input(Engine& engine) {
  const double now = engine.time().frameTime();

  if (state_ == State::Preparing && settings_.mode != OfflineAdMode::NeverReady && now >= readyAt_) {
    state_ = State::Ready;
    announceReady();
  }

  // Answer the requests of the last frame in order; the first that can play
  // takes the screen and the rest fail. A callback may ask again: that
  // request waits for the next frame.
  std::deque<std::string> requests = std::move(requests_);
  requests_.clear();
  for (const std::string& placement : requests) {
    if (state_ != State::Ready || !serves(placement)) {
      fail(placement, "ads: placement '" + placement + "' is not ready");
    } else if (settings_.mode == OfflineAdMode::AlwaysFail) {
      fail(placement, "ads: the video for '" + placement + "' could not be played");
    } else {
      start(placement, now);
    }
  }

  if (state_ == State::Showing) {
    const double elapsed = now - startedAt_;
    if (elapsed >= settings_.videoSeconds) {
      finish(ShowResult::Finished);
    } else if (card_) {
      card_->setProgress(settings_.videoSeconds > 0 ? static_cast<float>(elapsed / settings_.videoSeconds) : 1.0f);
    }
  }
}

}  // namespace platform
