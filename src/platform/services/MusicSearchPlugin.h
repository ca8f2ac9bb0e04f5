#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The host application's current activity, as the phone's music-search
// plug-in wants it handed over. Opaque and not owned: on the phone it stands
// for the runtime's current Android activity; on the desktop there is none
// and handle is 0.
struct HostActivity {
  std::uintptr_t handle = 0;

  static HostActivity current();
};

// The seam through which song discovery asks the device for its music
// instead of walking folders: on the phone, the Java class named by
// kJavaClassName, reached through the runtime's Java bridge. Call
// setActivity once, then returnMusic.
class MusicSearchPlugin {
 public:
  static constexpr const char* kJavaClassName = "com.holvex.musicplugin.AudioSearcher";

  // The plug-in of this build; never null. On the desktop it is unavailable.
  static std::unique_ptr<MusicSearchPlugin> create();

  virtual ~MusicSearchPlugin() = default;

  // False when this build has no plug-in behind the seam (returnMusic then
  // always gives an empty list).
  virtual bool available() const = 0;
  // Kept for the next returnMusic call.
  virtual void setActivity(HostActivity activity) = 0;
  // Absolute paths of the device's audio files at least minLengthSeconds
  // long, in the plug-in's order; empty, never an error, when there are none.
  virtual std::vector<std::string> returnMusic(float minLengthSeconds) = 0;
};

}  // namespace platform
