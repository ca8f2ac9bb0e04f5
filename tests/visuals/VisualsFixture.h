#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/References.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "storage/FileHandler.h"
#include "support/TempDir.h"
#include "visuals/AudioPeer.h"

namespace visuals_test {

using beatclimb::References;
using platform::Color;
using platform::Vector3;

// A headless world on 0.02 s frames (one fixed step each) with a main
// camera at the origin on a 540 x 960 screen (orthographic size 5: 96
// pixels per world unit, 5.625 units across), a band object whose levels
// the test sets (its own update is off, so nothing overwrites them), a bar
// and a star template, and a temporary data folder. The References fields
// the visuals touch are put back afterwards.
class VisualsFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  static constexpr float kPixelsPerUnit = 96;

  VisualsFixture() {
    platform::Camera::setScreenSizeForAll(kWidth, kHeight);
    run.registerScene(0, [this](platform::Scene& scene) {
      barTemplate = &scene.createTemplate("Bar");
      barTemplate->addComponent<platform::SpriteRenderer>(platform::Sprite::shape(platform::SpriteShape::Box));
      starTemplate = &scene.createTemplate("Star");
      starTemplate->addComponent<platform::SpriteRenderer>(platform::Sprite::shape(platform::SpriteShape::Star));
    });
    run.loadScene(0);
    auto& cameraObject = run.world().createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, platform::Camera::kDefaultDepth});
    camera = &cameraObject.addComponent<platform::Camera>();

    auto& music = run.world().createObject("MusicPlayer");
    peer = &music.addComponent<beatclimb::AudioPeer>();
    peer->setEnabled(false);
    References::peer = peer;
    References::visualizers.clear();
    References::starsVisualiser.reset();
    References::visColor_1 = Color::clear();
    References::visColor_2 = Color::clear();
    References::screenWidthWorld = screenWidthWorld();
  }

  ~VisualsFixture() override {
    References::peer = saved_.peer;
    References::visualizers = saved_.visualizers;
    References::starsVisualiser = saved_.starsVisualiser;
    References::visColor_1 = saved_.visColor_1;
    References::visColor_2 = saved_.visColor_2;
    References::colorLerpValue = saved_.colorLerpValue;
    References::screenWidthWorld = saved_.screenWidthWorld;
    References::themeSelected = saved_.themeSelected;
    platform::Camera::setScreenSizeForAll(kWidth, kHeight);
  }

  // The width the references compute for the first scene's camera.
  float screenWidthWorld() const {
    const Vector3 p = camera->screenToWorldPoint({0, static_cast<float>(camera->pixelWidth()), 0});
    return p.y - 2 * p.x;
  }

  void setBands(const std::array<float, 8>& bands, float avg) {
    peer->bufferBand = bands;
    peer->AVG = avg;
  }

  // A profile whose selected theme has these four colours, written whole.
  static bool writeTheme(Color c1, Color c2, Color fade1, Color fade2) {
    beatclimb::UserData profile;
    auto floats = [](Color c) { return beatclimb::UserData::Color{c.r, c.g, c.b, c.a}; };
    profile.themeColor_1 = floats(c1);
    profile.themeColor_2 = floats(c2);
    profile.themeColor_1_fade = floats(fade1);
    profile.themeColor_2_fade = floats(fade2);
    return beatclimb::FileHandler::saveUserData(profile);
  }

  // The profile's colours reach the visuals through the store's conversion.
  static bool profileColorsAvailable() {
    return beatclimb::FileHandler::FloatToColor({0.25f, 0.5f, 0.75f, 1}) == Color{0.25f, 0.5f, 0.75f, 1};
  }

  static Color colorOf(const platform::GameObject& object) {
    return object.getComponent<platform::SpriteRenderer>()->color();
  }

  testing_support::ScopedDataPath data;
  platform::HeadlessRunner run{0.02};
  platform::Camera* camera = nullptr;
  beatclimb::AudioPeer* peer = nullptr;
  platform::GameObject* barTemplate = nullptr;
  platform::GameObject* starTemplate = nullptr;

 private:
  struct Saved {
    platform::Handle<beatclimb::AudioPeer> peer = References::peer;
    std::vector<platform::Handle<beatclimb::VisualizerGroup>> visualizers = References::visualizers;
    platform::Handle<beatclimb::StarsVisualizer> starsVisualiser = References::starsVisualiser;
    Color visColor_1 = References::visColor_1;
    Color visColor_2 = References::visColor_2;
    float colorLerpValue = References::colorLerpValue;
    float screenWidthWorld = References::screenWidthWorld;
    int themeSelected = References::themeSelected;
  } saved_;
};

// Colours equal to within a rounding of the blend.
inline void expectColorNear(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace visuals_test
