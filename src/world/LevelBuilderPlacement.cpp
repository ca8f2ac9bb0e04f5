// The pools and the placement of single pieces; the build routine that calls
// them is in LevelBuilder.cpp.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "world/DeathCubeManipulator.h"
#include "world/LaunchPadController.h"
#include "world/LevelBuilder.h"
#include "world/PointCollision.h"

namespace beatclimb {
namespace {

constexpr float kPieceDepth = -0.5f;   // obstacles and cubes sit just in front of the walls
constexpr float kWallLine = 4;         // pads and gems are laid out against x = +-4
constexpr int kBandCount = 8;          // a death cube follows one of the eight live bands

// Reused pieces keep the pose and body the destructer gave them; a placement
// puts them back in service.
void makeStatic(platform::GameObject& piece, bool noGravity = false) {
  if (auto* body = piece.getComponent<platform::Rigidbody2D>()) {
    body->setBodyType(platform::RigidbodyType2D::Static);
    if (noGravity) body->setGravityScale(0);
  }
  piece.transform().setRotation(0);
}

}  // namespace

void LevelBuilder::createObjectPool() {
  poolDictionary.clear();
  deathCubeScript.clear();
  for (const Pool& pool : pools) {
    std::deque<platform::ObjectRef> queue;
    const platform::GameObject* original = pool.templateObject.get();
    if (!original) platform::Log::write("world: level builder: pool \"" + pool.tag + "\" has no template");
    for (int i = 0; original && i < pool.size; ++i) {
      platform::GameObject& copy = world().instantiate(*original, levelParent.get());
      if (copy.compareTag("DeathCube"))
        if (auto* cube = copy.getComponent<DeathCubeManipulator>()) deathCubeScript.emplace_back(cube);
      copy.setActive(false);
      queue.emplace_back(copy);
    }
    poolDictionary[pool.tag] = std::move(queue);
  }
}

platform::GameObject* LevelBuilder::takeFromPool(const std::string& key) {
  auto it = poolDictionary.find(key);
  if (it == poolDictionary.end() || it->second.empty()) {
    if (missingPools_.insert(key).second)
      platform::Log::write("world: level builder: no pool \"" + key + "\" in the scene");
    return nullptr;
  }
  std::deque<platform::ObjectRef>& queue = it->second;
  platform::ObjectRef piece = queue.front();
  queue.pop_front();
  queue.push_back(piece);
  return piece.get();
}

void LevelBuilder::PlaceObstacle(int length, bool side, float height, bool isDeadly) {
  const float b = side ? 1.0f : -1.0f;
  const float y = levelOffset + height;
  if (isDeadly) {
    platform::GameObject* cube = takeFromPool("death_cube");
    if (!cube) return;
    cube->setActive(true);
    makeStatic(*cube);
    cube->transform().setPosition({(side ? -1.0f : 1.0f) + b * wallOffset, y, kPieceDepth});
    cube->setLayer(side ? kDeathCubeLayerRight : kDeathCubeLayerLeft);
    if (deathCubeScript.empty()) return;
    platform::Handle<DeathCubeManipulator> controller = deathCubeScript.front();
    deathCubeScript.pop_front();
    deathCubeScript.push_back(controller);
    if (DeathCubeManipulator* c = controller.get()) {
      c->peerIndex = platform::Random::range(0, kBandCount);
      c->side = side;
      c->wallOffset = wallOffset;
    }
    return;
  }

  if (platform::GameObject* base = takeFromPool("empty")) {
    base->setActive(true);
    makeStatic(*base, true);
    base->transform().setPosition({b * wallOffset, y, kPieceDepth});
  }
  for (int k = 1; k <= length; ++k) {
    const std::string key = k < length ? "obstacle" : (side ? "obstacle_right" : "obstacle_left");
    platform::GameObject* tile = takeFromPool(key);
    if (!tile) continue;
    tile->setActive(true);
    makeStatic(*tile);
    tile->transform().setPosition({b * wallOffset - b * static_cast<float>(k), y, kPieceDepth});
  }
}

void LevelBuilder::PlaceWall(bool side, float height, float scale) {
  platform::GameObject* wall = takeFromPool(side ? "r_wall" : "l_wall");
  if (!wall) return;
  wall->setActive(true);
  wall->transform().setPosition({(side ? 1.0f : -1.0f) * wallOffset, height, 0});
  wall->transform().setLocalScale({1, scale, 0});
}

platform::ObjectRef LevelBuilder::PlaceLaunchPad(float xOffset, float height, bool side, PadDirection direction,
                                                 int id, platform::ObjectRef targeter, float jumpTime) {
  platform::GameObject* pad = takeFromPool("launchpad");
  if (!pad) return {};
  // Off and on again, so its enable-time reset runs even when it is still in view.
  pad->setActive(false);
  pad->setActive(true);
  const float x = (side ? kWallLine : -kWallLine) - (side ? 1.0f : -1.0f) * xOffset;
  const float y = levelOffset + height;
  pad->transform().setPosition({x, y, 0});
  makeStatic(*pad);

  if (auto* controller = pad->getComponent<LaunchPadController>()) {
    controller->direction = direction;
    controller->id = id;
    controller->jumpTime = jumpTime == 0 ? kLastPadJumpTime : jumpTime;
    controller->target = {side ? -kWallLine : kWallLine, y};
  }
  // Consecutive pads of a chain are linked as they are placed, also across builds.
  if (platform::GameObject* previous = targeter.get()) {
    auto* before = previous->getComponent<LaunchPadController>();
    if (before && before->id == id - 1) before->target = {x, y};
  }
  return platform::ObjectRef(pad);
}

void LevelBuilder::placeGem(const ScoreObject& gem, bool side, float height) {
  platform::GameObject* piece = takeFromPool("scores");
  if (!piece) return;
  // Off, then on with the new kind, so its enable-time set-up sees the kind.
  piece->setActive(false);
  if (auto* collect = piece->getComponent<PointCollision>()) collect->isNoteGem = gem.vip;
  piece->setActive(true);
  piece->transform().setPosition({side ? kWallLine - gem.xOffset : gem.xOffset - kWallLine, gem.y + height, 0});
}

}  // namespace beatclimb
