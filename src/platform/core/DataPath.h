#pragma once

#include <string>

namespace platform {

// The persistent data directory, where every save file lives.
// $XDG_DATA_HOME/beatclimb, else ~/.local/share/beatclimb, unless overridden
// (--data DIR, and every test uses a temporary one). No trailing separator:
// callers append literals that start with "/".
class DataPath {
 public:
  static std::string persistentDataPath();
  static void setPersistentDataPath(std::string path);
  static void resetToDefault();
};

}  // namespace platform
