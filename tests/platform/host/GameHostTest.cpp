#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/host/DisplayCheck.h"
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

// Sets the display variables for one test and puts the process's back after it.
class DisplayEnvironment {
 public:
  explicit DisplayEnvironment(const std::map<std::string, const char*>& values) {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      const auto it = values.find(name);
      if (it != values.end() && it->second) setenv(name, it->second, 1);
      else unsetenv(name);
    }
  }
  ~DisplayEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  DisplayEnvironment(const DisplayEnvironment&) = delete;
  DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

// Nothing names a display, or the one named cannot open a window: the run
// says so in one line and fails, running no frame and opening no sound card.
TEST(GameHost, AWindowedRunWithoutADisplaySaysSoAndFails) {
  const std::map<std::string, const char*> environments[] = {
      {},                                          // nothing named: SDL is not even asked
      {{"SDL_VIDEODRIVER", "no-such-driver"}},     // a driver SDL does not have
  };
  for (const auto& env : environments) {
    SCOPED_TRACE(env.empty() ? "no display named" : "SDL_VIDEODRIVER=no-such-driver");
    DisplayEnvironment scoped(env);
    GameHost host({.maxFrames = 3});
    host.engine().scenes().registerScene(0, buildScene);
    host.engine().scenes().loadSceneNow(0);
    EXPECT_FALSE(host.hasDisplay());
    EXPECT_FALSE(host.audio().isDevice());

    // The reason is the caller's to show: the host itself prints nothing.
    testing::internal::CaptureStderr();
    const int status = host.run();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(host.failure(), DisplayCheck::kNoDisplay);
    EXPECT_EQ(host.engine().time().frameCount(), 0u);
  }
}

TEST(GameHost, HeadlessRunDrawsTheSceneKeepsAudioTimeAndWritesTheLastFrame) {
  testing_support::TempDir dir;
  const std::string shot = (dir.path() / "last.png").string();
  // Named, not a braced temporary: g++ 12 -O2 warns of its string as maybe
  // uninitialized there (-Wmaybe-uninitialized, a false positive).
  GameHostDef def;
  def.headless = true;
  def.frameSeconds = 0.02;
  def.maxFrames = 25;
  def.screenshotPath = shot;
  GameHost host(def);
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
