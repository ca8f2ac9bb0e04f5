#pragma once

#include <functional>

#include "menu/Settings.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace beatclimb {

// The settings page of the main menu: music volume, full screen, calm
// visuals and the audio offset (typed in steps, or measured by the
// calibration screen). Every change is kept at once: Settings::current(),
// the settings file, and what the change does now (apply, set by the scene:
// the music's volume, the window, the visuals, the music clock).
class SettingsMenu : public platform::Behaviour {
 public:
  static constexpr float kVolumeStep = 0.1f;  // a tenth of the full volume per press
  static constexpr int kOffsetStepMs = 5;     // milliseconds per press: finer than a frame

  // Scene data.
  platform::ObjectRef panel;  // the page, shown by Open
  platform::Handle<platform::Slider> volumeBar;
  platform::Handle<platform::Text> volumeText;
  platform::Handle<platform::Text> fullScreenText;
  platform::Handle<platform::Text> calmText;
  platform::Handle<platform::Text> offsetText;
  std::function<void(const Settings&)> apply;
  // Whether the window is full screen now: F11 changes it outside this page,
  // and the setting follows.
  std::function<bool()> fullScreenNow;

  void Open();
  void Close();
  void changeVolume(int steps);
  void toggleFullScreen();
  void toggleCalm();
  void changeOffset(int steps);
  void setOffset(int milliseconds);

  // Keeps, saves and applies the settings, and shows them.
  void commit(const Settings& settings);
  void refresh();

 protected:
  void start() override;
  void update() override;
};

}  // namespace beatclimb
