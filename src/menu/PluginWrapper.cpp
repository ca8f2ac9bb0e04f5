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
    if (!library_) library_ = std::make_shared<SongLibrary>(sources_);
    if (library_->started()) {
      // A later visit: the songs listed before are there at once, logged
      // when they first joined; what a run changed is read again.
      References::songs = library_->songs();
      published_ = library_->size();
      library_->forgetAll();
    }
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
  // The menu is left: a walk of its own is of no use to the next scene; the
  // session's goes on for the next visit.
  if (library_ && !kept_) library_->cancel();
}

bool PluginWrapper::refresh() { return library_ && library_->rescan(); }

void PluginWrapper::publishNewSongs() {
  library_->poll();
  for (; published_ < library_->size(); ++published_) {
    References::songs.push_back(library_->path(published_));
    platform::Log::write(References::songs.back());
  }
}

}  // namespace beatclimb
