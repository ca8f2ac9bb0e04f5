// The templates the level is built from: walls, the three kinds of obstacle
// tile and their cap, death cubes, launch pads and gems.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "scenes/common/SpriteArt.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/GameWorldData.h"
#include "world/DeathCubeManipulator.h"
#include "world/LaunchPadController.h"
#include "world/PointCollision.h"

namespace beatclimb::game {
namespace {

using platform::GameObject;
using platform::Sprite;
using platform::SpriteShape;

// Sorting orders inside the course's layer: the wall, then what stands
// against it, then what the character touches, then the character's effects.
constexpr int kWallOrder = 0;
constexpr int kPieceOrder = 1;
constexpr int kPickupOrder = 2;

platform::SpriteRenderer& addSprite(GameObject& object, Sprite sprite, platform::Color color, int order) {
  auto& renderer = object.addComponent<platform::SpriteRenderer>(std::move(sprite), color);
  renderer.setSortingOrder(order);
  return renderer;
}

platform::BoxCollider2D& addBox(GameObject& object, platform::Vector2 size, float friction, bool trigger = false) {
  auto& box = object.addComponent<platform::BoxCollider2D>(size);
  box.setFriction(friction);
  box.setBounciness(kBounciness);
  box.setTrigger(trigger);
  return box;
}

platform::Rigidbody2D& addStaticBody(GameObject& object) {
  auto& body = object.addComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Static);
  body.setGravityScale(0);
  return body;
}

GameObject& wall(platform::Scene& scene, const char* name, const char* tag, float innerSide) {
  GameObject& w = scene.createTemplate(name);
  w.setTag(tag);
  w.setLayer(kSideWallLayer);
  addSprite(w, Sprite::shape(SpriteShape::Box), kWallColor, kWallOrder);
  addBox(w, {kWallWidth, 1}, kWallFriction);
  GameObject& edge = w.createChild("Edge");
  edge.transform().setLocalPosition({innerSide * (kWallWidth - kWallEdgeWidth) / 2, 0, 0});
  edge.transform().setLocalScale({kWallEdgeWidth, 1, 1});
  addSprite(edge, Sprite::shape(SpriteShape::Box), kWallEdgeColor, kWallOrder + 1);
  return w;
}

GameObject& tile(platform::Scene& scene, const char* name, const char* tag, int layer, SpriteShape shape,
                 platform::Color color) {
  GameObject& t = scene.createTemplate(name);
  t.setTag(tag);
  t.setLayer(layer);
  t.transform().setLocalScale({1, kTileHeight, 1});
  addSprite(t, Sprite::shape(shape), color, kPieceOrder);
  addStaticBody(t);
  addBox(t, {1, 1}, kBlockFriction);
  return t;
}

GameObject& deathCube(platform::Scene& scene, const Motion& motion) {
  GameObject& cube = scene.createTemplate("DeathCube");
  cube.setTag("DeathCube");
  cube.setLayer(kLeftDeathCubeLayer);  // the builder picks the side's layer at each placement
  auto& renderer = addSprite(cube, Sprite::shape(SpriteShape::Box), kDeathCubeWorking, kPieceOrder);
  auto& body = addStaticBody(cube);
  addBox(cube, {1, 1}, kBlockFriction);
  // A highlight inside, so the pulse reads as the block breathing.
  GameObject& core = cube.createChild("Core");
  core.transform().setLocalScale({kDeathCubeCoreScale, kDeathCubeCoreScale, 1});
  addSprite(core, Sprite::shape(SpriteShape::RoundedBox), kDeathCubeCore, kPieceOrder + 1);

  auto& manipulator = cube.addComponent<DeathCubeManipulator>();
  manipulator.maxSize = kDeathCubeMaxSize;
  manipulator.minSize = kDeathCubeMinSize;
  manipulator.peerMultiplier = kDeathCubePeerMultiplier;
  manipulator.workingColor = kDeathCubeWorking;
  manipulator.notWorkingColor = kDeathCubeKnocked;
  manipulator.body = body;
  manipulator.renderer = renderer;
  manipulator.wallOffset = kWallOffset;
  manipulator.maxWidthStep = motion.deathCubeWidthStep;
  return cube;
}

GameObject& launchPad(platform::Scene& scene, const Motion& motion) {
  GameObject& pad = scene.createTemplate("LaunchPad");
  pad.setLayer(kPadLayer);
  pad.transform().setLocalScale({kPadSpriteSize, kPadSpriteSize, 1});
  auto& renderer = addSprite(pad, Sprite::shape(SpriteShape::PadArrow), kPadColor, kPickupOrder);
  auto& body = addStaticBody(pad);
  addBox(pad, {kPadTriggerSize, kPadTriggerSize}, 0, true);

  // Sparks streaming out along the arrow; the pad sets their drift and
  // colour every frame from the music and its light-up.
  GameObject& sparks = pad.createChild("Sparks");
  auto& particles = sparks.addComponent<platform::ParticleSystem>();
  platform::ParticleSettings& s = particles.settings();
  s.playOnAwake = true;
  s.rateOverTime = kPadParticleRate;
  s.startLifetime = kPadParticleLifetime;
  s.startSpeed = kPadParticleSpeed;
  s.startSize = kPadParticleSize;
  s.startColor = kPadColor;
  s.shapeRotation = -90;  // the emission's local up turned to the arrow's right
  s.coneAngle = 20;
  s.shapeRadius = 0.3f;
  calmParticles(s, motion);
  particles.setSortingOrder(kPickupOrder);

  auto& controller = pad.addComponent<LaunchPadController>();
  controller.renderer = renderer;
  controller.particles = particles;
  controller.color1 = kPadColor;
  controller.lightUpAmount = motion.padLightUp;
  controller.body = body;
  return pad;
}

GameObject& gem(platform::Scene& scene, const Motion& motion) {
  GameObject& g = scene.createTemplate("Gem");
  g.setLayer(kGemLayer);
  g.transform().setLocalScale({kGemSize, kGemSize, 1});
  const Sprite normal = art::tinted(SpriteShape::Diamond, kGemColor);
  auto& renderer = addSprite(g, normal, platform::Color::white(), kPickupOrder);
  auto& trigger = addBox(g, {kGemTriggerSize, kGemTriggerSize}, 0, true);

  GameObject& burst = g.createChild("Burst");
  auto& boom = burst.addComponent<platform::ParticleSystem>();
  platform::ParticleSettings& s = boom.settings();
  s.looping = false;
  s.duration = kGemBurstLifetime;
  s.rateOverTime = 0;
  s.bursts = {{0, kGemBurstCount}};
  s.startSpeed = kGemBurstSpeed;
  s.startLifetime = kGemBurstLifetime;
  s.startSize = kGemBurstSize;
  s.coneAngle = 180;  // all round
  calmParticles(s, motion);
  boom.setSortingOrder(kPickupOrder + 1);

  auto& collect = g.addComponent<PointCollision>();
  collect.normal = normal;
  collect.note = Sprite::shape(SpriteShape::Star);
  collect.noteColor = kNoteGemColor;
  collect.boom = boom;
  collect.renderer = renderer;
  collect.collider = trigger;
  return g;
}

}  // namespace

void calmParticles(platform::ParticleSettings& s, const Motion& motion) {
  s.rateOverTime *= motion.particleAmount;
  for (auto& burst : s.bursts) {
    burst.count = std::max(1, static_cast<int>(std::lround(static_cast<float>(burst.count) * motion.particleAmount)));
  }
  s.startSpeed *= motion.particleSpeed;
}

void configurePhysics() {
  using platform::Physics2D;
  Physics2D::setGravity(kGravity);
  // The aiming ray must pass through gems and pads; their layers already
  // keep them out of its mask, this keeps out any trigger.
  Physics2D::setQueriesHitTriggers(false);

  // The engine keeps the matrix across scenes: start from everything meeting.
  for (int a = 0; a < GameObject::kLayerCount; ++a)
    for (int b = 0; b < GameObject::kLayerCount; ++b) Physics2D::ignoreLayerCollision(a, b, false);
  // The character meets what it stands on, slides along, collects and dies on.
  // The destructer is a trigger that knocks away pieces (it kills by
  // distance, not by touch), so it never meets the character or the walls.
  // Knocked pieces fall freely: they meet nothing but the destructer and the
  // character, so they never pile up on a ledge.
  const int debris[] = {kObstacleLayer, kWallCapLayer, kPadLayer, kLeftDeathCubeLayer, kRightDeathCubeLayer};
  for (int a : debris) {
    for (int b : debris) Physics2D::ignoreLayerCollision(a, b);
    Physics2D::ignoreLayerCollision(a, kSideWallLayer);
    Physics2D::ignoreLayerCollision(a, kGemLayer);
  }
  Physics2D::ignoreLayerCollision(kPlayerLayer, kDestructerLayer);
  Physics2D::ignoreLayerCollision(kPlayerLayer, kWallCapLayer);
  Physics2D::ignoreLayerCollision(kDestructerLayer, kSideWallLayer);
  Physics2D::ignoreLayerCollision(kDestructerLayer, kGemLayer);
  Physics2D::ignoreLayerCollision(kGemLayer, kSideWallLayer);
}

std::vector<Pool> buildPieceTemplates(platform::Scene& scene, const Motion& motion) {
  GameObject& leftWall = wall(scene, "LeftWall", "WallLeft", 1);
  GameObject& rightWall = wall(scene, "RightWall", "WallRight", -1);
  GameObject& cap = tile(scene, "ObstacleCap", "Empty Wall", kWallCapLayer, SpriteShape::Box, kCapColor);
  GameObject& inner = tile(scene, "ObstacleTile", "Wall", kObstacleLayer, SpriteShape::Box, kTileColor);
  GameObject& tipLeft = tile(scene, "ObstacleTipLeft", "Wall", kObstacleLayer, SpriteShape::RoundedBox, kTipColor);
  GameObject& tipRight = tile(scene, "ObstacleTipRight", "Wall", kObstacleLayer, SpriteShape::RoundedBox, kTipColor);
  return {
      {"l_wall", leftWall, kWallPool},
      {"r_wall", rightWall, kWallPool},
      {"empty", cap, kEmptyPool},
      {"obstacle", inner, kObstaclePool},
      {"obstacle_left", tipLeft, kTipPool},
      {"obstacle_right", tipRight, kTipPool},
      {"death_cube", deathCube(scene, motion), kDeathCubePool},
      {"launchpad", launchPad(scene, motion), kPadPool},
      {"scores", gem(scene, motion), kGemPool},
  };
}

}  // namespace beatclimb::game
