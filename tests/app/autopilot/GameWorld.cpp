/*
 * Runs the real game scene headless for the autopilot tests and records what becomes of the
 * character. The constructor saves the process-wide references, sets up the engine's subsystems
 * with optional replay and recording, then loads the music player's scene and the game scene after
 * it. From then on each step lets the pilot give its input, runs one frame and notes deaths,
 * revives, height and position. The references are shared by the whole process, so two worlds
 * alive at once would overwrite each other's. Helpers at the end make a level and a silent song to
 * set a world up with.
 */
#include "app/autopilot/GameWorld.h"

#include <stdexcept>

#include "levelgen/Obstacle.h"
#include "levelgen/SubLevel.h"
#include "pipeline/References.h"
#include "platform/ads/OfflineAdService.h"
#include "platform/host/SoundSystem.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/sound/NullAudioOutput.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "run/AdManager.h"
#include "run/LevelMenuHandler.h"
#include "run/PopupMessenger.h"
#include "scenes/game/GameScene.h"
#include "visuals/AudioPeer.h"

namespace autopilot_test {
namespace {

using beatclimb::References;

constexpr int kMusicScene = 0;  // where the music player is made, as the first scene makes it
constexpr int kGameScene = 2;
constexpr int kScreenWidth = 540;  // pixels: the game's portrait window
constexpr int kScreenHeight = 960;
constexpr int kSilenceRate = 8000;  // Hz: a silent song only needs its length

}  // namespace

// The process-wide state a game writes, as it was before.
struct GameWorld::Globals {
  // The initialisers take the copies, so this has to be constructed before the world's constructor
  // body starts to overwrite the references.
  platform::AudioSource* src = References::src;
  platform::Handle<beatclimb::AudioPeer> peer = References::peer;
  platform::Handle<beatclimb::PopupMessenger> messenger = References::messenger;
  bool resolved = References::sceneObjectsResolved;
  float screenWidthWorld = References::screenWidthWorld;
  float songTime = References::currentSongTime;
  bool firstTimePlay = References::firstTimePlay;
  platform::Color color1 = References::visColor_1;
  std::string currentSong = References::currentSong;
  std::string storeID = beatclimb::AdManager::storeID;

  ~Globals() {
    References::src = src;
    References::peer = peer;
    References::messenger = messenger;
    References::sceneObjectsResolved = resolved;
    References::screenWidthWorld = screenWidthWorld;
    References::currentSongTime = songTime;
    References::firstTimePlay = firstTimePlay;
    References::visColor_1 = color1;
    References::currentSong = currentSong;
    // The ad manager's instance is dropped rather than put back; only its store ID was saved.
    beatclimb::AdManager::instance.reset();
    beatclimb::AdManager::storeID = storeID;
  }
};

GameWorld::GameWorld(GameSetup setup) : globals_(std::make_unique<Globals>()), setup_(std::move(setup)) {
  platform::Engine& e = run_.engine();
  // The UI system is built on the input system, so input comes first. Window events are not read:
  // input comes from the pilot, a test or a replay.
  auto& input = e.addSubsystem<platform::InputSystem>(e, platform::InputDef{.readSdlEvents = false});
  e.addSubsystem<platform::UiSystem>(input).setScreenSize({kScreenWidth, kScreenHeight});
  e.addSubsystem<platform::PhysicsWorld2D>();
  e.addSubsystem<platform::SoundSystem>(std::make_unique<platform::NullAudioOutput>());
  e.addSubsystem<platform::OfflineAdService>(e);
  platform::Camera::setScreenSizeForAll(kScreenWidth, kScreenHeight);

  std::string error;
  // An unreadable replay or recording path throws out of the constructor. The world's own
  // destructor does not run then, but the members already built are destroyed, so the saved
  // references are still put back.
  if (!setup_.replayFrom.empty()) {
    auto replay = platform::InputReplay::load(setup_.replayFrom, &error);
    if (!replay) throw std::runtime_error(error);
    input.setReplay(std::move(replay));
  }
  if (!setup_.recordTo.empty()) {
    auto recorder = platform::InputRecorder::open(setup_.recordTo, &error);
    if (!recorder) throw std::runtime_error(error);
    input.setRecorder(std::move(recorder));
  }

  // A former world's pointers must not be found while the scenes load; buildMusicPlayer() sets the
  // source and the peer again.
  References::src = nullptr;
  References::peer.reset();
  References::messenger.reset();
  References::sceneObjectsResolved = false;
  References::currentSongTime = 0;
  References::currentSong = "Test Song";
  References::firstTimePlay = setup_.firstTimePlay;
  References::visColor_1 = platform::Color::white();
  run_.registerScene(kMusicScene, [this](platform::Scene& s) { buildMusicPlayer(s); });
  run_.registerScene(1, [](platform::Scene&) {});
  run_.registerScene(kGameScene, [](platform::Scene& s) { beatclimb::game::buildGameScene(s); });
  run_.loadScene(kMusicScene);
  run_.loadScene(kGameScene);
}

GameWorld::~GameWorld() {
  // Nothing the world's teardown runs may reach the music player through the
  // references any more.
  References::src = nullptr;
  References::peer.reset();
}

void GameWorld::buildMusicPlayer(platform::Scene& scene) {
  platform::GameObject& music = scene.createObject("MusicPlayer");
  music.setTag("MusicPlayer");
  // Without this the player would go when the game scene replaces this one, and the references set
  // below would be left without their objects.
  scene.world().dontDestroyOnLoad(music);
  auto& source = music.addComponent<platform::AudioSourceComponent>();
  source.setClip(setup_.clip);
  References::src = &source;
  References::peer = music.addComponent<beatclimb::AudioPeer>();
  music.addComponent<beatclimb::Level>() = setup_.level;
}

platform::InputSystem& GameWorld::input() { return *platform::InputSystem::of(run_.engine()); }

// Looked up by tag while the handle is empty, then kept. The game scene must hold its Player by
// the time this is called, since the result is dereferenced unchecked.
beatclimb::PlayerController& GameWorld::character() {
  if (!player_)
    if (platform::GameObject* p = platform::GameObject::findWithTag("Player"))
      player_ = p->getComponent<beatclimb::PlayerController>();
  return *player_.get();
}

beatclimb::LevelMenuHandler* GameWorld::runController() {
  platform::GameObject* canvas = platform::GameObject::find("LevelCanvas");
  return canvas ? canvas->getComponent<beatclimb::LevelMenuHandler>() : nullptr;
}

float GameWorld::songLength() const { return setup_.clip ? setup_.clip->length() : 0.0f; }

void GameWorld::step() {
  if (pilot_)
    if (const platform::Camera* camera = platform::Camera::main()) pilot_->beforeFrame(run_.engine(), *camera, input());
  run_.run(1);
  watch();
}

// Runs no frame if the song is already there; the frame limit ends the loop when song time stands
// still.
void GameWorld::runUntil(float songSeconds, int maxFrames) {
  for (int i = 0; i < maxFrames && References::currentSongTime < songSeconds; ++i) step();
}

void GameWorld::watch() {
  beatclimb::PlayerController& p = character();
  // Counts changes between frames, not frames: dead for 30 frames is one death, and the first
  // living frame after it is one revive.
  if (p.isDead && !wasDead_) ++deaths_;
  if (!p.isDead && wasDead_) ++revives_;
  wasDead_ = p.isDead;
  const platform::Vector3 at = p.transform().position();
  if (!p.isDead && at.y > highest_) highest_ = at.y;
  path_.push_back({at.x, at.y});
}

// Needs at least one entry in parts. For 12 seconds the level is 126 units long (12 * 10.5) and
// has 516 default spectrum frames (12 * 43).
beatclimb::Level craftedLevel(int seconds, const std::vector<std::vector<LedgeSpec>>& parts) {
  constexpr int kFramesPerSecond = 43;  // spectrum frames of 1024 samples at 44.1 kHz
  constexpr float kUnitsPerSecond = 10.5f;
  beatclimb::Level level;
  level.levelSize = static_cast<int>(static_cast<float>(seconds) * kUnitsPerSecond);
  level.spectralFluxSamples.resize(static_cast<std::size_t>(seconds * kFramesPerSecond));
  bool side = false;
  for (int i = 0; i < seconds; ++i) {
    // With two entries, second 0 takes the first and seconds 1, 2, 3 and on take the second.
    const std::vector<LedgeSpec>& part = parts[std::min<std::size_t>(static_cast<std::size_t>(i), parts.size() - 1)];
    beatclimb::SubLevel sub(static_cast<float>(part.size()));
    for (std::size_t k = 0; k < part.size(); ++k) {
      beatclimb::Obstacle o(part[k].y, part[k].size, sub.density);
      o.side = side;
      // The side carries on across parts instead of starting over, so with one ledge a second the
      // ledges still alternate: false, true, false.
      side = !side;
      o.deadly = part[k].deadly;
      o.subLevel_ID = i;
      o.id = static_cast<int>(k);
      sub.loadableObstacles.push_back(o);
    }
    level.subLevels.push_back(std::move(sub));
  }
  return level;
}

platform::AudioClipPtr silence(float seconds) {
  // The length is rounded down to whole samples: 12 seconds make 96000 of them.
  return std::make_shared<platform::AudioClip>(
      "silence", 1, kSilenceRate, std::vector<float>(static_cast<std::size_t>(seconds * kSilenceRate), 0.0f));
}

}  // namespace autopilot_test
