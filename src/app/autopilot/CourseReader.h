#pragma once

#include "app/autopilot/BeatTrack.h"
#include "app/autopilot/Course.h"
#include "platform/runtime/Handle.h"

namespace platform {
class Engine;
class GameObject;
}

namespace beatclimb {
class DestructerScript;
class LevelBuilder;
class LevelMenuHandler;
class PlayerController;
}  // namespace beatclimb

namespace beatclimb::autopilot {

// Reads the run from the world into a Course: the character, the pieces the
// level builder has placed (from its pools, active ones only), the
// destructer and the music. It only reads; the objects are found again
// whenever they are gone (a retry builds a new game scene).
class CourseReader {
 public:
  // False when there is no character (no game scene). Without a level
  // builder the course has no pieces.
  bool read(platform::Engine& engine, Course& course);

  PlayerController* character() const;
  LevelBuilder* builder() const;
  LevelMenuHandler* runController() const;
  // The beats of the level the run is built from (empty without one).
  const BeatTrack& beats() const { return beats_; }

 private:
  void find(platform::Engine& engine);
  void readCharacter(Course& course) const;
  void readPieces(Course& course) const;
  void readDestructer(Course& course) const;
  void addTile(Course& course, const platform::GameObject& tile) const;

  platform::Handle<PlayerController> player_;
  platform::Handle<LevelBuilder> builder_;
  platform::Handle<DestructerScript> destructer_;
  platform::Handle<LevelMenuHandler> menu_;
  BeatTrack beats_;
};

}  // namespace beatclimb::autopilot
