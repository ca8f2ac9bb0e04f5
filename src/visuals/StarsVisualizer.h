#pragma once

#include <string_view>
#include <vector>

#include "platform/render/Color.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector2.h"

namespace platform {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace beatclimb {

class starsCollision;

// Drifting, spinning stars behind the menu and the climb: sizes pulse with
// the eight band levels (star i follows band i mod 8), the drift speeds up
// with the overall level, stars leaving the screen come back at the
// opposite edge, and in parallax mode each star follows the parallax object
// at its own depth. It registers as References::starsVisualiser so that a
// theme switch can recolour it.
//
// A star leaving the screen is wrapped in the step it left, after its drift,
// so it is never drawn outside; with no parallax (off, or its object absent)
// the parallax height reads 0. With ReverseOnCollision every star has a
// trigger box on a kinematic body, because contacts with the static fade
// areas are only reported when one side has a rigid body.
class StarsVisualizer : public platform::Behaviour {
 public:
  // Scene data.
  int amountOfStarGroups = 3;  // groups of eight stars
  float spawnWidth = 5.5f;     // world units across which the stars are first placed
  float spawnHeight = 10;      // kept for the scenes; placement spans the screen's height
  float sizeMultiplier = 40;   // star size per unit of band level
  float minSize = 1;
  float maxSize = 1;
  float MovementSpeed = 1;     // base drift per fixed step, world units before the depth factor
  float torqueSpeed = 0;       // largest random turn per fixed step, degrees
  bool HorizontalMovement = false;  // drift along +x instead of +y
  bool ParallaxEffect = false;
  platform::ObjectRef parallaxObject;
  bool ReverseOnCollision = false;  // reverse the drift inside "MENU_FADE" areas
  platform::Color color1 = platform::Color::white();
  platform::Color color2 = platform::Color::white();
  bool ColorFade = false;       // follow References::visColor_1/2 every frame
  bool usesThemeColor = false;  // colours from the profile at start, and from theme switches
  bool menuLayer = true;        // menu mode: depth range, sorting by order, drift factor
  platform::ObjectRef starTemplate;

  // Set up at start.
  float ScreenHeightInUnits = 0;  // visible height, world units
  float speed = 0;                // the current drift speed
  std::vector<platform::ObjectRef> visualizers;                  // the stars
  std::vector<platform::Handle<platform::SpriteRenderer>> renderer;
  std::vector<float> layer;                                       // depth value per star
  platform::Handle<platform::Camera> camera;
  std::vector<platform::Handle<starsCollision>> collision;        // with ReverseOnCollision
  std::vector<platform::Vector2> parallaxStartPos;                // parallax base per star

  // Recolours the stars with the gradient of the two colours; a field that
  // follows the theme also keeps them as its own colours.
  void switchColor(platform::Color color1, platform::Color color2);
  static int getMenuLayer(float layer);
  static std::string_view getLayer(float layer);
  // Wraps a star that left the screen to the opposite edge and, in parallax
  // mode, puts it at parallaxPos.y + parallax; parallaxPos is the star's
  // entry of parallaxStartPos.
  void Relocate(platform::GameObject& obj, platform::Vector2& parallaxPos, float parallax);

  static platform::Color gradientColor(int i, platform::Color a, platform::Color b);

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void createStar(int i, const platform::GameObject& original);
  float parallaxHeight() const;
};

}  // namespace beatclimb
