#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteShape.h"

namespace beatclimb::art {

// One of the runtime's white shapes with its colour baked in: for pictures
// that game code tints white (a gem's sprite colour is white unless it is a
// note gem), where the colour must come from the picture itself.
platform::Sprite tinted(platform::SpriteShape shape, platform::Color color);

}  // namespace beatclimb::art
