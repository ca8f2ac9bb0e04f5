// The character, the hazard that chases it and the camera that follows it.
#include "pipeline/References.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "player/Camera2DFollow.h"
#include "player/CharacterStyles.h"
#include "player/OnCollisionManager.h"
#include "player/PlayerController.h"
#include "scenes/game/CharacterStyleList.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/GameWorldData.h"
#include "scenes/game/HeightMarks.h"
#include "world/DestructerScript.h"

namespace beatclimb::game {
namespace {

using platform::GameObject;
using platform::Sprite;
using platform::SpriteShape;

// These orders share one scale with those in GamePieces.cpp, where the walls start at 0 and a
// gem's burst reaches 3. The trail takes 4, one below the character, so nothing here ties with a
// piece. A new piece order above 3 would start to cover the trail.
constexpr int kBackgroundOrder = -5;  // behind the walls and everything on them
// Above the course's pieces: the character, its trail and what it sprays.
constexpr int kCharacterOrder = 5;
constexpr int kEffectOrder = 6;
constexpr int kCrosshairOrder = 8;
constexpr int kDestructerOrder = 10;  // over everything it swallows

// Fires once: no looping, no steady rate, and a single burst at time 0. As a child of the player
// it goes wherever the character is, and buildPlayer hands it to the controller.
platform::ParticleSystem& burstOfDeath(GameObject& player, const Motion& motion) {
  GameObject& object = player.createChild("DeathBurst");
  auto& particles = object.addComponent<platform::ParticleSystem>();
  platform::ParticleSettings& s = particles.settings();
  s.looping = false;
  s.duration = kDeathBurstLifetime;
  s.rateOverTime = 0;
  s.bursts = {{0, kDeathBurstCount}};
  s.startSpeed = kDeathBurstSpeed;
  s.startLifetime = kDeathBurstLifetime;
  s.startSize = kDeathBurstSize;
  s.coneAngle = 180;
  s.gravityModifier = 0.5f;  // the pieces fall away
  // The cap is the full burst count and calmParticles leaves it alone, so a particleAmount above 1
  // would gain nothing here.
  s.maxParticles = kDeathBurstCount;
  // Has to come after the rate, burst and speed are set, because it multiplies those fields in
  // place. An assignment made later would undo the scaling. It keeps at least one particle in each
  // burst, so the calm setting thins the effect without removing it.
  calmParticles(s, motion);
  particles.setSortingOrder(kEffectOrder);
  return particles;
}

// A root of its own: the contact handler puts it on the wall's face and
// moves it up with the character.
platform::ParticleSystem& wallDust(platform::Scene& scene, const Motion& motion) {
  GameObject& object = scene.createObject("SlidingDust");
  auto& particles = object.addComponent<platform::ParticleSystem>();
  platform::ParticleSettings& s = particles.settings();
  s.rateOverTime = kDustRate;
  s.startLifetime = kDustLifetime;
  s.startSpeed = kDustSpeed;
  s.startSize = kDustSize;
  s.startColor = kDustColor;
  s.coneAngle = kDustCone;
  // The handler turns the dust 180 degrees on the left wall and 0 on the
  // right; turned a quarter here, it sprays off either wall into the course.
  s.shapeRotation = 90;
  s.gravityModifier = 0.3f;
  calmParticles(s, motion);
  particles.setSortingOrder(kEffectOrder);
  return particles;
}

// A root object, so the character's scale and rotation don't distort it.
GameObject& crosshair(platform::Scene& scene) {
  GameObject& object = scene.createObject("Crosshair");
  object.transform().setLocalScale({kCrosshairSize, kCrosshairSize, 1});
  auto& sprite = object.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Circle), kCrosshairColor);
  sprite.setSortingOrder(kCrosshairOrder);
  // Only the renderer is switched off; the object itself stays active.
  sprite.setEnabled(false);  // shown while the button is held
  return object;
}

}  // namespace

// Builds the character from the body outwards: physics first, then picture and trail, then the
// controller, which is given references to all of them. The contact handler and the styles come
// last because both need the finished controller. The returned controller is what the hazard, the
// camera and the level builder are wired to, so this has to run before them.
PlayerController& buildPlayer(platform::Scene& scene, const Motion& motion) {
  GameObject& player = scene.createObject("Player");
  player.setTag("Player");
  player.setLayer(kPlayerLayer);
  player.transform().setPosition({kPlayerStart.x, kPlayerStart.y, 0});
  player.transform().setLocalScale({kBaseScale, kBaseScale, 0});

  auto& body = player.addComponent<platform::Rigidbody2D>();
  body.setMass(kMass);
  body.setGravityScale(kStartGravityScale);
  // The same value goes to controller.airDrag below, so the body starts out with the airborne
  // drag.
  body.setDrag(kAirDrag);
  // Contacts can't spin the character; its rotation changes only when code sets it.
  body.setConstraints(platform::RigidbodyConstraints2D::FreezeRotation);
  auto& collider = player.addComponent<platform::BoxCollider2D>(platform::Vector2{kCharacterColliderSize,
                                                                                  kCharacterColliderSize});
  collider.setFriction(kCharacterFriction);
  collider.setBounciness(kBounciness);

  // The picture on a child, so that a style can turn it without turning the
  // character the controller rotates in flight.
  GameObject& look = player.createChild("Sprite");
  auto& sprite = look.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::CharacterSquare),
                                                               References::visColor_1);
  sprite.setSortingOrder(kCharacterOrder);

  auto& trail = player.addComponent<platform::TrailRenderer>();
  trail.setTime(kTrailSeconds);
  trail.setMinVertexDistance(kTrailMinVertexDistance);
  // Tapers from full width at the character to nothing at the tail. The multiplier scales both
  // ends, so the widest point equals kStyle0TrailWidth.
  trail.setWidths(1, 0);
  trail.setWidthMultiplier(kStyle0TrailWidth);
  // A copy, so clearing its alpha leaves the shared colour untouched. Keeping the same red, green
  // and blue makes the tail fade out without shifting in hue.
  platform::Color fadeTo = References::visColor_1;
  fadeTo.a = 0;
  trail.setEndColor(fadeTo);
  trail.setSortingOrder(kCharacterOrder - 1);

  auto& controller = player.addComponent<PlayerController>();
  controller.baseScale = kBaseScale;
  controller.slidingSpeed = kSlidingSpeed;
  controller.slidingDrag = kSlidingDrag;
  controller.airDrag = kAirDrag;
  controller.crouchHeight = kCrouchHeight;
  controller.jumpForce = kJumpForce;
  // The stretch, the placement offset and the trail width above repeat the values of the first
  // entry in the style list below. Change them through the kStyle0 constants, or the character
  // would begin with values that differ from its own first style.
  controller.stretchAmount = kStyle0StretchAmount;
  controller.collisionPlacementOffset = kStyle0PlacementOffset;
  controller.playerRenderer = sprite;
  controller.trail = trail;
  controller.body = body;
  controller.jumpMask = kJumpMask;
  controller.crosshair = crosshair(scene);
  controller.DeathParticles = burstOfDeath(player, motion);
  controller.SlidingParticles = wallDust(scene, motion);

  player.addComponent<OnCollisionManager>().controller = controller;

  auto& styles = player.addComponent<CharacterStyles>();
  styles.player = controller;
  // The first style describes the look already assembled above, and its collider handle points at
  // the player's existing box instead of a new one.
  styles.styles.push_back(Style{.sprite = Sprite::shape(SpriteShape::CharacterSquare),
                                .collider = platform::Handle<platform::Collider>(&collider),
                                .stretchAmount = kStyle0StretchAmount,
                                .spriteAngle = kStyle0SpriteAngle,
                                .trailWidth = kStyle0TrailWidth,
                                .collisionPlacementOffset = kStyle0PlacementOffset});
  addCharacterStyles(player, styles);
  return controller;
}

GameObject& buildDestructer(platform::Scene& scene, PlayerController& player, const Motion& motion) {
  GameObject& hazard = scene.createObject("Destructer");
  hazard.setTag("Deathstructer");
  hazard.setLayer(kDestructerLayer);
  // Starts exactly kDestructerMinDistance below the character, the same distance the script
  // receives as its minimum.
  hazard.transform().setPosition({0, kPlayerStart.y - kDestructerMinDistance, 0});

  // Moved by code, never pushed: a kinematic body is what lets its trigger
  // notice the static pieces it passes.
  hazard.addComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Kinematic);
  auto& sweep = hazard.addComponent<platform::BoxCollider2D>(platform::Vector2{kDestructerWidth, kDestructerDepth});
  sweep.setTrigger(true);
  // The object's origin is not the deadly edge: that lies kDestructerKillLine below it. Lowering
  // the box by a further half depth puts its top on that line. With a kill line of 2 and a depth
  // of 10, say, the centre is at -7 and the top at -7 + 5 = -2.
  sweep.setOffset({0, -kDestructerKillLine - kDestructerDepth / 2});

  GameObject& glow = hazard.createChild("Glow");
  // Same centre and size as the trigger box, so the glow shows the area that sweeps pieces away.
  // Change the two together.
  glow.transform().setLocalPosition({0, -kDestructerKillLine - kDestructerDepth / 2, 0});
  glow.transform().setLocalScale({kDestructerWidth, kDestructerDepth, 1});
  glow.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Box), kDestructerColor)
      .setSortingOrder(kDestructerOrder);

  GameObject& edge = hazard.createChild("Edge");
  // Centred on the kill line, so half of its height shows above the glow.
  edge.transform().setLocalPosition({0, -kDestructerKillLine, 0});
  edge.transform().setLocalScale({kDestructerWidth, kDestructerEdgeHeight, 1});
  edge.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Box), kDestructerEdgeColor)
      .setSortingOrder(kDestructerOrder + 1);

  GameObject& embers = hazard.createChild("Embers");
  embers.transform().setLocalPosition({0, -kDestructerKillLine, 0});
  auto& particles = embers.addComponent<platform::ParticleSystem>();
  platform::ParticleSettings& s = particles.settings();
  s.playOnAwake = true;
  s.rateOverTime = kEmberRate;
  s.startLifetime = kEmberLifetime;
  s.startSpeed = kEmberSpeed;
  s.startSize = kEmberSize;
  s.startColor = kEmberColor;
  // Half the width as radius lets the embers rise along the whole edge.
  s.shapeRadius = kDestructerWidth / 2;
  s.coneAngle = 15;
  calmParticles(s, motion);
  particles.setSortingOrder(kDestructerOrder + 1);

  auto& script = hazard.addComponent<DestructerScript>();
  script.baseSpeed = kDestructerBaseSpeed;
  script.peerMultiplier = kDestructerPeerMultiplier;
  script.minDistanceFromPlayer = kDestructerMinDistance;
  script.player = player;
  return hazard;
}

// Makes a fixed set of lines and leaves them all at the holder's origin; their heights are not set
// here, only the spacing is passed on.
void buildHeightMarks(platform::Scene& scene) {
  GameObject& holder = scene.createObject("HeightMarks");
  auto& marks = holder.addComponent<HeightMarks>();
  marks.spacing = kHeightMarkSpacing;
  // The view is 2 * kCameraSize high. A view 10 high with marks 4 apart gives 2.5, cut to 2, plus
  // 2 makes 4 lines. At most 3 of those can be in view at once, so there is always one to spare.
  const int count = static_cast<int>(2 * kCameraSize / kHeightMarkSpacing) + 2;
  for (int i = 0; i < count; ++i) {
    GameObject& line = holder.createChild("Mark");
    // Spans the gap between the walls' inner faces, taking the walls as centred kWallOffset either
    // side of zero. An offset of 3 and a wall width of 1 would give 2 * (3 - 0.5) = 5.
    line.transform().setLocalScale({2 * (kWallOffset - kWallWidth / 2), kHeightMarkThickness, 1});
    line.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Box), kHeightMarkColor)
        .setSortingOrder(kBackgroundOrder);
    marks.marks.emplace_back(line);
  }
}

void buildCamera(platform::Scene& scene, PlayerController& player) {
  GameObject& object = scene.createObject("Main Camera");
  object.setTag("MainCamera");
  // Starts 0.2 above kCameraFloor, the value the follow script also gets as its restriction.
  object.transform().setPosition({0, kCameraFloor + 0.2f, kCameraDepth});
  auto& camera = object.addComponent<platform::Camera>();
  // Half the visible height. buildHeightMarks counts its lines from the same constant, so a taller
  // view gets more marks by itself.
  camera.setOrthographicSize(kCameraSize);
  camera.setBackgroundColor(kBackground);
  auto& follow = object.addComponent<Camera2DFollow>();
  follow.target = player.gameObject();
  follow.damping = kCameraDamping;
  follow.yPosRestriction = kCameraFloor;
}

}  // namespace beatclimb::game
