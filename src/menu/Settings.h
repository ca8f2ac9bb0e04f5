#pragma once

namespace beatclimb {

// The player's own settings, kept in a small file of the game's own
// (SettingsFile), never in the save files: those belong to the game's
// records and their layout is fixed.
struct Settings {
  // A factor on the music volumes the game chooses for the menu and the run
  // (References::inMenuVolume, inGameVolume): 1 plays them as they are.
  float musicVolume = 1;
  bool fullScreen = false;
  // For players sensitive to motion: no flashing, slower and dimmer bars and
  // stars.
  bool calmVisuals = false;
  // How long after the music is mixed the player hears it (the sound
  // device's and the speakers' delay), in milliseconds: the music clock runs
  // this much behind the playback position so that what is seen lands on
  // what is heard. Measured by the calibration screen.
  int audioOffsetMs = 0;

  static constexpr float kMinVolume = 0;
  static constexpr float kMaxVolume = 1;
  // Milliseconds. A wireless headset's delay reaches about 300 ms; a tap
  // that comes before the click it answers gives a little below 0.
  static constexpr int kMinAudioOffsetMs = -200;
  static constexpr int kMaxAudioOffsetMs = 500;

  // The same settings with every value inside its range.
  Settings clamped() const;
  float audioOffsetSeconds() const { return static_cast<float>(audioOffsetMs) / 1000.0f; }

  bool operator==(const Settings&) const = default;

  // The settings in force in this process: read from the file at start-up,
  // changed by the settings page.
  static Settings& current();
};

}  // namespace beatclimb
