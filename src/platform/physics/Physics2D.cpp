/*
 * Forwards static calls from game code to whichever physics world is current, looked up anew on
 * each call. Reads fall back quietly to a default when there is no world, while writes go through
 * a helper that logs the lost change.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace platform {

namespace {

// Returns null after logging, so callers must test the result; what names the refused call in the
// message.
PhysicsWorld2D* worldOrLog(const char* what) {
  PhysicsWorld2D* world = PhysicsWorld2D::current();
  if (!world) Log::warning(std::string("physics: ") + what + " without a physics world; ignored");
  return world;
}

}  // namespace

std::optional<RaycastHit2D> Physics2D::raycast(Vector2 origin, Vector2 direction, float distance,
                                               std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld2D* world = PhysicsWorld2D::current();
  return world ? world->raycast(origin, direction, distance, layerMask, triggers) : std::nullopt;
}

Collider* Physics2D::overlapPoint(Vector2 point, std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld2D* world = PhysicsWorld2D::current();
  return world ? world->overlapPoint(point, layerMask, triggers) : nullptr;
}

bool Physics2D::queriesHitTriggers() {
  PhysicsWorld2D* world = PhysicsWorld2D::current();
  return world ? world->queriesHitTriggers() : true;
}

void Physics2D::setQueriesHitTriggers(bool hit) {
  if (PhysicsWorld2D* world = worldOrLog("setQueriesHitTriggers")) world->setQueriesHitTriggers(hit);
}

Vector2 Physics2D::gravity() {
  PhysicsWorld2D* world = PhysicsWorld2D::current();
  // Without a world this reports the gravity a new one would start with.
  return world ? world->gravity() : Vector2{0, PhysicsWorld2D::kDefaultGravityY};
}

void Physics2D::setGravity(Vector2 gravity) {
  if (PhysicsWorld2D* world = worldOrLog("setGravity")) world->setGravity(gravity);
}

void Physics2D::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The world stores which layers collide, the opposite of ignoring, hence the negation here and
  // in the getter.
  if (PhysicsWorld2D* world = worldOrLog("ignoreLayerCollision")) world->setLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::getIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld2D* world = PhysicsWorld2D::current();
  // False without a world: no pair counts as ignored.
  return world && !world->layersCollide(layerA, layerB);
}

}  // namespace platform
