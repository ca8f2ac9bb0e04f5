#pragma once

namespace platform {

enum class OperatingSystemFamily { Other, Windows, MacOSX, Linux };

// The family the executable was built for; the game picks its audio decoding
// and song search by it. Android is a Linux kernel (its compilers define
// __linux__ too) but a phone, not a desktop: it is tested first.
constexpr OperatingSystemFamily operatingSystemFamily() {
#if defined(_WIN32)
  return OperatingSystemFamily::Windows;
#elif defined(__APPLE__)
  return OperatingSystemFamily::MacOSX;
#elif defined(__ANDROID__)
  return OperatingSystemFamily::Other;
#elif defined(__linux__)
  return OperatingSystemFamily::Linux;
#else
  return OperatingSystemFamily::Other;
#endif
}

// Windows, macOS and Linux are the desktop family (mouse, keyboard, a
// resizable window, songs found in folders); everything else is a phone.
constexpr bool isDesktopFamily(OperatingSystemFamily family) { return family != OperatingSystemFamily::Other; }

// Whether this build targets the desktop family: decided by the build
// target, never by asking for one operating system by name.
inline constexpr bool kDesktopFamily = isDesktopFamily(operatingSystemFamily());

// The processors this process may run on: a taskset or a container's CPU
// limit can leave fewer than the machine has, and more worker threads than
// these only take turns. At least 1.
//
// The environment variable kProcessorsVariable, a whole number, lowers it
// further: a process that is one of several working side by side (the
// analysis of a library, a song per process) sizes its thread pools to its
// share of the machine instead of the whole, without being tied to
// particular processors.
inline constexpr const char* kProcessorsVariable = "BEATCLIMB_PROCESSORS";
unsigned usableProcessors();

}  // namespace platform
