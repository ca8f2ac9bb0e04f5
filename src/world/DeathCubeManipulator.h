#pragma once

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Color.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace beatclimb {

// A deadly block against a wall, in place of a deadly obstacle. Its width
// pulses with one of the eight live band levels, its wall-side edge staying
// on the wall's inner face, and touching it while it works kills the
// character. The destructer knocks it out of service: it falls and tumbles,
// harmless, and is deactivated once far below the destructer. The builder
// sets its band, side and wall distance at each placement.
class DeathCubeManipulator : public platform::Behaviour {
 public:
  static constexpr float kKnockTorque = 10;     // given by the destructer's hit
  static constexpr float kRetireDistance = 30;  // world units below the destructer at which a knocked cube goes
  static constexpr float kNarrowest = 0.01f;    // world units; a cube is never flatter, whatever its band reads

  // Scene data.
  float maxSize = 1;         // widest cube, world units
  float minSize = 1;         // narrowest cube, world units
  float peerMultiplier = 0;  // width per unit of band level
  // The most the width changes in a fixed step, world units (calm visuals
  // ease the pulse); 0: the width follows the band at once.
  float maxWidthStep = 0;
  platform::Color workingColor;
  platform::Color notWorkingColor;
  platform::Handle<platform::Rigidbody2D> body;
  platform::Handle<platform::SpriteRenderer> renderer;

  // Set by the level builder at each placement.
  int peerIndex = 0;  // band 0..7
  bool side = false;  // true: right wall
  float wallOffset = 4;

  platform::ObjectRef Destructer;  // the object named "Destructer"
  bool working = true;

  void onCollisionEnter(const platform::Collision& collision) override;
  void onTriggerEnter(platform::Collider& other) override;

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

 private:
  platform::GameObject* destructer();
};

}  // namespace beatclimb
