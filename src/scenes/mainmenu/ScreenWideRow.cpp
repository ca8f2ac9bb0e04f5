/*
 * Sets the linked row's length from the main camera's visible width on each update, and leaves it
 * alone while row, camera or pixel height is missing.
 */
#include "scenes/mainmenu/ScreenWideRow.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "visuals/VisualizerGroup.h"

namespace beatclimb::mainmenu {

void ScreenWideRow::update() {
  VisualizerGroup* group = row.get();
  const platform::Camera* camera = platform::Camera::main();
  if (!group || !camera || camera->pixelHeight() <= 0) return;
  // Twice the orthographic size is the view's height; the aspect ratio makes it a width. At size
  // 5, 1920 x 1080 gives about 17.8, while 1080 x 1920 gives 5.6, which is raised to 7.
  const float width = 2 * camera->orthographicSize() * static_cast<float>(camera->pixelWidth()) /
                      static_cast<float>(camera->pixelHeight());
  group->length = std::max(kMinLength, width);
}

}  // namespace beatclimb::mainmenu
