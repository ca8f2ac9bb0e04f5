/*
 * Each update projects the centre of a UI rectangle into the world and places the follower object
 * there, after switching that object on or off to match the rectangle.
 */
#include "scenes/mainmenu/FollowRect.h"

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace beatclimb::mainmenu {

void FollowRect::update() {
  platform::RectTransform* rect = target.get();
  platform::GameObject* object = follower.get();
  const platform::Camera* camera = platform::Camera::main();
  if (!object || !camera) return;
  bool shown = rect && rect->gameObject().activeInHierarchy();
  const platform::ScreenRect r = rect ? rect->screenRect() : platform::ScreenRect{};
  if (const platform::RectTransform* clip = frame.get(); shown && clip) {
    shown = clip->screenRect().contains(r.x + r.width / 2, r.y + r.height / 2);
  }
  if (object->activeSelf() != shown) object->setActive(shown);
  if (!shown) return;
  // The depth is the distance from the camera to the z = 0 plane: a camera at z -10 gives 10.
  const platform::Vector3 world =
      camera->screenToWorldPoint({r.x + r.width / 2, r.y + r.height / 2, -camera->transform().position().z});
  object->transform().setPosition({world.x, world.y, 0});
}

}  // namespace beatclimb::mainmenu
