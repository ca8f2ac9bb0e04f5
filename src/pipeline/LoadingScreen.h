#pragma once

#include <memory>
#include <string>

#include "analysis/AudioPreprocessing.h"
#include "levelgen/Level.h"
#include "levelgen/LevelGen.h"
#include "platform/core/ListenerList.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "storage/LevelData.h"

namespace beatclimb {

class Fader;

// Drives the loading scene: loads the chosen song into the shared audio
// source without playing it, takes the song's cached level when its version
// is this build's, and otherwise analyses the song with a progress bar,
// generates a fresh level and caches it. Either way it puts the level on the
// music player object, shows the song's title, fades out and opens the game
// scene.
//
// The analysis is a member rather than a base: a behaviour and a routine
// owner of its own cannot both be the base of one object. Its routines
// belong to that member and so end with this behaviour's object.
class LoadingScreen : public platform::Behaviour {
 public:
  static constexpr int kGameScene = 2;

  // Scene data.
  platform::ObjectRef sliderObject;  // the progress bar's object; hidden until an analysis starts
  platform::Handle<Fader> fader;
  platform::Handle<platform::Text> text;  // the song's title, once the level is ready

  platform::Handle<platform::Slider> slider;  // taken from sliderObject at start
  std::unique_ptr<LevelGen> generator;         // the generator of a fresh analysis
  std::unique_ptr<LevelData> data;             // the usable cached level read at decision time, or none
  float version = -1;                          // the cached level's stored version, -1 without one

  // The analysis, its progress (preprocessing.PROGRESS) and its finished list.
  AudioPreprocessing preprocessing;

  LoadingScreen();
  ~LoadingScreen() override;

  // The song this visit loads (empty before the start, or with no song chosen).
  const std::string& songPath() const { return path_; }

  void ProcessLevel();  // the cache decision, once the song is loaded
  void generateLevel();
  void setLevel(Level& level);
  void loadGame();

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  static constexpr int kMenuScene = 0;

  // Ends the visit without a level: a red popup says why and the fader goes
  // back to the main menu. Nothing is left waiting for a call that never comes.
  void fail(const std::string& reason);
  bool cacheIsUsable() const;
  void detachFromLoader();

  std::string path_;  // the song this visit loads
  bool decided_ = false;   // ProcessLevel ran (once per visit)
  bool built_ = false;     // generateLevel ran
  bool cacheSaved_ = true;  // false: this visit's analysis could not be cached
  bool failed_ = false;
  platform::ListenerId musicLoadedListener_ = 0;
  platform::ListenerId musicFailedListener_ = 0;
  platform::ListenerId generateListener_ = 0;
  platform::ListenerId peerListener_ = 0;
  platform::ListenerId analysisFailedListener_ = 0;
};

}  // namespace beatclimb
