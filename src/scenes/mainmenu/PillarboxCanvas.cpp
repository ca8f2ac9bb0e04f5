#include "scenes/mainmenu/PillarboxCanvas.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"

namespace beatclimb::mainmenu {

float PillarboxCanvas::match(float screenWidth, float screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 0;
  // Wider than the frame: the height decides the scale (match 1), else the width.
  const float frame = platform::Canvas::kReferenceWidth / platform::Canvas::kReferenceHeight;
  return screenWidth / screenHeight > frame ? 1.0f : 0.0f;
}

void PillarboxCanvas::fit() {
  if (auto* canvas = gameObject().getComponent<platform::Canvas>()) {
    const platform::Vector2 screen = canvas->screenSize();
    canvas->setMatchWidthOrHeight(match(screen.x, screen.y));
  }
}

}  // namespace beatclimb::mainmenu
