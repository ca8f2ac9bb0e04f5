#pragma once

#include <string>

#include "platform/runtime/Handle.h"

namespace beatclimb {

// One kind of pooled level piece, as the scene configures it: the key the
// builder asks for, the template object the copies are made from (a scene
// template, Scene::createTemplate), and how many copies to make.
struct Pool {
  std::string tag;
  platform::ObjectRef templateObject;
  int size = 0;
};

}  // namespace beatclimb
