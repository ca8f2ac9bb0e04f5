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
// A session keeps its library across the menu's visits (kept): the walk is
// done once, a later visit lists every song at once (with their rows' facts
// read again, since a run may have changed them) and the walk, when the
// menu was left before it ended, goes on meanwhile. The player can ask for
// another walk (refresh) for songs added since. Without a kept library the
// menu walks the folders on every visit and stops the walk when it leaves.
//
// Every entry is logged once, as it joins the list.
class PluginWrapper : public platform::Behaviour {
 public:
  // The desktop build's folders and demo songs; the executable sets them
  // from its command line before the menu scene is built.
  static inline SongLibrarySources desktopSources;

  explicit PluginWrapper(SongLibrarySources sources = desktopSources, std::shared_ptr<SongLibrary> kept = nullptr)
      : sources_(std::move(sources)), library_(std::move(kept)), kept_(library_ != nullptr) {}
  // A copy from a template carries the sources and a kept library, not a
  // walk of its own.
  PluginWrapper(const PluginWrapper& other)
      : platform::Behaviour(other), sources_(other.sources_), library_(other.kept_ ? other.library_ : nullptr),
        kept_(other.kept_) {}

  // The phone's plug-in instance, made on the first call and kept.
  platform::MusicSearchPlugin& getJavaObject();

  // The desktop build's library (rows, whether the walk is complete); null
  // on the phone and before the object was created.
  SongLibrary* library() { return library_.get(); }
  // Walks the folders again for songs added since; false while a walk is
  // under way (or on the phone, whose list is the plug-in's).
  bool refresh();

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
  std::shared_ptr<SongLibrary> library_;
  bool kept_ = false;          // the session's library, which outlives the scene
  std::size_t published_ = 0;  // library songs already in References::songs
};

}  // namespace beatclimb
