#pragma once

#include <array>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteShape.h"
#include "platform/runtime/GameObject.h"
#include "player/CharacterStyles.h"
#include "scenes/game/GameWorldData.h"

// The character styles the shop offers, in the order of their ids: each a
// picture from the runtime's drawn shapes, the collider of that shape, and
// the numbers that make it fly and sit flush against a wall. Style 0 is the
// default square the character is built with.
//
// Sizes are in the character's own units (the picture fills one unit; the
// character stands at kBaseScale = 0.6), so a wall offset of 0.3 is half the
// width of a shape one unit wide.
namespace beatclimb::game {

enum class StyleOutline { Box, Triangle, Circle, Diamond };

struct CharacterStyleDef {
  const char* name;
  platform::SpriteShape shape;
  StyleOutline outline;
  float outlineSize;  // box and diamond side, triangle base, circle diameter (character units)
  float stretchAmount;
  float spriteAngle;  // degrees
  float trailWidth;
  float collisionPlacementOffset;  // wall face to centre, world units at the standing size
};

inline constexpr std::array<CharacterStyleDef, 5> kCharacterStyles{{
    // The default: flies stretched, sits flush by its half width.
    {"Cube", platform::SpriteShape::CharacterSquare, StyleOutline::Box, kCharacterColliderSize, kStyle0StretchAmount,
     kStyle0SpriteAngle, kStyle0TrailWidth, kStyle0PlacementOffset},
    // A triangle stands on its base; a thin trail off its point, and less
    // stretch, so that it stays a spike in flight.
    {"Spike", platform::SpriteShape::CharacterTriangle, StyleOutline::Triangle, 1.0f, 1.15f, 0, 0.28f, 0.30f},
    // A drop squashes and stretches the most, with a broad trail.
    {"Blob", platform::SpriteShape::CharacterBlob, StyleOutline::Circle, 0.96f, 1.6f, 0, 0.6f, 0.29f},
    // A diamond on its point touches a wall with its side corner.
    {"Gem", platform::SpriteShape::Diamond, StyleOutline::Diamond, 1.0f, 1.25f, 0, 0.35f, 0.30f},
    // A star turned a tenth of a turn so that a point leads, on a round
    // collider a little inside its points.
    {"Star", platform::SpriteShape::Star, StyleOutline::Circle, 0.86f, 1.1f, 18, 0.5f, 0.26f},
}};

// Adds styles 1 onwards to the character beside style 0 (already in
// styles.styles, with the collider the character is built with): one
// collider each, of its shape and with the character's materials,
// disabled until the style is applied.
inline void addCharacterStyles(platform::GameObject& player, CharacterStyles& styles) {
  for (std::size_t id = 1; id < kCharacterStyles.size(); ++id) {
    const CharacterStyleDef& def = kCharacterStyles[id];
    const float s = def.outlineSize;
    platform::Collider* collider = nullptr;
    switch (def.outline) {
      case StyleOutline::Box:
        collider = &player.addComponent<platform::BoxCollider2D>(platform::Vector2{s, s});
        break;
      case StyleOutline::Circle:
        collider = &player.addComponent<platform::CircleCollider2D>(s / 2);
        break;
      case StyleOutline::Triangle:
        collider = &player.addComponent<platform::PolygonCollider2D>(
            std::vector<platform::Vector2>{{-s / 2, -s / 2}, {s / 2, -s / 2}, {0, s / 2}});
        break;
      case StyleOutline::Diamond:
        collider = &player.addComponent<platform::PolygonCollider2D>(
            std::vector<platform::Vector2>{{0, -s / 2}, {s / 2, 0}, {0, s / 2}, {-s / 2, 0}});
        break;
    }
    collider->setFriction(kCharacterFriction);
    collider->setBounciness(kBounciness);
    collider->setEnabled(false);
    styles.styles.push_back(Style{.sprite = platform::Sprite::shape(def.shape),
                                  .collider = platform::Handle<platform::Collider>(collider),
                                  .stretchAmount = def.stretchAmount,
                                  .spriteAngle = def.spriteAngle,
                                  .trailWidth = def.trailWidth,
                                  .collisionPlacementOffset = def.collisionPlacementOffset});
  }
}

}  // namespace beatclimb::game
