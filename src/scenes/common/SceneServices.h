#pragma once

#include "platform/render/Color.h"
#include "platform/ui/AnimatedProperty.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace beatclimb {

class Fader;
class PopupMessenger;

// The pieces every scene of the game has: the screen fader every scene
// change goes through, and the popup messenger that reports to the player.
// Each comes on a canvas of its own, above the scene's own screens.
namespace services {

inline constexpr int kPopupCanvasOrder = 50;   // over every screen of a scene
inline constexpr int kFaderCanvasOrder = 100;  // over everything, popups included: black is black
inline constexpr platform::Color kFadeColor{0, 0, 0, 1};

// The popup panel: a rounded strip near the top of the screen, in the colour
// of the message (green, red, amber, grey), with dark text on it.
inline constexpr float kPopupWidth = 960;   // canvas units
inline constexpr float kPopupHeight = 150;
inline constexpr float kPopupFromTop = 260;  // below the run's display at the top
inline constexpr int kPopupFontSize = 44;
inline constexpr platform::Color kPopupTextColor{0.06f, 0.06f, 0.10f, 1};

// A full-screen black image driven by the standard screen fader animator,
// and the Fader behaviour with that animator as its first one. With
// fadeInOnStart the scene comes up from black (the scene before it faded
// out to black), else it starts clear.
Fader& addScreenFader(platform::Scene& scene, bool fadeInOnStart);

// The scene's popup messenger, which registers itself as the global one
// when it starts, and shows the profile store's notices.
PopupMessenger& addPopupMessenger(platform::Scene& scene);

// The volume of the AudioSource on the animated object (the music player's
// shared source), for the music fade-outs; nothing on an object without one.
platform::AnimatedProperty musicVolume();

}  // namespace services
}  // namespace beatclimb
