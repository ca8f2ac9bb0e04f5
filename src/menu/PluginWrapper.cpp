#include "menu/PluginWrapper.h"

#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "platform/core/SystemInfo.h"

namespace beatclimb {

platform::MusicSearchPlugin& PluginWrapper::getJavaObject() {
  if (!javaObj_) javaObj_ = platform::MusicSearchPlugin::create();
  return *javaObj_;
}

void PluginWrapper::awake() {
  References::songs.clear();
  if constexpr (platform::kDesktopFamily) {
    library_ = std::make_unique<SongLibrary>(sources_);
    library_->start();
    // The demo songs are in the list before any object of the scene starts.
    publishNewSongs();
  } else {
    plugin = platform::HostActivity::current();
    platform::MusicSearchPlugin& searcher = getJavaObject();
    searcher.setActivity(plugin);
    References::songs = searcher.returnMusic(References::minSongLength);
    for (const std::string& song : References::songs) platform::Log::write(song);
  }
}

void PluginWrapper::update() {
  if (library_) publishNewSongs();
}

void PluginWrapper::onDestroy() {
  // The menu is left: a walk still running is of no use to the next scene.
  if (library_) library_->cancel();
}

void PluginWrapper::publishNewSongs() {
  library_->poll();
  for (; published_ < library_->size(); ++published_) {
    References::songs.push_back(library_->path(published_));
    platform::Log::write(References::songs.back());
  }
}

}  // namespace beatclimb
