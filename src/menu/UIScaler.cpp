/*
 * Keeps two side walls and their objects lined up with the screen's side edges. The first place()
 * call measures each object's distance from its wall, then every call turns the edges plus a
 * margin into world x positions and moves walls and objects there. start() places them once, and
 * update() does so again only when the camera's pixel size differs from the one last placed for.
 * Only x changes; y and z stay as they were.
 */
#include "menu/UIScaler.h"

#include <cmath>

#include "platform/core/SystemInfo.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"

namespace beatclimb {

namespace {

// Gives one entry per object, so indices match the object list; a missing wall or object leaves 0.
// The distance has no sign: a wall at -10 with an object at -7 gives 3.
std::vector<float> distancesFrom(const platform::GameObject* wall, const std::vector<platform::ObjectRef>& objects) {
  std::vector<float> d(objects.size(), 0.0f);
  if (!wall) return d;
  const float x = wall->transform().position().x;
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (const platform::GameObject* o = objects[i].get()) d[i] = std::fabs(x - o->transform().position().x);
  return d;
}

void moveX(platform::GameObject& object, float x) {
  const platform::Vector3 p = object.transform().position();
  object.transform().setPosition({x, p.y, p.z});
}

}  // namespace

float UIScaler::wallX(const platform::Camera& camera, bool right, float margin) {
  // A width of 1920 with a margin of 40 gives 1960 on the right and -40 on the left.
  const float screenX = right ? static_cast<float>(camera.pixelWidth()) + margin : -margin;
  return camera.screenToWorldPoint({screenX, 0, 0}).x;
}

platform::Vector3 UIScaler::getWorldPoint(platform::Vector3 screenPoint) {
  const platform::Camera* camera = platform::Camera::main();
  return camera ? camera->screenToWorldPoint(screenPoint) : screenPoint;
}

platform::Vector3 UIScaler::getScreenPoint(platform::Vector3 worldPoint) {
  const platform::Camera* camera = platform::Camera::main();
  return camera ? camera->worldToScreenPoint(worldPoint) : worldPoint;
}

void UIScaler::place(const platform::Camera& camera) {
  if (!measured_) {
    // The distances are the scene's layout: measured once, before any move.
    leftDistance_ = distancesFrom(wall_left.get(), wall_left_obstacles);
    rightDistance_ = distancesFrom(wall_right.get(), wall_right_obstacles);
    measured_ = true;
  }
  const float margin = screenMargin(platform::kDesktopFamily);
  const float left = wallX(camera, false, margin);
  const float right = wallX(camera, true, margin);
  if (platform::GameObject* wall = wall_left.get()) moveX(*wall, left);
  if (platform::GameObject* wall = wall_right.get()) moveX(*wall, right);
  // Uses the distances measured on the first call, so the object lists must not grow after it.
  for (std::size_t i = 0; i < wall_left_obstacles.size(); ++i)
    if (platform::GameObject* o = wall_left_obstacles[i].get()) moveX(*o, left + leftDistance_[i]);
  for (std::size_t i = 0; i < wall_right_obstacles.size(); ++i)
    if (platform::GameObject* o = wall_right_obstacles[i].get()) moveX(*o, right - rightDistance_[i]);
  placedWidth_ = camera.pixelWidth();
  placedHeight_ = camera.pixelHeight();
}

void UIScaler::start() {
  // Without a main camera the placed size stays 0 by 0, so update() does the first placement once
  // a camera with a real size exists.
  if (const platform::Camera* camera = platform::Camera::main()) place(*camera);
}

void UIScaler::update() {
  const platform::Camera* camera = platform::Camera::main();
  if (camera && (camera->pixelWidth() != placedWidth_ || camera->pixelHeight() != placedHeight_)) place(*camera);
}

}  // namespace beatclimb
