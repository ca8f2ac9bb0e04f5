#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/Text.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Slider;
class UiImage;
}  // namespace platform

// The few shapes every screen of the game is made of, so that the scene
// builders read as layouts: where a thing sits, how big it is, what it says.
// Positions and sizes are canvas units of the 1080 x 1920 reference screen.
namespace beatclimb::uikit {

// Where an element sits in its parent: anchor and pivot as fractions (0,0
// bottom-left), position from the anchor, size.
struct Place {
  platform::Vector2 anchor{0.5f, 0.5f};
  platform::Vector2 position{0, 0};
  platform::Vector2 size{100, 100};
  platform::Vector2 pivot{0.5f, 0.5f};
};

struct TextStyle {
  int fontSize = 48;
  platform::Color color = platform::Color::white();
  platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter;
};

struct ButtonStyle {
  platform::Color face = platform::Color::white();
  TextStyle label;
  float cornerRadius = 24;
};

platform::RectTransform& place(platform::GameObject& object, const Place& where);
// Fills the parent's rectangle.
platform::RectTransform& fill(platform::GameObject& object);

// A child that shows text and lets pointers through.
platform::Text& addText(platform::GameObject& parent, std::string name, const std::string& text,
                        const TextStyle& style, const Place& where);
// A plain coloured rectangle. Panels catch pointers (they hide what is behind
// them) unless blocksPointers is false.
platform::UiImage& addPanel(platform::GameObject& parent, std::string name, platform::Color color,
                            const Place& where, float cornerRadius = 0, bool blocksPointers = true);
platform::UiImage& addFullScreenPanel(platform::GameObject& parent, std::string name, platform::Color color,
                                      bool blocksPointers = true);
// A rounded button with a centred label child named "Label".
platform::Button& addButton(platform::GameObject& parent, std::string name, const std::string& label,
                            const ButtonStyle& style, const Place& where);
// A bar: the background on the slider's object, its first child "Fill".
platform::Slider& addBar(platform::GameObject& parent, std::string name, platform::Color back, platform::Color front,
                         const Place& where);

}  // namespace beatclimb::uikit
