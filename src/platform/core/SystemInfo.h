#pragma once

namespace platform {

enum class OperatingSystemFamily { Other, Windows, MacOSX, Linux };

// The family the executable was built for; the game picks its audio decoding
// and song search by it.
constexpr OperatingSystemFamily operatingSystemFamily() {
#if defined(_WIN32)
  return OperatingSystemFamily::Windows;
#elif defined(__APPLE__)
  return OperatingSystemFamily::MacOSX;
#elif defined(__linux__)
  return OperatingSystemFamily::Linux;
#else
  return OperatingSystemFamily::Other;
#endif
}

// The processors this process may run on: a taskset or a container's CPU
// limit can leave fewer than the machine has, and more worker threads than
// these only take turns. At least 1.
unsigned usableProcessors();

}  // namespace platform
