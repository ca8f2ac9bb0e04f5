#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace beatclimb::mainmenu {

// Keeps a world object (a theme card's preview bars) on the centre of a UI
// rectangle, so that it slides with its page and stays on its card on any
// window. The object is hidden while the rectangle is, and while its centre
// lies outside the clipping frame (a wide window shows the world beside the
// frame, where the pages that are not shown lie).
class FollowRect : public platform::Behaviour {
 public:
  platform::Handle<platform::RectTransform> target;
  platform::Handle<platform::RectTransform> frame;
  platform::ObjectRef follower;

 protected:
  void update() override;
};

}  // namespace beatclimb::mainmenu
