#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/host/GameHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/sound/AudioOutput.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

void buildScene(Scene& scene) {
  GameObject& cam = scene.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().setBackgroundColor({0, 0, 1, 1});
  GameObject& box = scene.createObject("Box");
  box.transform().setLocalScale({2, 2, 1});
  box.addComponent<SpriteRenderer>(Sprite::shape(SpriteShape::Box), Color{1, 0, 0, 1});
}

const std::uint8_t* pixel(const Image& img, int x, int y) {
  return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
}

}  // namespace

TEST(GameHost, HeadlessRunDrawsTheSceneKeepsAudioTimeAndWritesTheLastFrame) {
  testing_support::TempDir dir;
  const std::string shot = (dir.path() / "last.png").string();
  GameHost host({.headless = true, .frameSeconds = 0.02, .maxFrames = 25, .screenshotPath = shot});
  host.engine().scenes().registerScene(0, buildScene);
  host.engine().scenes().loadSceneNow(0);

  AudioSource source;
  source.setClip(std::make_shared<AudioClip>("tone", 1, 44100, std::vector<float>(44100, 0.25f)));
  ASSERT_TRUE(host.audio().attach(source));
  source.play();

  EXPECT_EQ(host.run(), 0);
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_NEAR(source.time(), 25 * 0.02, 0.01);
  EXPECT_TRUE(source.isPlaying());

  const auto frame = host.renderer().window().captureFrame();
  ASSERT_TRUE(frame);
  const std::uint8_t* centre = pixel(*frame, frame->width / 2, frame->height / 2);
  const std::uint8_t* corner = pixel(*frame, 2, 2);
  EXPECT_GT(centre[0], 200);
  EXPECT_LT(centre[2], 50);
  EXPECT_LT(corner[0], 50);
  EXPECT_GT(corner[2], 200);
  host.audio().detach(source);
}
