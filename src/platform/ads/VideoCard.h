#pragma once

#include <functional>
#include <optional>

#include "platform/render/ScreenRect.h"
#include "platform/runtime/Handle.h"

namespace platform {

class Slider;
class World;

// The offline stand-in's "video": a full-screen dark card over everything
// else, with the label "Rewarded video", a progress bar and a "Skip" button
// in the top-right corner. It is an ordinary screen-space canvas with the
// highest sorting order, so its opaque backdrop catches every press and the
// game's own buttons stay untouched while it shows.
//
// The card's objects are kept across scene loads (a video outlives a scene
// change the game might start behind it) and are destroyed with the card.
class VideoCard {
 public:
  static constexpr int kSortingOrder = 32000;  // above any canvas of the game
  static constexpr const char* kObjectName = "RewardedVideoCard";

  VideoCard(World& world, std::function<void()> onSkip);
  ~VideoCard();
  VideoCard(const VideoCard&) = delete;
  VideoCard& operator=(const VideoCard&) = delete;

  // 0 at the start of the video, 1 at its end.
  void setProgress(float fraction);
  float progress() const;
  // Where the Skip button is on the screen; nullopt once the card's objects
  // are gone.
  std::optional<ScreenRect> skipButtonRect() const;

 private:
  ObjectRef root_;
  ObjectRef skip_;
  Handle<Slider> bar_;
};

}  // namespace platform
