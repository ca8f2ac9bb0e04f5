/*
 * Sets up what the world tests need to run a level builder: templates for each kind of piece, the
 * pools made from them, and small levels to build. The template functions create objects in the
 * active scene and fill in component references and tuning values in code. pools() gathers them
 * under the builder's keys, and builder() puts the level on the music player before it creates the
 * builder and hands over parent and pools. Tests then step the scene and read the result back with
 * placed(). The free functions at the end make the level data.
 */
#pragma once

#include <string>
#include <vector>

#include "player/PlayerScene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"
#include "run/LevelMenuHandler.h"
#include "world/DeathCubeManipulator.h"
#include "world/LaunchPadController.h"
#include "world/LevelBuilder.h"
#include "world/PointCollision.h"

namespace world_test {

using player_test::kObstacleLayer;
using player_test::kPickupLayer;
using player_test::kWallLayer;

// Pool sizes of the test scene; small, so that reuse shows quickly.
struct PoolSizes {
  // Applies to each of the four tile pools separately, so 12 means 48 tiles together. The two side
  // walls are not sized here and get one copy each.
  int tiles = 12;
  int deathCubes = 4;
  int pads = 6;
  int gems = 6;
};

// The game scene with the builder's templates and pools, on top of the
// player tests' scene.
class WorldScene : public player_test::GameScene {
 public:
  platform::Scene& scene() { return world().activeScene(); }

  // Common base of tiles, death cubes and pads: a static body with a collider. Each call creates
  // another template, so a caller should keep the returned reference instead of asking again.
  platform::GameObject& tileTemplate(const std::string& name, const std::string& tag, int layer) {
    platform::GameObject& t = scene().createTemplate(name);
    t.setTag(tag);
    t.setLayer(layer);
    t.addComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Static);
    t.addComponent<platform::BoxCollider2D>();
    return t;
  }
  platform::GameObject& deathCubeTemplate() {
    platform::GameObject& t = tileTemplate("death_cube", "DeathCube", 0);
    auto& cube = t.addComponent<beatclimb::DeathCubeManipulator>();
    // The component's references are set by hand to the parts on this same template. The body
    // comes from tileTemplate(), so it is fetched, while the renderer is added here.
    cube.body = *t.getComponent<platform::Rigidbody2D>();
    cube.renderer = t.addComponent<platform::SpriteRenderer>();
    cube.minSize = 0.5f;
    cube.maxSize = 2;
    cube.peerMultiplier = 1;
    cube.workingColor = {1, 0, 0, 1};
    cube.notWorkingColor = {0.3f, 0.3f, 0.3f, 1};
    return t;
  }
  platform::GameObject& padTemplate() {
    platform::GameObject& t = tileTemplate("launchpad", "Untagged", kPickupLayer);
    // tileTemplate() leaves an ordinary collider, which is changed into a trigger for the pad.
    t.getComponent<platform::BoxCollider2D>()->setTrigger(true);
    auto& pad = t.addComponent<beatclimb::LaunchPadController>();
    pad.body = *t.getComponent<platform::Rigidbody2D>();
    pad.renderer = t.addComponent<platform::SpriteRenderer>();
    pad.particles = t.addComponent<platform::ParticleSystem>();
    pad.color1 = {0, 0, 1, 1};
    return t;
  }
  // Built without tileTemplate(), as a gem has no body of its own, just a half-unit trigger box.
  platform::GameObject& gemTemplate() {
    platform::GameObject& t = scene().createTemplate("scores");
    t.setLayer(kPickupLayer);
    auto& box = t.addComponent<platform::BoxCollider2D>(platform::Vector2{0.5f, 0.5f});
    box.setTrigger(true);
    auto& gem = t.addComponent<beatclimb::PointCollision>();
    gem.collider = box;
    gem.renderer = t.addComponent<platform::SpriteRenderer>();
    gem.boom = t.addComponent<platform::ParticleSystem>();
    // Two different shapes, so that a test can tell the kinds apart by sprite alone.
    gem.normal = platform::Sprite::shape(platform::SpriteShape::Diamond);
    gem.note = platform::Sprite::shape(platform::SpriteShape::Star);
    gem.noteColor = {1, 0.8f, 0, 1};
    return t;
  }

  // The nine pools the builder asks for.
  std::vector<beatclimb::Pool> pools(const PoolSizes& n = {}) {
    platform::GameObject& left = tileTemplate("l_wall", "WallLeft", kWallLayer);
    platform::GameObject& right = tileTemplate("r_wall", "WallRight", kWallLayer);
    // Each entry is key, template and number of copies. The keys are what placed() looks up in the
    // builder's dictionary.
    return {{"l_wall", left, 1},
            {"r_wall", right, 1},
            {"empty", tileTemplate("empty", "Empty Wall", kObstacleLayer), n.tiles},
            {"obstacle", tileTemplate("obstacle", "Wall", kObstacleLayer), n.tiles},
            {"obstacle_left", tileTemplate("obstacle_left", "Wall", kObstacleLayer), n.tiles},
            {"obstacle_right", tileTemplate("obstacle_right", "Wall", kObstacleLayer), n.tiles},
            {"death_cube", deathCubeTemplate(), n.deathCubes},
            {"launchpad", padTemplate(), n.pads},
            {"scores", gemTemplate(), n.gems}};
  }

  // A builder over the given level (put on the music player first), its
  // pieces under "Level". The character is optional: without one nothing
  // is built after the first second.
  beatclimb::LevelBuilder& builder(const beatclimb::Level& level, float seconds, const PoolSizes& n = {}) {
    musicPlayer(seconds, level);
    platform::GameObject& parent = world().createObject("Level");
    platform::GameObject& o = world().createObject("LevelBuilder");
    auto& b = o.addComponent<beatclimb::LevelBuilder>();
    b.levelParent = parent;
    b.pools = pools(n);
    return b;
  }

  // The active copies of a pool, oldest placement first.
  static std::vector<platform::GameObject*> placed(beatclimb::LevelBuilder& b, const std::string& key) {
    // Keeps the dictionary's own order and leaves out references whose object is gone and copies
    // that are switched off. The returned pointers are borrowed from the scene.
    std::vector<platform::GameObject*> out;
    for (const platform::ObjectRef& ref : b.poolDictionary.at(key))
      if (platform::GameObject* o = ref.get(); o && o->activeSelf()) out.push_back(o);
    return out;
  }
};

// A level of `seconds` one-second sub-levels of density 1, nothing in them.
inline beatclimb::Level emptyLevel(int seconds) {
  beatclimb::Level level;
  // The fraction is cut off: 3 seconds give 31.5 and so 31, 4 seconds give 42.
  level.levelSize = static_cast<int>(static_cast<float>(seconds) * 10.5f);
  for (int i = 0; i < seconds; ++i) level.subLevels.emplace_back(1.0f);
  // The flux list grows with the same length, 129 default samples for 3 seconds. A negative length
  // must not be passed, as the cast would turn it into a huge count.
  level.spectralFluxSamples.resize(static_cast<std::size_t>(seconds) * 43);
  return level;
}

// Sets the fields the constructor does not take. The caller must pick subLevel and id to match the
// level, since nothing is checked here.
inline beatclimb::Obstacle obstacle(float y, int size, bool side, int subLevel, int id, bool deadly = false) {
  beatclimb::Obstacle o(y, size, 1.0f);
  o.side = side;
  o.deadly = deadly;
  o.subLevel_ID = subLevel;
  o.id = id;
  return o;
}

}  // namespace world_test
