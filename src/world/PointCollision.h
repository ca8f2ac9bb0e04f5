#pragma once

#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Color.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

class LevelMenuHandler;

// A collectable gem, ordinary or note gem (the builder sets isNoteGem before
// each activation). Touching it bursts it and counts it once for the run on
// the run controller; 2 s later it is deactivated, ready for reuse.
class PointCollision : public platform::Behaviour {
 public:
  static constexpr float kRespawnDelay = 2;  // seconds from the burst to the deactivation

  // Scene data.
  platform::Sprite normal;
  platform::Sprite note;
  platform::Color noteColor;
  platform::Handle<platform::ParticleSystem> boom;
  platform::Handle<platform::SpriteRenderer> renderer;
  platform::Handle<platform::BoxCollider2D> collider;  // the gem's trigger

  platform::Handle<LevelMenuHandler> levelMenu;  // on the object named "LevelCanvas"
  bool isNoteGem = false;

  void onTriggerEnter(platform::Collider& other) override;

 protected:
  void start() override;
  void onEnable() override;
  void fixedUpdate() override;

 private:
  LevelMenuHandler* resolveLevelMenu();
  platform::Routine respawn();

  platform::RoutineId respawn_ = 0;
};

}  // namespace beatclimb
