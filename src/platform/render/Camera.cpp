/*
 * Keeps a list of the living cameras, which each constructor joins and the destructor leaves, and
 * searches it for the one to draw the world through. A new screen size goes to the cameras on that
 * list and into the defaults for later ones. The two point conversions share pixelsPerUnit and
 * undo each other.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace platform {

namespace {
// The screen size cameras start with until a renderer reports the window's.
int defaultWidth = 540;
int defaultHeight = 960;
}  // namespace

Camera::Camera() : pixelWidth_(defaultWidth), pixelHeight_(defaultHeight) { allCameras().push_back(this); }

// The list holds addresses, so a copy has to add itself; otherwise main and setScreenSizeForAll
// would miss it.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize_(other.orthographicSize_),
      background_(other.background_),
      pixelWidth_(other.pixelWidth_),
      pixelHeight_(other.pixelHeight_) {
  allCameras().push_back(this);
}

Camera::~Camera() {
  auto& list = allCameras();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Camera*>& Camera::allCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera* Camera::main() {
  Engine* engine = Engine::current();
  if (!engine) return nullptr;
  const World* world = &engine->world();
  Camera* first = nullptr;
  for (Camera* c : allCameras()) {
    // Unattached, a template's, another engine's, disabled or inactive: not a view.
    if (!c->isActiveAndEnabled() || c->gameObject().world() != world) continue;
    // A tagged camera wins even over an untagged one earlier in the list, so the search goes on
    // after first is set.
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::setScreenSize(int width, int height) {
  pixelWidth_ = std::max(width, 1);
  pixelHeight_ = std::max(height, 1);
}

void Camera::setScreenSizeForAll(int width, int height) {
  defaultWidth = std::max(width, 1);
  defaultHeight = std::max(height, 1);
  for (Camera* c : allCameras()) c->setScreenSize(width, height);
}

// With the defaults, 960 pixels over 2 * 5 units give 96. The lower bound keeps a size of zero
// from dividing by zero and a negative one from mirroring the picture.
float Camera::pixelsPerUnit() const {
  return static_cast<float>(pixelHeight_) / (2.0f * std::max(orthographicSize_, 1e-6f));
}

// Seen from (0, 0, -10) on a 540 x 960 screen at 96 pixels per unit, world (1, 2, 0) lands on
// (366, 672, 10).
Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  Vector3 eye = isAttached() ? transform().position() : Vector3{0, 0, kDefaultDepth};
  float ppu = pixelsPerUnit();
  return {(world.x - eye.x) * ppu + pixelWidth_ * 0.5f, (world.y - eye.y) * ppu + pixelHeight_ * 0.5f,
          world.z - eye.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  Vector3 eye = isAttached() ? transform().position() : Vector3{0, 0, kDefaultDepth};
  float ppu = pixelsPerUnit();
  return {(screen.x - pixelWidth_ * 0.5f) / ppu + eye.x, (screen.y - pixelHeight_ * 0.5f) / ppu + eye.y,
          screen.z + eye.z};
}

}  // namespace platform
