/*
 * Carries the settings into the running menu: volumes and clock offset, window mode, and the calm
 * look of the background. The three functions are independent of one another. Calm values are
 * worked out from the scene's constants rather than the current fields, so repeated calls do not
 * shrink anything further and switching calm off restores the start values.
 */
#include "scenes/mainmenu/SettingsEffects.h"

#include "menu/MenuHandler.h"
#include "pipeline/References.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "storage/FileHandler.h"
#include "visuals/StarsVisualizer.h"
#include "visuals/VisualizerGroup.h"
#include "world/MusicClock.h"

namespace beatclimb::mainmenu {

void applyAudioSettings(const Settings& settings) {
  // Clamped first, so both volumes and the offset come from values in range. A musicVolume of 0.5
  // halves both base volumes.
  const Settings s = settings.clamped();
  References::inMenuVolume = kBaseMenuVolume * s.musicVolume;
  References::inGameVolume = kBaseGameVolume * s.musicVolume;
  MusicClock::audioOffset = s.audioOffsetSeconds();
  if (platform::AudioSource* source = References::src) source->setVolume(References::inMenuVolume);
}

void applyWindowSettings(const Settings& settings, platform::Engine& engine) {
  platform::Renderer* renderer = engine.subsystem<platform::Renderer>();
  if (!renderer || !renderer->window().isOpen()) return;
  // Switches only on a difference, so applying other settings does not disturb the window.
  if (renderer->window().isFullscreen() != settings.fullScreen) renderer->window().setFullscreen(settings.fullScreen);
}

void applyCalmVisuals(bool calm, const CalmTargets& targets) {
  const float motion = calm ? kCalmSpeed : 1.0f;
  const float size = calm ? kCalmSize : 1.0f;
  if (StarsVisualizer* stars = targets.stars.get()) {
    stars->MovementSpeed = kStarSpeed * motion;
    // Calm stops the spin altogether, while the drift above only slows.
    stars->torqueSpeed = calm ? 0.0f : kStarTorque;
    stars->sizeMultiplier = kStarSizeMultiplier * size;
    stars->maxSize = kStarMaxSize * size;
    stars->minSize = kStarMinSize * size;
  }
  // Without the fade the bars keep the theme's two colours: no flashes.
  const auto profile = FileHandler::LoadUserData();
  for (const auto& handle : targets.bars) {
    VisualizerGroup* group = handle.get();
    if (!group) continue;
    group->HeightMultiplier = kBarsHeightMultiplier * (calm ? kCalmHeight : 1.0f);
    const bool fade = group->main && !calm;
    // When the fade changes, either way, the row goes back to the profile's two theme colours
    // before the flag is set. Without a profile the colours stay, but the flag still follows.
    if (group->ColorFade != fade && profile) {
      group->SwitchColor(FileHandler::FloatToColor(profile->themeColor_1), FileHandler::FloatToColor(profile->themeColor_2));
    }
    group->ColorFade = fade;
  }
  if (platform::GameObject* veil = targets.veil.get()) veil->setActive(calm);
  if (MenuHandler* menu = targets.menu.get()) menu->colorPulseAmount = calm ? 0.0f : 1.0f;
}

}  // namespace beatclimb::mainmenu
