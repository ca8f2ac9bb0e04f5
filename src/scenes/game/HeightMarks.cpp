/*
 * Lays the marks on consecutive multiples of the spacing, counted up from the bottom edge of the
 * main camera's view.
 */
#include "scenes/game/HeightMarks.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"

namespace beatclimb {

void HeightMarks::update() {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera || marks.empty() || spacing <= 0) return;
  const float bottom = camera->transform().position().y - camera->orthographicSize();
  // Rounds down, below zero too: a bottom of 23 gives 20, one of -1.2 gives -10.
  const float first = std::floor(bottom / spacing) * spacing;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (platform::GameObject* mark = marks[i].get()) {
      const platform::Vector3 p = mark->transform().position();
      mark->transform().setPosition({p.x, first + spacing * static_cast<float>(i), p.z});
    }
  }
}

}  // namespace beatclimb
