#pragma once

namespace platform {

// The pictures the game draws itself. Every shape is white (eyes black) on a
// transparent ground so that a renderer's colour tints it, fills a square of
// one world unit, and faces right where it has a direction (PadArrow: the
// pad's Right; turn the sprite for the other directions).
enum class SpriteShape {
  Box,
  RoundedBox,
  Circle,
  Diamond,
  Star,
  PadArrow,
  CharacterSquare,    // a square with two eyes
  CharacterTriangle,  // a triangle pointing up, with one eye
  CharacterBlob,      // a round-bottomed drop with two eyes
};

}  // namespace platform
