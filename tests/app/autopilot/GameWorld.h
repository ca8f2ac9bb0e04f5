#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "levelgen/Level.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector2.h"

namespace platform {
class AudioSourceComponent;
class InputSystem;
}  // namespace platform

namespace beatclimb {
class LevelMenuHandler;
class PlayerController;
}  // namespace beatclimb

namespace autopilot_test {

// How a test's game is set up.
struct GameSetup {
  beatclimb::Level level;
  platform::AudioClipPtr clip;  // the song the level belongs to
  bool firstTimePlay = false;   // a run right after the profile was made: the tutorial shows
  std::string recordTo;         // write the run's input here
  std::string replayFrom;       // or feed a recorded run's input back
};

// The game scene as the game builds it (scene data, pools, the character,
// the destructer, the camera, the run's screens), on a headless engine on the
// simulated clock at 60 frames a second with input, UI, physics, the null
// sound output and the offline video service, but no renderer: drawing is
// most of the time a headless frame takes, and nothing here looks. The music
// player with the song and its Level is made first and kept across the load,
// as the loading screen leaves it.
class GameWorld {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  explicit GameWorld(GameSetup setup);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // The autopilot plays from the next frame on.
  void play(std::unique_ptr<beatclimb::Autopilot> pilot) { pilot_ = std::move(pilot); }
  // One frame: the autopilot's input first, then the frame.
  void step();
  // Frames until the song reaches `songSeconds` (or `maxFrames` have run).
  void runUntil(float songSeconds, int maxFrames);

  platform::Engine& engine() { return run_.engine(); }
  platform::InputSystem& input();
  beatclimb::PlayerController& character();
  beatclimb::LevelMenuHandler* runController();
  float songLength() const;

  // What the run did so far.
  int deaths() const { return deaths_; }
  int revives() const { return revives_; }
  float highest() const { return highest_; }  // the character's highest y
  // The character's position after every frame: two runs that agree on this
  // were the same run.
  const std::vector<platform::Vector2>& path() const { return path_; }

 private:
  struct Globals;

  void buildMusicPlayer(platform::Scene& scene);
  void watch();

  std::unique_ptr<Globals> globals_;  // first: put back after everything else is gone
  GameSetup setup_;
  platform::HeadlessRunner run_{kFrameSeconds};
  std::unique_ptr<beatclimb::Autopilot> pilot_;
  platform::Handle<beatclimb::PlayerController> player_;
  int deaths_ = 0;
  int revives_ = 0;
  bool wasDead_ = false;
  float highest_ = -1e9f;
  std::vector<platform::Vector2> path_;
};

// A second of level as the generator makes one, with the ledges given (height
// above the part's base, length in tiles, deadly), gems left out.
struct LedgeSpec {
  float y = 0;
  int size = 1;
  bool deadly = false;
};

// A level of one part per second of `seconds`, each holding the ledges of
// `part` (the last entry repeating), on a song without beats; and the
// silent song to go with it.
beatclimb::Level craftedLevel(int seconds, const std::vector<std::vector<LedgeSpec>>& parts);
platform::AudioClipPtr silence(float seconds);

}  // namespace autopilot_test
