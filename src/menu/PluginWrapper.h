#pragma once

#include <memory>
#include <string>

#include "menu/SongLibrary.h"
#include "platform/runtime/Behaviour.h"
#include "platform/services/MusicSearchPlugin.h"

namespace beatclimb {

// Fills References::songs, the song list the menu and the music loader
// index, when its object is created in the menu scene.
//
// A desktop build (platform::kDesktopFamily) searches music folders for the
// formats the loader decodes (searchm's walk), never asking the phone's
// plug-in. The walk runs on a worker thread (SongLibrary) and the list
// fills in frame by frame: the demo songs are there from the start, the
// rest are appended as they are found, so an index into the list never
// changes. A phone build asks the music-search plug-in and has the whole
// list at once.
//
// Every entry is logged once, as it joins the list.
class PluginWrapper : public platform::Behaviour {
 public:
  // The desktop build's folders and demo songs; the executable sets them
  // from its command line before the menu scene is built.
  static inline SongLibrarySources desktopSources;

  explicit PluginWrapper(SongLibrarySources sources = desktopSources) : sources_(std::move(sources)) {}
  // A copy from a template carries the sources, not a walk in progress.
  PluginWrapper(const PluginWrapper& other) : platform::Behaviour(other), sources_(other.sources_) {}

  // The phone's plug-in instance, made on the first call and kept.
  platform::MusicSearchPlugin& getJavaObject();

  // The desktop build's library (rows, whether the walk is complete); null
  // on the phone and before the object was created.
  SongLibrary* library() { return library_.get(); }

  // The current activity, as handed to the plug-in.
  platform::HostActivity plugin;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void publishNewSongs();

  SongLibrarySources sources_;
  std::unique_ptr<platform::MusicSearchPlugin> javaObj_;
  std::unique_ptr<SongLibrary> library_;
  std::size_t published_ = 0;  // library songs already in References::songs
};

}  // namespace beatclimb
