#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace beatclimb::mainmenu::art {

// A rounded rectangle of exactly this shape in pixels, lit from the top
// (top colour blending into bottom colour), for faces that a tint recolours:
// a song row tinted white shows these colours, tinted cyan it lights up.
// Drawn at the size it is shown at, so that its corners stay round.
platform::Sprite roundedFace(int width, int height, float radius, platform::Color top, platform::Color bottom);

// The currencies' icons: a gold gem (its colour in the picture, for buttons
// that tint it white) and a round note (white, for the violet tint).
platform::Sprite gemIcon();
platform::Sprite noteIcon();

}  // namespace beatclimb::mainmenu::art
