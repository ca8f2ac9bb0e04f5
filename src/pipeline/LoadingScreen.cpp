#include "pipeline/LoadingScreen.h"

#include <string>
#include <utility>

#include "pipeline/LevelSetup.h"
#include "pipeline/MusicHandler.h"
#include "pipeline/References.h"
#include "pipeline/SongPreparation.h"
#include "platform/core/Log.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "run/Fader.h"
#include "run/PopupMessenger.h"
#include "storage/FileHandler.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {
namespace {

constexpr platform::Color kFailureColor{1, 0, 0, 1};

// The music player object: the one that carries the shared audio source, or
// the object of that name when the source is not a component.
platform::GameObject* musicPlayerObject() {
  if (platform::GameObject* carrier = References::srcObject()) return carrier;
  return platform::GameObject::find("MusicPlayer");
}

// What the player reads: the reason without the file's path (the popup
// already names the song) and without the module that found it.
std::string forThePlayer(std::string reason, const std::string& path) {
  if (!path.empty()) {
    const std::string named = path + ": ";
    for (std::size_t at; (at = reason.find(named)) != std::string::npos;) reason.erase(at, named.size());
  }
  for (const char* module : {"audio: ", "analysis: ", "pipeline: ", "storage: "}) {
    if (reason.rfind(module, 0) == 0) reason.erase(0, std::char_traits<char>::length(module));
  }
  return reason;
}

}  // namespace

LoadingScreen::LoadingScreen() : preprocessing(scheduler()) {}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::start() {
  if (platform::Text* title = text.get()) title->gameObject().setActive(false);
  if (platform::GameObject* bar = sliderObject.get()) slider = bar->getComponent<platform::Slider>();

  // The analysis is this object's member, so its lists may call this directly.
  // The finished list's order matters: the level (and its spectrum file) is
  // written before the band levels read that file back.
  generateListener_ = preprocessing.addListener([this] { generateLevel(); });
  analysisFailedListener_ = preprocessing.addFailureListener([this] {
    const std::string& reason = preprocessing.failureReason();
    fail(reason.empty() ? "analysis: the song could not be analysed" : reason);
  });
  platform::Handle<AudioPeer> peer = References::peer;
  if (platform::GameObject* music = musicPlayerObject()) {
    if (AudioPeer* onMusicPlayer = music->getComponent<AudioPeer>()) peer = onMusicPlayer;
  }
  // When the save failed, the spectrum file on disk is not this analysis'
  // (another song's of the same key, say): the band levels take the
  // analysis' own frames rather than read it back.
  peerListener_ = preprocessing.addListener([this, peer] {
    AudioPeer* bands = peer.get();
    if (!bands) return;
    if (cacheSaved_) bands->onMusicLoad();
    else bands->useSpectrum(AudioPreprocessing::scaledFFTSpec);
  });

  // The loader's lists are process-wide and outlive this scene: reach this
  // object through a handle, and listen before the load can finish.
  platform::Handle<LoadingScreen> self(this);
  musicLoadedListener_ = MusicHandler::addListener([self] {
    if (LoadingScreen* screen = self.get()) screen->ProcessLevel();
  });
  musicFailedListener_ = MusicHandler::addFailureListener([self] {
    LoadingScreen* screen = self.get();
    if (!screen || screen->decided_) return;
    const auto& failure = MusicHandler::lastFailure();
    screen->fail(failure ? failure->reason : "audio: the song could not be loaded");
  });

  const auto& songs = References::songs;
  if (References::songIndex < 0 || static_cast<std::size_t>(References::songIndex) >= songs.size()) {
    fail("pipeline: no song was chosen");
    return;
  }
  path_ = songs[static_cast<std::size_t>(References::songIndex)];
  startRoutine(MusicHandler::loadMusic(path_, false, false));
}

void LoadingScreen::update() {
  if (platform::Slider* bar = slider.get()) bar->setValue(preprocessing.PROGRESS);
}

void LoadingScreen::onDestroy() { detachFromLoader(); }

void LoadingScreen::detachFromLoader() {
  if (musicLoadedListener_) MusicHandler::removeListener(std::exchange(musicLoadedListener_, 0));
  if (musicFailedListener_) MusicHandler::removeFailureListener(std::exchange(musicFailedListener_, 0));
  if (generateListener_) preprocessing.removeListener(std::exchange(generateListener_, 0));
  if (peerListener_) preprocessing.removeListener(std::exchange(peerListener_, 0));
  if (analysisFailedListener_) preprocessing.removeFailureListener(std::exchange(analysisFailedListener_, 0));
}

bool LoadingScreen::cacheIsUsable() const { return data && version == References::VERSION; }

void LoadingScreen::ProcessLevel() {
  // Any song load in the process calls this; the visit decides once.
  if (decided_ || failed_) return;
  decided_ = true;

  const platform::AudioSource* source = References::src;
  const platform::AudioClipPtr clip = source ? source->clip() : nullptr;
  if (!clip) {
    fail("pipeline: the loaded song left no clip in the audio source");
    return;
  }

  // Usable means: the level reads, its version is this build's, and the
  // cache's record says it was made, whole, from this very song.
  SongCacheStatus status;
  data = FileHandler::loadUsableLevel(path_, clip.get(), status);
  version = FileHandler::GetLevelVersion(path_);
  if (cacheIsUsable()) {
    generateLevel();
    return;
  }
  platform::Log::write("pipeline: " + path_ + ": analysing: " + status.reason);
  // The same refusal as the headless preparation, so that no song gets a
  // level here that `analyze` would not make.
  if (clip->frequency() < SongPreparation::kMinSampleRate) {
    fail("pipeline: sample rate " + std::to_string(clip->frequency()) + " Hz is below " +
         std::to_string(SongPreparation::kMinSampleRate) + " Hz: no whole spectrum frame per second");
    return;
  }
  if (platform::GameObject* bar = sliderObject.get()) bar->setActive(true);
  preprocessing.StartProcessing();
}

void LoadingScreen::generateLevel() {
  if (built_ || failed_ || !decided_) return;
  platform::GameObject* music = musicPlayerObject();
  if (!music || !References::src) {
    fail("pipeline: no music player object to carry the level");
    return;
  }
  built_ = true;
  // One Level rides on the music player; one left by an interrupted visit
  // would otherwise be the one the game finds.
  for (Level* stale : music->getComponents<Level>()) stale->destroy();
  Level& level = music->addComponent<Level>();

  if (cacheIsUsable()) {
    // The record is not read again after this, so its lists move.
    level.spectralFluxSamples = std::move(data->spectralFluxSamples);
    level.levelSize = data->levelSize;
    level.easteregg = std::move(data->easteregg);
    level.subLevels = std::move(data->subLevels);
    level.maxCollectableGems = data->maxCollectableGems;
  } else {
    setLevel(level);
    // Level, version, spectrum and record as one cache, or the old cache left
    // as it was. A song that cannot be cached still plays (the save logs
    // why); it is analysed again next time.
    const platform::AudioClipPtr clip = References::src->clip();
    const FileHandler::SaveOutcome saved =
        clip ? FileHandler::saveSongCache(path_, *clip, level, AudioPreprocessing::scaledFFTSpec)
             : FileHandler::SaveOutcome{false, "no clip"};
    cacheSaved_ = saved.saved;
    if (!cacheSaved_) {
      platform::Log::write("pipeline: " + path_ + ": the level plays but could not be cached: " + saved.reason);
    }
  }

  if (platform::Text* title = text.get()) {
    title->setText(References::currentSong);
    title->gameObject().setActive(true);
  }
  platform::Handle<LoadingScreen> self(this);
  if (Fader* screenFader = fader.get()) {
    screenFader->Fade([self] {
      if (LoadingScreen* screen = self.get()) screen->loadGame();
    });
  } else {
    loadGame();
  }
}

void LoadingScreen::setLevel(Level& level) {
  generator = LevelSetup::setLevel(level, preprocessing.detector->Samples(), *References::src);
}

void LoadingScreen::loadGame() { scenes().loadScene(kGameScene); }

void LoadingScreen::fail(const std::string& reason) {
  if (failed_ || built_) return;
  failed_ = true;
  if (platform::GameObject* bar = sliderObject.get()) bar->setActive(false);
  platform::Log::write("pipeline: " + (path_.empty() ? std::string("loading screen") : path_) + ": " + reason);
  if (PopupMessenger* messenger = References::messenger.get()) {
    const std::string song = path_.empty() ? std::string("the song") : MusicHandler::songName(path_);
    messenger->ShowMessage("Cannot play " + song + ": " + forThePlayer(reason, path_), kFailureColor);
  }
  platform::Handle<LoadingScreen> self(this);
  if (Fader* screenFader = fader.get()) {
    screenFader->Fade([self] {
      if (LoadingScreen* screen = self.get()) screen->scenes().loadScene(kMenuScene);
    });
  } else {
    scenes().loadScene(kMenuScene);
  }
}

}  // namespace beatclimb
