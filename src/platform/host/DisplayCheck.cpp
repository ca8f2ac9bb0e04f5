/*
 * Tells from environment variables, read through a replaceable lookup, whether a driver or display
 * was named, and from a driver's name whether its windows are visible.
 */
#include "platform/host/DisplayCheck.h"

#include <cstdlib>

namespace platform {

const char* DisplayCheck::processEnvironment(const char* name) { return std::getenv(name); }

namespace {

bool set(const DisplayCheck::Lookup& env, const char* name) {
  const char* value = env(name);
  // Set but empty counts as not set.
  return value && *value;
}

}  // namespace

bool DisplayCheck::driverChosen(const Lookup& env) { return set(env, "SDL_VIDEODRIVER"); }

bool DisplayCheck::showsWindows(std::string_view videoDriver) {
  return !videoDriver.empty() && videoDriver != "offscreen" && videoDriver != "dummy";
}

bool DisplayCheck::displayNamed(const Lookup& env) {
  return driverChosen(env) || set(env, "DISPLAY") || set(env, "WAYLAND_DISPLAY");
}

}  // namespace platform
