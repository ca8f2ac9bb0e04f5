/*
 * Binds the music-search seam to its desktop plug-in: create() picks the class, and returnMusic
 * gives an empty list whatever length is asked for.
 */
#include "platform/services/DesktopMusicSearchPlugin.h"

#include "platform/core/Log.h"

namespace platform {

HostActivity HostActivity::current() { return {}; }

std::unique_ptr<MusicSearchPlugin> MusicSearchPlugin::create() { return std::make_unique<DesktopMusicSearchPlugin>(); }

std::vector<std::string> DesktopMusicSearchPlugin::returnMusic(float /*minLengthSeconds*/) {
  // The flag belongs to the object, so another plug-in from create() would log again.
  if (!reported_) {
    reported_ = true;
    Log::write(std::string("services: ") + kJavaClassName + ": no music-search plug-in on this platform");
  }
  return {};
}

}  // namespace platform
