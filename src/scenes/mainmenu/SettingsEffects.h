#pragma once

#include <vector>

#include "menu/Settings.h"
#include "platform/runtime/Handle.h"

namespace platform {
class Engine;
}

namespace beatclimb {

class MenuHandler;
class StarsVisualizer;
class VisualizerGroup;

namespace mainmenu {

// What the menu's background is made of, for the calm setting to quieten.
struct CalmTargets {
  std::vector<platform::Handle<VisualizerGroup>> bars;
  platform::Handle<StarsVisualizer> stars;
  platform::ObjectRef veil;
  platform::Handle<MenuHandler> menu;
};

// The music's volumes for the menu and the run, and the music clock's
// audio offset; the shared source plays at the menu's volume at once.
void applyAudioSettings(const Settings& settings);
// The window in or out of full screen (nothing without a window).
void applyWindowSettings(const Settings& settings, platform::Engine& engine);
// Slower, smaller and dimmer bars and stars, no colour flashes and no
// pulse; or everything as the scene made it.
void applyCalmVisuals(bool calm, const CalmTargets& targets);

}  // namespace mainmenu
}  // namespace beatclimb
