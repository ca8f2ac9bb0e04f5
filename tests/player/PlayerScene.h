#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/Level.h"
#include "pipeline/References.h"
#include "platform/audio/AudioClip.h"
#include "platform/host/SoundSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/sound/NullAudioOutput.h"
#include "player/OnCollisionManager.h"
#include "player/PlayerController.h"
#include "visuals/AudioPeer.h"

namespace player_test {

// The layers these tests lay the game scene out on; the mask of the aiming
// ray holds the side walls and the obstacle blocks only.
constexpr int kWallLayer = 8;        // the side walls
constexpr int kObstacleLayer = 9;    // obstacle blocks
constexpr int kPlayerLayer = 10;
constexpr int kPickupLayer = 11;     // gems and launch pads (triggers)
constexpr int kDestructerLayer = 12;
constexpr std::uint32_t kJumpMask =
    platform::Physics2D::layerBit(kWallLayer) | platform::Physics2D::layerBit(kObstacleLayer);

// Character values that climb, cross and dodge on the 7-unit course (the
// figures the game scene starts from).
struct Tuning {
  float baseScale = 0.6f;                 // the fixed 0.6 off-wall scale, so landing does not change size
  float collisionPlacementOffset = 0.3f;  // half the 1-unit box at that scale: flush with the wall face
  float slidingSpeed = 8;                 // units/s; a landing adds half, the beats add up to 1.08 of it
  float slidingDrag = 1.5f;               // per second: the slide loses half its speed in about 0.7 s
  float airDrag = 0.2f;
  float crouchHeight = 0.45f;
  float jumpForce = 18;                   // units/s: about 0.5 s from wall to wall
  float stretchAmount = 1.3f;
  float gravityScale = 2;                 // as the contacts set it off the walls
  float friction = 0;                     // the character's: a landing keeps its vertical speed
};

// Saves and puts back the global references the game classes write.
class ReferencesGuard {
 public:
  ~ReferencesGuard() {
    beatclimb::References::src = src_;
    beatclimb::References::peer = peer_;
    beatclimb::References::currentSongTime = time_;
    beatclimb::References::visColor_1 = color_;
  }

 private:
  platform::AudioSource* src_ = beatclimb::References::src;
  platform::Handle<beatclimb::AudioPeer> peer_ = beatclimb::References::peer;
  float time_ = beatclimb::References::currentSongTime;
  platform::Color color_ = beatclimb::References::visColor_1;
};

inline platform::AudioClipPtr silentClip(float seconds, int rate = 8000) {
  return std::make_shared<platform::AudioClip>("silence", 1, rate,
                                               std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f));
}

// A headless game scene on 0.02 s frames (one fixed step each) with physics,
// input and a null sound output, a camera at the origin, and the pieces the
// character meets, built on demand.
class GameScene {
 public:
  GameScene() {
    run.engine().addSubsystem<platform::InputSystem>(run.engine(), platform::InputDef{.readSdlEvents = false});
    physics = &run.engine().addSubsystem<platform::PhysicsWorld2D>();
    run.engine().addSubsystem<platform::SoundSystem>(std::make_unique<platform::NullAudioOutput>());
    platform::GameObject& cam = world().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, platform::Camera::kDefaultDepth});
    camera = &cam.addComponent<platform::Camera>();
    camera->setScreenSize(540, 960);
    beatclimb::References::visColor_1 = platform::Color::white();
    beatclimb::References::src = nullptr;
    beatclimb::References::peer = nullptr;
    beatclimb::References::currentSongTime = 0;
  }

  platform::World& world() { return run.world(); }
  platform::InputSystem& input() { return *platform::InputSystem::of(run.engine()); }
  void steps(int n) { run.run(n); }

  // The music player with a silent song of `seconds` and, when given, its level.
  platform::AudioSourceComponent& musicPlayer(float seconds, std::optional<beatclimb::Level> level = {}) {
    platform::GameObject& music = world().createObject("MusicPlayer");
    music.setTag("MusicPlayer");
    world().dontDestroyOnLoad(music);  // as the game keeps it across scene loads
    auto& source = music.addComponent<platform::AudioSourceComponent>();
    source.setClip(silentClip(seconds));
    beatclimb::References::src = &source;
    if (level) music.addComponent<beatclimb::Level>() = *level;
    // The band object only carries its outputs here: the tests set them.
    auto& peer = music.addComponent<beatclimb::AudioPeer>();
    peer.setEnabled(false);
    beatclimb::References::peer = peer;
    return source;
  }
  beatclimb::AudioPeer& peer() { return *beatclimb::References::peer; }

  platform::GameObject& block(const std::string& name, const std::string& tag, int layer, platform::Vector2 at,
                              platform::Vector3 scale = {1, 1, 0}) {
    platform::GameObject& o = world().createObject(name);
    o.setTag(tag);
    o.setLayer(layer);
    o.transform().setPosition({at.x, at.y, 0});
    o.transform().setLocalScale(scale);
    o.addComponent<platform::BoxCollider2D>();
    return o;
  }
  // The two side walls as the builder places them: lines at x = -+4, one unit
  // wide, `height` tall and centred at half of it.
  void sideWalls(float height = 200) {
    block("l_wall", "WallLeft", kWallLayer, {-4, height / 2}, {1, height, 0});
    block("r_wall", "WallRight", kWallLayer, {4, height / 2}, {1, height, 0});
  }
  // An obstacle tile (tag "Wall") with the static body the builder gives it.
  platform::GameObject& obstacle(platform::Vector2 at) {
    platform::GameObject& o = block("obstacle", "Wall", kObstacleLayer, at);
    o.addComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Static);
    return o;
  }

  beatclimb::PlayerController& character(platform::Vector2 at, const Tuning& t = {}) {
    platform::GameObject& o = world().createObject("Player");
    o.setTag("Player");
    o.setLayer(kPlayerLayer);
    o.transform().setPosition({at.x, at.y, 0});
    o.transform().setLocalScale({t.baseScale, t.baseScale, 0});
    auto& body = o.addComponent<platform::Rigidbody2D>();
    body.setGravityScale(t.gravityScale);
    body.setDrag(t.airDrag);
    o.addComponent<platform::BoxCollider2D>().setFriction(t.friction);
    platform::GameObject& look = o.createChild("Sprite");
    auto& sprite = look.addComponent<platform::SpriteRenderer>();
    auto& trail = o.addComponent<platform::TrailRenderer>();
    platform::GameObject& dust = world().createObject("SlidingParticles");
    auto& sliding = dust.addComponent<platform::ParticleSystem>();
    auto& death = o.addComponent<platform::ParticleSystem>();
    platform::GameObject& cross = world().createObject("Crosshair");
    cross.addComponent<platform::SpriteRenderer>().setEnabled(false);

    auto& c = o.addComponent<beatclimb::PlayerController>();
    c.baseScale = t.baseScale;
    c.slidingSpeed = t.slidingSpeed;
    c.slidingDrag = t.slidingDrag;
    c.airDrag = t.airDrag;
    c.crouchHeight = t.crouchHeight;
    c.stretchAmount = t.stretchAmount;
    c.jumpForce = t.jumpForce;
    c.collisionPlacementOffset = t.collisionPlacementOffset;
    c.playerRenderer = sprite;
    c.trail = trail;
    c.body = body;
    c.jumpMask = kJumpMask;
    c.crosshair = cross;
    c.DeathParticles = death;
    c.SlidingParticles = sliding;
    o.addComponent<beatclimb::OnCollisionManager>().controller = c;
    return c;
  }

  // Pointer input at a world point, entering at the next frame.
  platform::Vector2 screenOf(platform::Vector2 worldPoint) const {
    const platform::Vector3 s = camera->worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    return {s.x, s.y};
  }
  void mouse(platform::MouseAction action, platform::Vector2 worldPoint) {
    input().injectMouse(action, screenOf(worldPoint));
  }
  void touch(std::int64_t finger, platform::TouchPhase phase, platform::Vector2 worldPoint) {
    input().injectTouch(finger, phase, screenOf(worldPoint));
  }

  ReferencesGuard guard;  // first: puts the references back after everything else is gone
  platform::HeadlessRunner run{0.02};
  platform::PhysicsWorld2D* physics = nullptr;
  platform::Camera* camera = nullptr;
};

// Frames of a level at the analysis rate, all silent unless set.
inline beatclimb::Level levelWithFrames(float seconds, int frames) {
  beatclimb::Level level;
  level.levelSize = static_cast<int>(seconds * 10.5f);
  for (int i = 0; i < frames; ++i) level.spectralFluxSamples.emplace_back(seconds * static_cast<float>(i) / frames);
  level.subLevels.emplace_back(1.0f);
  return level;
}

}  // namespace player_test
