#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

class GameObject;

// A number on a world object that an animation track drives: how to read it
// (nullopt when the object lacks the component) and how to write it. The
// factories cover the UI's own properties; game code makes its own for
// anything else (the music's volume, say) with the same two functions.
// Tracks with the same name on the same object replace each other.
struct AnimatedProperty {
  std::string name;
  std::function<std::optional<float>(GameObject&)> get;
  std::function<void(GameObject&, float)> set;

  static AnimatedProperty canvasGroupAlpha();  // CanvasGroup alpha (screen fades, panels)
  static AnimatedProperty graphicAlpha();      // alpha of the object's first Graphic's colour
  static AnimatedProperty scale();             // local scale x and y together (pop-ins, pulses)
  static AnimatedProperty anchoredX();         // RectTransform anchored position (slides)
  static AnimatedProperty anchoredY();
  static AnimatedProperty active();            // the object is active while the value is >= 0.5
};

}  // namespace platform
