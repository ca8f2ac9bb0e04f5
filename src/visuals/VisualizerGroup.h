#pragma once

#include <array>

#include "platform/render/Color.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Vector2.h"

namespace platform {
class Camera;
class SpriteRenderer;
}  // namespace platform

namespace beatclimb {

// A row of eight bars whose lengths follow the eight smoothed band levels of
// the music (References::peer). The bars grow from the group's line, up or
// down (sideways with HorizontalMovement); the group can follow a parallax
// object, stand at a screen edge, fade its colours with the loudness and
// publish them as the game's visualizer colours (main). Theme-following
// groups (useThemeColor) are listed in References::visualizers so that a
// theme switch can recolour them.
//
// Without a live band object the bars read silence. A fitted group stands at
// its screen edge again after the window is resized, with the bar limit
// recomputed for the new screen.
class VisualizerGroup : public platform::Behaviour {
 public:
  static constexpr int kBars = 8;

  // Scene data (see each field); scale, visualizers, AVG_controll and
  // renderer always start as shown.
  float scale = 1;             // width of one bar slot, world units; from length when length > 0
  float space = 0;             // gap on each side of a bar in its slot; kept in [0, scale / 2]
  float length = 0;            // length of the row, world units; scale x 8 when not positive
  float HeightMultiplier = 0;  // bar length per unit of band level
  float maxHeight = 0;         // longest bar; the screen's width in world units when fitToScreen
  float minHeight = 0.1f;      // shortest bar
  bool ReverseVertical = false;     // bars grow down (left with HorizontalMovement)
  bool ReverseHorizontal = false;   // bar i shows band 7 - i
  bool HorizontalMovement = false;  // bars lie along x, the row runs along y
  bool ReverseColors = false;       // swaps the gradient's two colours
  bool ParallaxEffect = false;
  float ParallaxValue = 0;          // parallax factor on the parallax object's height
  platform::ObjectRef ParallaxObject;
  bool fitToScreen = false;         // stand at the nearer side edge of the screen
  platform::Color color1 = platform::Color::white();
  platform::Color color2 = platform::Color::white();
  bool ColorFade = false;           // fade towards the fade colours with the loudness
  platform::Color color1_fade = platform::Color::white();
  platform::Color color2_fade = platform::Color::white();
  bool main = false;                // publishes its colours as References::visColor_1/2
  bool useThemeColor = false;       // colours from the profile, follows theme switches
  bool MenuLayer = true;            // sort by order (menuLayerSorting) instead of by layer
  int menuLayerSorting = -100;      // -100 or less: order -2
  platform::ObjectRef visualizerBlock;  // the bar template

  std::array<platform::ObjectRef, kBars> visualizers;  // the bars
  platform::Vector2 parallaxStartPos;                   // its y is the parallax's height offset
  float AVG = 0;           // the group's loudness of the last frame, 0 to 10
  float AVG_controll = 0;  // decaying peak of AVG that gates the colour fade
  std::array<platform::Handle<platform::SpriteRenderer>, kBars> renderer;

  // Recolours every bar with the gradient of the two colours. A theme-
  // following group also takes them (and the profile's fade colours) as its
  // own, so that its next colour fade starts from the new theme.
  void SwitchColor(platform::Color color1, platform::Color color2);

  // Puts the group where its parallax says and its bars at their current
  // lengths, at once: a wrap that moved parallaxStartPos during a fixed step
  // shows in that frame's drawing, not a frame later.
  void refreshPlacement();

  // Bar i's colour from colours a and b (swapped with ReverseColors).
  platform::Color gradientColor(int i, platform::Color a, platform::Color b) const;
  // The sorting order the bars get with MenuLayer.
  int barSortingOrder() const { return menuLayerSorting <= -100 ? -2 : menuLayerSorting; }

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void takeThemeColors(bool withGradient);  // the fade colours, and color1/2 too if asked
  void fitToScreenEdge(platform::Camera& camera);
  void keepFittedOnResize();
  void updateSlots();
  void followParallax();
  void placeBar(int i);

  std::array<float, kBars> barLength_{};  // each bar's length as last drawn
  int fittedWidth_ = 0;                    // screen pixels the group was fitted to
  int fittedHeight_ = 0;
};

}  // namespace beatclimb
