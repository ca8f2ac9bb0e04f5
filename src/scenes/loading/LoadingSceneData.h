#pragma once

#include "platform/render/Color.h"
#include "platform/runtime/Vector2.h"
#include "scenes/common/SceneServices.h"

// The loading screen (scene 1): the song's title once its level is ready, and
// a progress bar that shows only while a song is being analysed (a cached
// song goes straight through). Canvas units of the 1080 x 1920 reference screen.
namespace beatclimb::loading {

inline constexpr float kCameraDepth = -10;
inline constexpr platform::Color kBackground{0.05f, 0.06f, 0.12f, 1};  // the menu's ground: no flash between them

inline constexpr platform::Vector2 kTitlePosition{0, 160};  // from the centre
inline constexpr platform::Vector2 kTitleSize{1000, 140};
inline constexpr int kTitleFontSize = 72;
inline constexpr platform::Color kTitleColor{1, 1, 1, 1};
// Over the screen fader: the title reads on black while the fader waits to
// open the game.
inline constexpr int kTitleCanvasOrder = services::kFaderCanvasOrder + 1;

inline constexpr platform::Vector2 kBarPosition{0, -120};
inline constexpr platform::Vector2 kBarSize{760, 36};  // thick enough to read at a glance, thin enough to stay calm
inline constexpr platform::Color kBarBack{0.16f, 0.17f, 0.26f, 1};
inline constexpr platform::Color kBarFill{0.30f, 0.90f, 1.00f, 1};
inline constexpr const char* kBarCaption = "Turning the song into a level";
inline constexpr platform::Vector2 kBarCaptionPosition{0, 70};  // above the bar, from its centre
inline constexpr int kBarCaptionFontSize = 40;
inline constexpr platform::Color kBarCaptionColor{0.60f, 0.64f, 0.78f, 1};

}  // namespace beatclimb::loading
