#pragma once

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace platform {

enum class OperatingSystemFamily { Other, Windows, MacOSX, Linux };

// The family the executable was built for. Nothing decodes by it (the audio
// decoder recognises a file by its contents) and the song search goes by
// kDesktopFamily; the music loader keeps the audio-type hint it implies.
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

// The desktop family (Linux, Windows, macOS and the other desktop systems)
// against the phone: decided by the build target, never by the name of one
// operating system. A desktop build finds its songs by walking music
// folders; a phone build asks the device's music-search plug-in. Android
// is a Linux too, so the family cannot be read from operatingSystemFamily().
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
inline constexpr bool kDesktopFamily = false;
#else
inline constexpr bool kDesktopFamily = true;
#endif

// The processors this process may run on: a taskset or a container's CPU
// limit can leave fewer than the machine has, and more worker threads than
// these only take turns. At least 1.
unsigned usableProcessors();

}  // namespace platform
