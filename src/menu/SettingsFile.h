#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "menu/Settings.h"

namespace beatclimb {

// The settings file: platform::ConfigPath + "/settings.conf", a few lines of
// "name = value" that a player can read and edit while the game is closed:
//
//   # beatclimb settings
//   music_volume = 0.8
//   full_screen = false
//   calm_visuals = true
//   audio_offset_ms = 40
//
// Blank lines and lines starting with '#' are comments; a name this build
// does not know is skipped (a later build's setting); values outside their
// range are brought into it. A file that cannot be read (a line that is not
// "name = value", a value that is not one, not text at all) is kept aside as
// settings.conf.unreadable-<local date and time> and the defaults are used,
// so that the player's file is never silently lost and the game still starts.
class SettingsFile {
 public:
  static constexpr const char* kFileName = "settings.conf";
  static constexpr std::size_t kMaxBytes = 64 * 1024;  // far above the few lines written

  struct Loaded {
    Settings settings;
    // For the player: the file could not be read and what became of it.
    std::optional<std::string> notice;
  };

  static std::string path();
  // Missing: the defaults, nothing written. Unreadable: kept aside, the
  // defaults, and the notice.
  static Loaded load();
  // Writes the whole file (a temporary beside it, then renamed over it), the
  // folder made first when missing. False with the reason in *error.
  static bool save(const Settings& settings, std::string* error);

  static std::string format(const Settings& settings);
  // nullopt, with "line 3: ..." in *error, when the text is not a settings file.
  static std::optional<Settings> parse(std::string_view text, std::string* error);
};

}  // namespace beatclimb
