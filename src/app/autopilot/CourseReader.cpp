/*
 * Turns the live scene into a plain Course snapshot for the planner and rebuilds the beat track
 * beside it. Each read first renews lost object handles, then resets the course and fills in the
 * clock, the music level and the run's end times. The character comes next, then the pieces, then
 * the destructer. That order matters: the gem cut-off needs the character's position, and the
 * destructer's rise needs the music level. Without a player the read stops before touching the
 * course or the beats.
 */
#include "app/autopilot/CourseReader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/autopilot/PilotTuning.h"
#include "levelgen/Level.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"
#include "visuals/AudioPeer.h"
#include "world/DeathCubeManipulator.h"
#include "world/DestructerScript.h"
#include "world/LaunchPadController.h"
#include "world/LevelBuilder.h"
#include "world/PointCollision.h"

namespace beatclimb::autopilot {
namespace {

using platform::GameObject;
using platform::Vector2;

// Two blocks belong to one ledge when they sit at the same height.
constexpr float kSameHeight = 0.01f;  // world units

// The box of an object's box collider in the world, rotation left out (the
// pieces it is used for stand upright while they matter).
Box colliderBox(const GameObject& object) {
  const platform::Vector3 p = object.transform().position();
  const platform::Vector3 s = object.transform().lossyScale();
  // Absolute scale keeps left below right on a mirrored piece, while the offset below keeps the
  // scale's sign so that it flips with the piece. With x scale -2, a collider 1 wide at offset
  // 0.25 becomes 2 wide at offset -0.5. An object without a box collider counts as one unit times
  // its scale.
  Vector2 size{std::abs(s.x), std::abs(s.y)};
  Vector2 offset{0, 0};
  if (const auto* box = object.getComponent<platform::BoxCollider2D>()) {
    size = {box->size().x * std::abs(s.x), box->size().y * std::abs(s.y)};
    offset = {box->offset().x * s.x, box->offset().y * s.y};
  }
  const float cx = p.x + offset.x;
  const float cy = p.y + offset.y;
  return {cx - size.x / 2, cx + size.x / 2, cy - size.y / 2, cy + size.y / 2};
}

// A piece with a dynamic body moves under physics, so it no longer counts as a ledge standing in
// its place. A piece without a body counts as still standing.
bool knocked(const GameObject& piece) {
  const auto* body = piece.getComponent<platform::Rigidbody2D>();
  return body && body->bodyType() == platform::RigidbodyType2D::Dynamic;
}

template <typename Visit>
void forEachActive(const LevelBuilder& builder, const std::string& key, Visit visit) {
  // A lookup by find leaves the builder's pools untouched; a key without a pool simply yields no
  // visits.
  const auto it = builder.poolDictionary.find(key);
  if (it == builder.poolDictionary.end()) return;
  for (const platform::ObjectRef& ref : it->second) {
    const GameObject* piece = ref.get();
    if (piece && piece->activeInHierarchy()) visit(*piece);
  }
}

Surface surfaceOf(const std::string& tag) {
  if (tag == "WallLeft") return Surface::LeftWall;
  if (tag == "WallRight") return Surface::RightWall;
  // The plain "Wall" tag belongs to obstacle blocks; the side walls carry their own two tags.
  if (tag == "Wall") return Surface::Ledge;
  return Surface::None;
}

}  // namespace

// Searches only for handles that are empty, so a normal frame costs no scene search. The menu is
// taken from the builder and therefore has to come after it.
void CourseReader::find(platform::Engine& engine) {
  if (!player_)
    if (GameObject* p = GameObject::findWithTag("Player")) player_ = p->getComponent<PlayerController>();
  if (!builder_) {
    platform::Scene& scene = engine.world().activeScene();
    for (std::size_t i = 0; i < scene.rootCount() && !builder_; ++i)
      if (auto* b = scene.root(i).getComponent<LevelBuilder>()) builder_ = b;
  }
  if (!destructer_)
    if (GameObject* d = GameObject::findWithTag("Deathstructer")) destructer_ = d->getComponent<DestructerScript>();
  if (!menu_)
    if (LevelBuilder* b = builder_.get()) menu_ = b->menu;
}

bool CourseReader::read(platform::Engine& engine, Course& course) {
  find(engine);
  const PlayerController* p = player_.get();
  if (!p) return false;
  // The pieces are appended below, so last frame's lists must be emptied first. The reset also
  // restores the defaults that stand when a builder, body or destructer is absent.
  course = Course{};
  course.songTime = References::currentSongTime;
  if (const AudioPeer* peer = References::peer.get()) course.musicLevel = peer->AVG;
  beats_ = BeatTrack(p->level.get(), p->slidingSpeed);
  if (!beats_.empty()) {
    // The run controller goes by the song's playback position, which can
    // stand a few hundredths off the music clock the plans count in.
    const platform::AudioSource* source = References::src;
    const float playback = source ? source->time() : course.songTime;
    // Moves both end times onto the music clock: with songTime 60.05 and playback 60.00, they fall
    // 0.05 later. With no beats they stay at their far-off defaults.
    const float offset = course.songTime - playback;
    course.controlEnds = beats_.length() - tuning::kControlEndsBefore + offset;
    course.runEnds = beats_.length() - tuning::kRunEndsBefore + offset;
  }
  readCharacter(course);
  readPieces(course);
  readDestructer(course);
  return true;
}

void CourseReader::readCharacter(Course& course) const {
  const PlayerController& p = *player_.get();
  Character& c = course.character;
  const platform::Vector3 at = p.transform().position();
  c.position = {at.x, at.y};
  if (const platform::Rigidbody2D* body = p.body.get()) {
    c.velocity = body->velocity();
    c.gravityScale = body->gravityScale();
    c.drag = body->drag();
    c.xFrozen = platform::hasConstraint(body->constraints(), platform::RigidbodyConstraints2D::FreezePositionX);
  }
  // Mind the names: the slider is the side wall, and the controller's "wall" is an obstacle block.
  c.onWall = p.collidingWithSlider;
  c.onLedge = p.collidingWithWall;
  c.levitating = p.isLevitating;
  c.surface = surfaceOf(p.colliderTag);
  c.jumpSpeed = p.prevJumpF;
  c.lastBeatIndex = p.lastBeatIndex;
  c.carriedLift = p.lSpeedy;

  MotionRules& r = course.rules;
  r.gravity = platform::Physics2D::gravity();
  r.slidingSpeed = p.slidingSpeed;
  r.slidingDrag = p.slidingDrag;
  r.airDrag = p.airDrag;
  r.jumpForce = p.jumpForce;
  r.placementOffset = p.collisionPlacementOffset;
  r.flyingAccelaration = p.flyingAccelaration;
  float colliderSize = 1;
  if (const auto* box = p.gameObject().getComponent<platform::BoxCollider2D>()) colliderSize = box->size().x;
  // Built from the base scale, not the transform's current one, so the result is the standing size
  // whatever the present stretch.
  r.halfSize = p.baseScale * colliderSize * 0.5f;
  r.stretchAmount = p.stretchAmount;
  r.inAirRotation = p.inAirRotation;
  if (const LevelBuilder* b = builder_.get()) {
    float wallHalfWidth = 0.5f;
    forEachActive(*b, "l_wall", [&](const GameObject& wall) {
      const Box box = colliderBox(wall);
      wallHalfWidth = (box.right - box.left) * 0.5f;
    });
    // The offset is to the wall's centre, so half its thickness comes off: offset 4 and half width
    // 0.5 give a face at 3.5. The 0.5 stands in when no left wall is active.
    r.wallFace = b->wallOffset - wallHalfWidth;
  }
}

void CourseReader::addTile(Course& course, const GameObject& tile) const {
  const Box box = colliderBox(tile);
  const bool right = box.centreX() > 0;
  // Blocks on the same side at the same height widen one ledge; its bottom and top stay those of
  // the first block. Blocks spanning 1.5 to 2.5 and 2.5 to 3.5 become one ledge from 1.5 to 3.5.
  for (Ledge& l : course.ledges) {
    if (l.rightWall != right || std::abs(l.box.centreY() - box.centreY()) > kSameHeight) continue;
    l.box.left = std::min(l.box.left, box.left);
    l.box.right = std::max(l.box.right, box.right);
    return;
  }
  course.ledges.push_back({box, right});
}

void CourseReader::readPieces(Course& course) const {
  const LevelBuilder* builder = builder_.get();
  if (!builder) return;
  const LevelBuilder& b = *builder;
  for (const char* key : {"obstacle", "obstacle_left", "obstacle_right"}) {
    forEachActive(b, key, [&](const GameObject& tile) {
      if (!knocked(tile)) addTile(course, tile);
    });
  }
  forEachActive(b, "death_cube", [&](const GameObject& cube) {
    const auto* m = cube.getComponent<DeathCubeManipulator>();
    if (!m || !m->working) return;
    Box box = colliderBox(cube);
    // As wide as its band can ever make it, from the wall's face inwards.
    const float face = m->wallOffset - 0.5f;
    // Only the horizontal extent is replaced; the height stays the collider's. With wallOffset 4
    // and maxSize 2, a right-hand cube spans 1.5 to 3.5 and a left-hand one -3.5 to -1.5.
    if (m->side) {
      box.right = face;
      box.left = face - m->maxSize;
    } else {
      box.left = -face;
      box.right = -face + m->maxSize;
    }
    course.hazards.push_back({box, m->side});
  });
  forEachActive(b, "launchpad", [&](const GameObject& object) {
    const auto* pad = object.getComponent<LaunchPadController>();
    if (!pad || !pad->isWorking) return;
    const platform::Vector3 at = object.transform().position();
    course.pads.push_back({colliderBox(object), {at.x, at.y}, pad->target, pad->jumpTime});
  });
  // Gems well below the character are past: the destructer kills before it
  // could fall to them. Dropped, they leave the model's count of the gems it
  // tells apart (64) to the ones ahead.
  const float pastGems = course.character.position.y - tuning::kPastGemDepth;
  forEachActive(b, "scores", [&](const GameObject& object) {
    const auto* gem = object.getComponent<PointCollision>();
    const platform::BoxCollider2D* trigger = gem ? gem->collider.get() : nullptr;
    // A gem counts only while its trigger is enabled.
    if (!trigger || !trigger->enabled()) return;
    const Box box = colliderBox(object);
    if (box.top >= pastGems) course.gems.push_back({box});
  });
  // Pools hand out pieces in their own order, but Course promises these three lists by ascending
  // bottom. Pads carry no such promise and stay unsorted.
  const auto byBottom = [](const auto& a, const auto& b) { return a.box.bottom < b.box.bottom; };
  std::sort(course.ledges.begin(), course.ledges.end(), byBottom);
  std::sort(course.hazards.begin(), course.hazards.end(), byBottom);
  std::sort(course.gems.begin(), course.gems.end(),
            [](const Gem& a, const Gem& b) { return a.trigger.bottom < b.trigger.bottom; });
}

void CourseReader::readDestructer(Course& course) const {
  MotionRules& r = course.rules;
  const DestructerScript* d = destructer_.get();
  // Leaving here keeps the destructer flag false from the reset.
  if (!d || !d->isActiveAndEnabled()) return;
  r.destructer = true;
  course.destructerY = d->transform().position().y;
  // The planned level is a floor: quiet music never makes the assumed rise slower than that, while
  // louder music raises it.
  const float level = std::max(course.musicLevel, tuning::kPlannedMusicLevel);
  r.destructerRisePerStep = d->baseSpeed + level * d->peerMultiplier;
  r.destructerMinDistance = d->minDistanceFromPlayer;
  r.destructerKillInset = DestructerScript::kDeathMargin;
}

// These handles can be empty even after a successful read, except the character's, which that read
// required.
PlayerController* CourseReader::character() const { return player_.get(); }
LevelBuilder* CourseReader::builder() const { return builder_.get(); }
LevelMenuHandler* CourseReader::runController() const { return menu_.get(); }

}  // namespace beatclimb::autopilot
