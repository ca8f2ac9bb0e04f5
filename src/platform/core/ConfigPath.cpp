/*
 * Works out the settings folder afresh on each call, from a process-wide override if one is set
 * and otherwise from the environment.
 */
#include "platform/core/ConfigPath.h"

#include <cstdlib>
#include <optional>

namespace platform {
namespace {

std::optional<std::string> g_override;

// Stops at one character so that the root survives: "/a//" becomes "/a", but "/" stays.
std::string stripTrailingSeparators(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string defaultPath() {
  // XDG's base directory rules ignore a relative XDG_CONFIG_HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    return stripTrailingSeparators(xdg) + "/beatclimb";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return stripTrailingSeparators(home) + "/.config/beatclimb";
  }
  // With HOME unset or empty too, this relative name depends on the working directory.
  return ".beatclimb-config";
}

}  // namespace

std::string ConfigPath::configPath() { return g_override ? *g_override : defaultPath(); }

void ConfigPath::setConfigPath(std::string path) { g_override = stripTrailingSeparators(std::move(path)); }

void ConfigPath::resetToDefault() { g_override.reset(); }

}  // namespace platform
