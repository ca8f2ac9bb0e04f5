#include "visuals/VisualizerGroup.h"

#include <algorithm>
#include <memory>

#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "storage/FileHandler.h"
#include "visuals/BandLevels.h"

namespace beatclimb {

namespace {

constexpr float kSilentBar = 0.05f;     // world units a bar has on top of its band's share
constexpr float kFadeDivisor = 50;      // t = a^2 / 50 x 1.5: full fade at a loudness of about 5.77
constexpr float kFadeGain = 1.5f;
constexpr float kControlDecay = 0.9f;   // per fixed step
constexpr float kLoudnessBars = 7;      // AVG = min(sum / 7 / 6, 1) x 10
constexpr float kLoudnessScale = 6;
constexpr float kLoudnessRange = 10;
constexpr float kGradientStep = 0.125f;  // one eighth of the way per bar

// Clamps with the lower bound winning when the bounds cross (a minimum above
// the maximum), which the scene data may well do: the default maxHeight is 0.
float clampLowFirst(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The extent the bars were laid out against: the y, not a second x, of the
// screen point (0, screen width) enters it, as when the references resolve it.
float screenWidthWorld(const platform::Camera& camera) {
  const platform::Vector3 p = camera.screenToWorldPoint({0.0f, static_cast<float>(camera.pixelWidth()), 0.0f});
  return p.y - 2.0f * p.x;
}

}  // namespace

platform::Color VisualizerGroup::gradientColor(int i, platform::Color a, platform::Color b) const {
  if (ReverseColors) std::swap(a, b);
  return platform::Color::lerp(a, b, static_cast<float>(i + 1) * kGradientStep);
}

void VisualizerGroup::takeThemeColors(bool withGradient) {
  std::unique_ptr<UserData> profile = FileHandler::LoadUserData();
  if (!profile) return;
  if (withGradient) {
    color1 = FileHandler::FloatToColor(profile->themeColor_1);
    color2 = FileHandler::FloatToColor(profile->themeColor_2);
  }
  color1_fade = FileHandler::FloatToColor(profile->themeColor_1_fade);
  color2_fade = FileHandler::FloatToColor(profile->themeColor_2_fade);
}

void VisualizerGroup::fitToScreenEdge(platform::Camera& camera) {
  const platform::Vector3 position = transform().position();
  platform::Vector3 screen = camera.worldToScreenPoint(position);
  screen.x = position.x > 0 ? static_cast<float>(camera.pixelWidth()) : 0.0f;
  transform().setPosition(camera.screenToWorldPoint(screen));
  fittedWidth_ = camera.pixelWidth();
  fittedHeight_ = camera.pixelHeight();
}

void VisualizerGroup::keepFittedOnResize() {
  if (!fitToScreen) return;
  platform::Camera* camera = platform::Camera::main();
  if (!camera || (camera->pixelWidth() == fittedWidth_ && camera->pixelHeight() == fittedHeight_)) return;
  // The screen's world width changes with its shape: the record follows the
  // screen, so groups set up after the resize read the new value too.
  fitToScreenEdge(*camera);
  References::screenWidthWorld = screenWidthWorld(*camera);
  maxHeight = References::screenWidthWorld;
}

void VisualizerGroup::updateSlots() {
  if (length > 0)
    scale = length / kBars;
  else
    length = scale * kBars;
}

void VisualizerGroup::start() {
  if (useThemeColor) takeThemeColors(true);
  if (ParallaxEffect) {
    const platform::Vector3 p = transform().position();
    parallaxStartPos = {p.x, p.y};
  }
  if (fitToScreen) {
    if (platform::Camera* camera = platform::Camera::main()) fitToScreenEdge(*camera);
    maxHeight = References::screenWidthWorld;
  }
  updateSlots();

  const platform::GameObject* block = visualizerBlock.get();
  if (!block) platform::Log::write("visuals: " + gameObject().name() + ": no bar template, the group shows no bars");
  for (int i = 0; i < kBars; ++i) {
    platform::GameObject* bar = visualizers[i].get();
    if (!bar && block) {
      bar = &world().instantiate(*block, &gameObject());
      visualizers[i] = bar;
    }
    if (!bar) continue;
    platform::SpriteRenderer* sprite = bar->getComponentInChildren<platform::SpriteRenderer>(true);
    renderer[i] = sprite;
    if (!sprite) continue;
    sprite->setColor(gradientColor(i, color1, color2));
    if (MenuLayer)
      sprite->setSortingOrder(barSortingOrder());
    else
      sprite->setSortingLayerName("visualizer");
  }

  if (main) {
    References::visColor_1 = color1;
    References::visColor_2 = color2;
  }
  if (useThemeColor && std::find(References::visualizers.begin(), References::visualizers.end(),
                                 platform::Handle<VisualizerGroup>(this)) == References::visualizers.end())
    References::visualizers.emplace_back(this);
}

void VisualizerGroup::followParallax() {
  if (!ParallaxEffect) return;
  // An absent parallax object drifts nothing: the group rests at its start height.
  const platform::GameObject* target = ParallaxObject.get();
  const float drift = target ? target->transform().position().y * ParallaxValue : 0.0f;
  const platform::Vector3 p = transform().position();
  transform().setPosition({p.x, drift + parallaxStartPos.y, 0});
}

void VisualizerGroup::placeBar(int i) {
  platform::GameObject* bar = visualizers[i].get();
  if (!bar) return;
  const platform::Vector3 origin = transform().position();
  const float across = scale * (static_cast<float>(i) - 3.5f);
  const float along = (ReverseVertical ? -0.5f : 0.5f) * barLength_[i];
  const platform::Vector3 offset = HorizontalMovement ? platform::Vector3{along, across, 0}
                                                      : platform::Vector3{across, along, 0};
  bar->transform().setPosition(origin + offset);
}

void VisualizerGroup::refreshPlacement() {
  followParallax();
  for (int i = 0; i < kBars; ++i) placeBar(i);
}

void VisualizerGroup::update() {
  keepFittedOnResize();
  followParallax();
  space = std::min(std::max(space, 0.0f), scale * 0.5f);
  updateSlots();

  const float a = AVG;
  AVG = 0;
  const BandLevels bands = BandLevels::ofPeer();
  for (int i = 0; i < kBars; ++i) {
    platform::GameObject* bar = visualizers[i].get();
    if (!bar) continue;
    const int band = ReverseHorizontal ? kBars - 1 - i : i;
    const float h = bands[band] * HeightMultiplier + kSilentBar;
    const float barLength = clampLowFirst(h, minHeight, maxHeight);
    const float barWidth = scale - 2 * space;
    bar->transform().setLocalScale(HorizontalMovement ? platform::Vector3{barLength, barWidth, 0}
                                                      : platform::Vector3{barWidth, barLength, 0});
    AVG += h;  // unclamped: the loudness does not depend on the bar limits
    barLength_[i] = barLength;
    placeBar(i);

    // AVG_controll takes a at the first bar, so the fade applies to every
    // bar of the frame or to none.
    if (ColorFade && a >= AVG_controll) {
      AVG_controll = a;
      const float t = a * a / kFadeDivisor * kFadeGain;
      const platform::Color c1 = platform::Color::lerp(color1, color1_fade, t);
      const platform::Color c2 = platform::Color::lerp(color2, color2_fade, t);
      References::colorLerpValue = t;
      if (main) {
        if (c1 != References::visColor_1) References::visColor_1 = {c1.r, c1.g, c1.b, 1};
        if (c2 != References::visColor_2) References::visColor_2 = {c2.r, c2.g, c2.b, 1};
      }
      if (platform::SpriteRenderer* sprite = renderer[i].get()) sprite->setColor(gradientColor(i, c1, c2));
    }
  }
  AVG = std::min(AVG / kLoudnessBars / kLoudnessScale, 1.0f) * kLoudnessRange;
}

void VisualizerGroup::fixedUpdate() { AVG_controll *= kControlDecay; }

void VisualizerGroup::SwitchColor(platform::Color c1, platform::Color c2) {
  for (int i = 0; i < kBars; ++i)
    if (platform::SpriteRenderer* sprite = renderer[i].get()) sprite->setColor(gradientColor(i, c1, c2));
  if (!useThemeColor) return;
  // The theme switch has stored the new theme before it calls here; its fade
  // colours come from there, or a fade would blend the new colours towards
  // the old theme's fade colours.
  color1 = c1;
  color2 = c2;
  takeThemeColors(false);
}

void VisualizerGroup::onDestroy() {
  if (!useThemeColor) return;
  const platform::Handle<VisualizerGroup> self(this);
  std::erase_if(References::visualizers, [&](const platform::Handle<VisualizerGroup>& g) { return g == self || !g; });
}

}  // namespace beatclimb
