#pragma once

#include <functional>
#include <string_view>

namespace platform {

// Whether a windowed run has a display to open its window on. Asked before
// SDL's video starts: without a display SDL probes every driver it knows and
// they print errors of their own, none of which tells the user what to do.
class DisplayCheck {
 public:
  // Reads one environment variable; nullptr when it is not set.
  using Lookup = std::function<const char*(const char*)>;

  // True when SDL_VIDEODRIVER names a driver (whoever set it chose where the
  // window goes) or DISPLAY or WAYLAND_DISPLAY names a display.
  static bool displayNamed(const Lookup& env = processEnvironment);
  // True when SDL_VIDEODRIVER is set: then even an invisible driver was chosen.
  static bool driverChosen(const Lookup& env = processEnvironment);
  static const char* processEnvironment(const char* name);

  // False for SDL's offscreen and dummy drivers, which SDL falls back to,
  // silently, when no real driver starts (a DISPLAY with no server behind it).
  static bool showsWindows(std::string_view videoDriver);

  // What a windowed run without a display says, after "beatclimb: ".
  static constexpr const char* kNoDisplay = "no display: run with --headless, or set DISPLAY";
};

}  // namespace platform
