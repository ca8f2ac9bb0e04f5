#pragma once

#include "platform/services/MusicSearchPlugin.h"

namespace platform {

// The desktop build's plug-in: there is no Java bridge, so it finds nothing
// and says so once in the log. Desktop song discovery walks a folder instead
// (FolderSearch).
class DesktopMusicSearchPlugin final : public MusicSearchPlugin {
 public:
  bool available() const override { return false; }
  void setActivity(HostActivity activity) override { activity_ = activity; }
  std::vector<std::string> returnMusic(float minLengthSeconds) override;

 private:
  HostActivity activity_;
  bool reported_ = false;
};

}  // namespace platform
