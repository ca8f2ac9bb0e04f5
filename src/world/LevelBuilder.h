#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "levelgen/PadDirection.h"
#include "levelgen/SubLevel.h"
#include "platform/core/Routine.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "world/MusicClock.h"
#include "world/Pool.h"

namespace platform {
class GameObject;
}

namespace beatclimb {

class DeathCubeManipulator;
class Level;
class LevelMenuHandler;
class PlayerController;

// Streams the song's level into the game world while the music plays. It
// never creates objects during play: at start it fills one pool per kind of
// piece from its template, and every placement takes the oldest copy of a
// pool, moves it into place and puts it back at the end, so the oldest
// pieces are reused silently. It places the two walls and the first second
// of the level at start and starts the music; afterwards, whenever the
// character comes within 30 units of the top of what is built, it builds the
// second of the level found 3 s ahead of the music above the last one, one
// piece per frame. It also advances the music clock every fixed step.
class LevelBuilder : public platform::Behaviour {
 public:
  static constexpr float kBuildAheadDistance = 30;  // world units below the top that start the next build
  static constexpr float kBuildAheadTime = 3;       // seconds of music ahead of the clock
  // Layers of the death cubes, from the project's layer table: the cubes on
  // each wall can be told apart by the layer matrix.
  static constexpr int kDeathCubeLayerLeft = 17;
  static constexpr int kDeathCubeLayerRight = 18;
  static constexpr float kLastPadJumpTime = 0.25f;  // seconds; a chain's last pad has no next beat

  // Scene data.
  float levelOffset = 0;  // added to the height of obstacles, death cubes and pads
  float wallOffset = 4;   // distance of each wall from the middle; the pieces line up only at 4
  platform::Handle<PlayerController> player;
  platform::Handle<LevelMenuHandler> menu;
  platform::ObjectRef levelParent;  // parent of every pooled piece
  std::vector<Pool> pools;

  // Run state.
  platform::Handle<Level> level;  // found on the music player object at creation
  std::map<std::string, std::deque<platform::ObjectRef>> poolDictionary;
  bool canBuild = true;  // false while a sub-level is being built
  float lastObstacleH = 0;
  bool lastSide = false;
  std::optional<SubLevel> lastSub;  // a copy of the sub-level built last; none before the first build
  platform::ObjectRef lastPlacedLaunchPad;
  std::deque<platform::Handle<DeathCubeManipulator>> deathCubeScript;  // in the death-cube pool's order

  void createObjectPool();
  void buildLevelStart();
  // Builds the sub-level at song time currentTime with its base at world
  // height `height`, its first placed obstacle on side SIDE (true: right).
  platform::Routine buildSubLevel(float currentTime, float height, bool SIDE);
  void PlaceObstacle(int length, bool side, float height, bool isDeadly);
  void PlaceWall(bool side, float height, float scale);
  // Returns the placed pad; targeter is the pad placed before it (or none).
  platform::ObjectRef PlaceLaunchPad(float xOffset, float height, bool side, PadDirection direction, int id,
                                     platform::ObjectRef targeter, float jumpTime);

  // The largest difference seen between the music clock and the song's
  // playback position while it played, milliseconds (the run summary's
  // clockDriftMs), and how often the clock was pulled back into step.
  float clockDriftMs() const { return clock_.maxDrift() * 1000.0f; }
  int clockResyncs() const { return clock_.resyncs(); }

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  // The next copy of a pool, moved to the back of its queue; nullptr (logged
  // once per key) when the scene lacks the pool or the copy is gone.
  platform::GameObject* takeFromPool(const std::string& key);
  bool shouldBuild() const;
  // The sub-level at that index of the level, or nullptr once the level is gone.
  SubLevel* subLevelAt(std::size_t index) const;
  // The sides the generator chose for the sub-level's obstacles, taken the
  // first time it is built, before any build writes the side it used.
  const std::vector<bool>& generatorSides(std::size_t subIndex);
  PadDirection padFacing(const LaunchPad& pad, bool padSide) const;
  void placeGem(const ScoreObject& gem, bool side, float height);

  MusicClock clock_;
  std::uint64_t stepFrame_ = 0;  // frame of the last fixed step, to count the steps within a frame
  int stepInFrame_ = 0;
  std::map<std::size_t, std::vector<bool>> generatorSides_;
  std::set<std::string> missingPools_;
};

}  // namespace beatclimb
