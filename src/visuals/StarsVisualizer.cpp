/*
 * Fills the screen with copies of a star template and moves them to the music. At start the field
 * is centred on the main camera, the per-star vectors are sized and the stars are created; from
 * then on index i means the same star in each vector, and i mod 8 picks its band and gradient
 * colour. A fixed step reads the band levels once, then scales, drifts and turns a star before
 * Relocate wraps it and applies parallax. Colour runs separately: it is set at creation, on a
 * colour switch, or per frame from the shared visualizer colours with ColorFade.
 */
#include "visuals/StarsVisualizer.h"

#include <cmath>
#include <memory>

#include "pipeline/References.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "storage/FileHandler.h"
#include "visuals/BandLevels.h"
#include "visuals/starsCollision.h"

namespace beatclimb {

namespace {

// Must stay in step with kGradientStep (8 x 0.125 = 1) and must not exceed the number of bands,
// since i mod 8 indexes them.
constexpr int kStarsPerGroup = 8;        // one per band
constexpr float kGradientStep = 0.125f;  // one eighth of the way per band
constexpr float kFieldDepth = 90;        // world z of the field, far behind everything
constexpr float kMenuDepthMin = 0.1f;    // depth values in menu mode...
constexpr float kMenuDepthMax = 1.0f;
constexpr float kGameDepthMin = -0.2f;   // ...and in the game
constexpr float kGameDepthMax = 0.95f;
constexpr float kFrontDepth = 0.85f;     // menu mode: from here stars sort in front
constexpr float kMiddleDepth = 0.5f;     // from here in the middle; below it at the back
constexpr float kSpeedPerLevel = 0.1f;   // drift added per unit of the overall level

float sign(float v) { return static_cast<float>((v > 0) - (v < 0)); }

}  // namespace

platform::Color StarsVisualizer::gradientColor(int i, platform::Color a, platform::Color b) {
  // The + 1 makes the last star of a group reach b exactly, while a itself is never shown pure:
  // star 0 gets 0.125 of the way, star 7 gets 1, and star 8 starts again at 0.125.
  return platform::Color::lerp(a, b, static_cast<float>(i % kStarsPerGroup + 1) * kGradientStep);
}

int StarsVisualizer::getMenuLayer(float depth) {
  if (depth >= kFrontDepth) return References::front;
  if (depth >= kMiddleDepth) return References::middle;
  return References::background2;
}

std::string_view StarsVisualizer::getLayer(float depth) { return depth > kMiddleDepth ? "star_bc" : "star_md"; }

// Writes into the per-star vectors by index, so they must already be sized, and the field must
// already be centred and ScreenHeightInUnits known.
void StarsVisualizer::createStar(int i, const platform::GameObject& original) {
  const platform::Vector3 field = transform().position();
  platform::GameObject& star = world().instantiate(original, &gameObject());
  const float x = platform::Random::range(-spawnWidth / 2, spawnWidth / 2);
  const float y = platform::Random::range(-ScreenHeightInUnits / 2, ScreenHeightInUnits / 2);
  star.transform().setPosition({field.x + x, field.y + y, 0});
  star.transform().setRotation(0);
  visualizers[i] = star;
  // The base is the star's world position before any parallax; Relocate later rebuilds y from it.
  if (ParallaxEffect) parallaxStartPos[i] = {field.x + x, field.y + y};

  platform::SpriteRenderer* sprite = star.getComponentInChildren<platform::SpriteRenderer>(true);
  renderer[i] = sprite;
  layer[i] = menuLayer ? platform::Random::range(kMenuDepthMin, kMenuDepthMax)
                       : platform::Random::range(kGameDepthMin, kGameDepthMax);
  if (sprite) {
    sprite->setColor(gradientColor(i, color1, color2));
    if (menuLayer)
      sprite->setSortingOrder(getMenuLayer(layer[i]));
    else
      sprite->setSortingLayerName(std::string(getLayer(layer[i])));
  }

  if (ReverseOnCollision) {
    // The box covers the star's picture, as a collider fitted to the sprite would.
    const platform::Vector2 size =
        sprite && sprite->sprite().valid() ? sprite->sprite().size() : platform::Vector2{1, 1};
    star.addComponent<platform::Rigidbody2D>(platform::RigidbodyType2D::Kinematic);
    star.addComponent<platform::BoxCollider2D>(size).setTrigger(true);
    collision[i] = star.addComponent<starsCollision>();
  }
}

void StarsVisualizer::start() {
  if (usesThemeColor) {
    // Has to come before the stars are created, because createStar colours them from color1 and
    // color2. Without a profile the scene's colours stay.
    if (std::unique_ptr<UserData> profile = FileHandler::LoadUserData()) {
      color1 = FileHandler::FloatToColor(profile->themeColor_1);
      color2 = FileHandler::FloatToColor(profile->themeColor_2);
    }
  }
  // Registered before the early returns below, so a field left without stars can still take a
  // theme switch; its loops then find nothing to colour.
  References::starsVisualiser = this;

  platform::Camera* view = platform::Camera::main();
  camera = view;
  if (!view) {
    platform::Log::write("visuals: " + gameObject().name() + ": no main camera, the star field stays empty");
    return;
  }
  const float height = static_cast<float>(view->pixelHeight());
  ScreenHeightInUnits = std::fabs(view->screenToWorldPoint({0, 0, 0}).y - view->screenToWorldPoint({0, height, 0}).y);
  // The centre in whole pixels, at the depth of the world's plane.
  const float cameraZ = view->transform().position().z;
  const platform::Vector3 centre = view->screenToWorldPoint(
      {static_cast<float>(view->pixelWidth() / 2), static_cast<float>(view->pixelHeight() / 2), -cameraZ});
  transform().setPosition({centre.x, centre.y, kFieldDepth});

  // A negative group count gives an empty field instead of a huge vector size; the default of 3
  // groups gives 24 stars.
  const int count = std::max(amountOfStarGroups, 0) * kStarsPerGroup;
  visualizers.assign(count, {});
  renderer.assign(count, {});
  layer.assign(count, 0);
  collision.assign(count, {});
  parallaxStartPos.assign(count, {});

  const platform::GameObject* original = starTemplate.get();
  if (!original) {
    platform::Log::write("visuals: " + gameObject().name() + ": no star template, the star field stays empty");
    return;
  }
  for (int i = 0; i < count; ++i) createStar(i, *original);
}

float StarsVisualizer::parallaxHeight() const {
  if (!ParallaxEffect) return 0;
  const platform::GameObject* target = parallaxObject.get();
  return target ? target->transform().position().y : 0.0f;
}

void StarsVisualizer::fixedUpdate() {
  const BandLevels bands = BandLevels::ofPeer();
  // The sign makes loudness push along the drift in either direction: a base of -1 with a level of
  // 2 gives -1.2. A base of 0 stays 0 however loud the music is.
  speed = MovementSpeed + bands.AVG * kSpeedPerLevel * sign(MovementSpeed);
  const float height = parallaxHeight();
  for (std::size_t i = 0; i < visualizers.size(); ++i) {
    platform::GameObject* star = visualizers[i].get();
    if (!star) continue;
    float s = speed;
    if (ReverseOnCollision) {
      const starsCollision* c = collision[i].get();
      // Flips only this star's copy of the speed, so its neighbours keep their direction.
      if (c && c->isColliding) s = -s;
    }

    // With a multiplier of 40, a level of 0.05 gives size 2 before the limits. The default limits,
    // both 1, hold the size at 1.
    float b = bands[static_cast<int>(i % kStarsPerGroup)] * sizeMultiplier;
    if (b > maxSize)
      b = maxSize;
    else if (b < minSize)
      b = minSize;
    star->transform().setLocalScale({b, b, 0});

    // The depth value works in opposite ways: in the menu a high value drifts faster, so front
    // stars lead, while in the game it drifts slower, from a factor of 1.2 at -0.2 down to 0.05 at
    // 0.95.
    const float f = menuLayer ? layer[i] : 1 - layer[i];
    const platform::Vector3 p = star->transform().position();
    star->transform().setPosition(HorizontalMovement ? platform::Vector3{p.x + s * f, p.y, p.z}
                                                     : platform::Vector3{p.x, p.y + s * f, p.z});
    // The random turns add up from step to step, so a star wanders in angle rather than spinning
    // steadily.
    star->transform().setLocalRotation(star->transform().localRotation() +
                                       platform::Random::range(-torqueSpeed, torqueSpeed));

    // After the drift, so a star that left the screen in this step is back
    // inside before the frame is drawn.
    Relocate(*star, parallaxStartPos[i], height * layer[i]);
  }
}

void StarsVisualizer::Relocate(platform::GameObject& obj, platform::Vector2& parallaxPos, float parallax) {
  const platform::Camera* view = camera.get();
  if (!view) view = platform::Camera::main();
  if (!view) return;
  const float width = static_cast<float>(view->pixelWidth());
  const float height = static_cast<float>(view->pixelHeight());
  const platform::Vector3 entry = view->worldToScreenPoint(obj.transform().position());

  // Every test reads the point at entry; a star leaving through a corner
  // wraps on both axes at once.
  platform::Vector3 target = entry;
  // The comparisons are strict, so a star exactly on an edge, where a wrap puts it, does not count
  // as having left.
  if (entry.x < 0) target.x = width;
  if (entry.x > width) target.x = 0;
  if (entry.y < 0) {
    // The base has to move along with the wrap, because the parallax block below recomputes y from
    // it and would otherwise put the star back where it left.
    if (ParallaxEffect) parallaxPos.y += ScreenHeightInUnits;
    target.y = height;
  }
  if (entry.y > height) {
    if (ParallaxEffect) parallaxPos.y -= ScreenHeightInUnits;
    target.y = 0;
  }
  // Skipping unwrapped stars spares them a needless trip through screen coordinates.
  if (!(target == entry)) obj.transform().setPosition(view->screenToWorldPoint(target));

  if (ParallaxEffect) {
    const platform::Vector3 now = obj.transform().position();
    // Height comes from the base plus parallax alone, while x keeps what the drift and wrap gave
    // it. Going through the screen point lets entry.z restore the star's own distance from the
    // camera.
    const platform::Vector3 screen = view->worldToScreenPoint({now.x, parallaxPos.y + parallax, 0});
    obj.transform().setPosition(view->screenToWorldPoint({screen.x, screen.y, entry.z}));
  }
}

void StarsVisualizer::update() {
  if (!ColorFade) return;
  for (std::size_t i = 0; i < renderer.size(); ++i)
    if (platform::SpriteRenderer* sprite = renderer[i].get())
      sprite->setColor(gradientColor(static_cast<int>(i), References::visColor_1, References::visColor_2));
}

// With ColorFade on, the colours set here last only until the next update, which repaints from the
// shared visualizer colours.
void StarsVisualizer::switchColor(platform::Color c1, platform::Color c2) {
  for (std::size_t i = 0; i < renderer.size(); ++i)
    if (platform::SpriteRenderer* sprite = renderer[i].get())
      sprite->setColor(gradientColor(static_cast<int>(i), c1, c2));
  if (usesThemeColor) {
    color1 = c1;
    color2 = c2;
  }
}

}  // namespace beatclimb
