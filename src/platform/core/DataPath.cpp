/*
 * Resolves the save directory on each call: the override wins, then the environment, then a
 * relative name.
 */
#include "platform/core/DataPath.h"

#include <cstdlib>
#include <optional>

namespace platform {
namespace {

std::optional<std::string> g_override;

std::string stripTrailingSeparators(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string defaultPath() {
  // An unset, empty or relative value falls through to HOME, where "/home/u/" gives
  // "/home/u/.local/share/beatclimb".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return stripTrailingSeparators(xdg) + "/beatclimb";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return stripTrailingSeparators(home) + "/.local/share/beatclimb";
  }
  return ".beatclimb";
}

}  // namespace

std::string DataPath::persistentDataPath() { return g_override ? *g_override : defaultPath(); }

void DataPath::setPersistentDataPath(std::string path) { g_override = stripTrailingSeparators(std::move(path)); }

// Later calls consult the environment again; directories already returned are unaffected copies.
void DataPath::resetToDefault() { g_override.reset(); }

}  // namespace platform
