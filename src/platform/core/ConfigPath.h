#pragma once

#include <string>

namespace platform {

// The folder of the game's own settings, kept apart from the save files:
// $XDG_CONFIG_HOME/beatclimb, else ~/.config/beatclimb, unless overridden
// (tests use a temporary one). No trailing separator.
class ConfigPath {
 public:
  static std::string configPath();
  static void setConfigPath(std::string path);
  static void resetToDefault();
};

}  // namespace platform
