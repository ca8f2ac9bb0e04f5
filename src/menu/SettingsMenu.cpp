/*
 * Runs the settings page: each button copies the current settings, changes one value and passes
 * the copy to commit. commit is the one way in for changes; it updates the shared settings, writes
 * the file, calls apply and redraws the page, in that order. A scene handle that is not set is
 * skipped.
 */
#include "menu/SettingsMenu.h"

#include <cmath>
#include <string>

#include "economy/Transactor.h"
#include "menu/SettingsFile.h"
#include "pipeline/References.h"
#include "platform/runtime/GameObject.h"
#include "run/PopupMessenger.h"

namespace beatclimb {
namespace {

const char* onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

void SettingsMenu::start() { refresh(); }

void SettingsMenu::update() {
  // F11 (or the window manager) took the window in or out of full screen.
  if (fullScreenNow && fullScreenNow() != Settings::current().fullScreen) {
    // commit brings the setting in line with the window, so the comparison is equal again on the
    // next frame and the file is not written over and over.
    Settings s = Settings::current();
    s.fullScreen = !s.fullScreen;
    commit(s);
  }
}

void SettingsMenu::Open() {
  refresh();
  if (platform::GameObject* p = panel.get()) p->setActive(true);
}

void SettingsMenu::Close() {
  if (platform::GameObject* p = panel.get()) p->setActive(false);
}

void SettingsMenu::changeVolume(int steps) {
  Settings s = Settings::current();
  // In whole tenths, so that ten presses down always reach silence exactly.
  const float tenths = std::round(s.musicVolume / kVolumeStep) + static_cast<float>(steps);
  // From 0.42 one step up gives round(4.2) + 1 = 5 tenths, so 0.5. A step past either end is
  // brought back by clamped().
  s.musicVolume = tenths * kVolumeStep;
  commit(s.clamped());
}

void SettingsMenu::toggleFullScreen() {
  Settings s = Settings::current();
  s.fullScreen = !s.fullScreen;
  commit(s);
}

void SettingsMenu::toggleCalm() {
  Settings s = Settings::current();
  s.calmVisuals = !s.calmVisuals;
  commit(s);
}

// Steps from the current offset without rounding to a multiple of 5, so a measured 42 ms goes to
// 47.
void SettingsMenu::changeOffset(int steps) { setOffset(Settings::current().audioOffsetMs + steps * kOffsetStepMs); }

void SettingsMenu::setOffset(int milliseconds) {
  Settings s = Settings::current();
  s.audioOffsetMs = milliseconds;
  commit(s.clamped());
}

void SettingsMenu::commit(const Settings& settings) {
  // Must come first: saving, apply and refresh all read the clamped values from here.
  Settings::current() = settings.clamped();
  std::string error;
  if (!SettingsFile::save(Settings::current(), &error)) {
    // The game goes on with the change; only keeping it failed.
    if (PopupMessenger* messenger = References::messenger.get()) {
      messenger->ShowMessage("Settings could not be saved.", Transactor::kShortageColor);
    }
  }
  if (apply) apply(Settings::current());
  refresh();
}

void SettingsMenu::refresh() {
  const Settings& s = Settings::current();
  if (platform::Slider* bar = volumeBar.get()) bar->setValue(s.musicVolume);
  if (platform::Text* t = volumeText.get()) {
    // Rounds instead of cutting, since the float product can fall just below the whole percent.
    t->setText(std::to_string(static_cast<int>(std::lround(s.musicVolume * 100))) + " %");
  }
  if (platform::Text* t = fullScreenText.get()) t->setText(onOff(s.fullScreen));
  if (platform::Text* t = calmText.get()) t->setText(onOff(s.calmVisuals));
  if (platform::Text* t = offsetText.get()) t->setText(std::to_string(s.audioOffsetMs) + " ms");
}

}  // namespace beatclimb
