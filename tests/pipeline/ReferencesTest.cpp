#include "pipeline/References.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "visuals/AudioPeer.h"

namespace beatclimb {
namespace {

// The music player's audio source is a component that is also an
// AudioSource; this stands in for it.
class SourceComponent : public platform::Component, public platform::AudioSource {};

// Puts back the fields resolveSceneObjects writes, so no other test sees
// this test's world.
class ReferencesTest : public ::testing::Test {
 protected:
  ~ReferencesTest() override {
    References::src = src_;
    References::peer = peer_;
    References::screenWidthWorld = width_;
    References::sceneObjectsResolved = resolved_;
  }
  void SetUp() override { References::sceneObjectsResolved = false; }

  platform::GameObject& musicPlayer() {
    platform::GameObject& music = run.world().createObject("MusicPlayer");
    music.setTag("MusicPlayer");
    return music;
  }
  platform::Camera& camera() {
    platform::GameObject& object = run.world().createObject("Main Camera");
    object.transform().setPosition({0, 0, platform::Camera::kDefaultDepth});
    auto& cam = object.addComponent<platform::Camera>();
    cam.setScreenSize(540, 960);
    return cam;
  }

  platform::HeadlessRunner run;

 private:
  platform::AudioSource* src_ = References::src;
  platform::Handle<AudioPeer> peer_ = References::peer;
  float width_ = References::screenWidthWorld;
  bool resolved_ = References::sceneObjectsResolved;
};

TEST_F(ReferencesTest, ResolvesTheMusicPlayerOnceForTheProcess) {
  platform::GameObject& music = musicPlayer();
  auto& source = music.addComponent<SourceComponent>();
  auto& peer = music.addComponent<AudioPeer>();
  camera();

  ASSERT_TRUE(References::resolveSceneObjects());
  EXPECT_EQ(References::src, &source);
  EXPECT_EQ(References::peer.get(), &peer);
  EXPECT_EQ(References::srcObject(), &music);
  // 960 px over 10 world units: 96 px a unit. The screen point (0, 540)
  // maps to x = -270 / 96 = -2.8125 and y = (540 - 480) / 96 = 0.625, so
  // the width is 0.625 + 2 x 2.8125 = 6.25: the visible width plus that y.
  EXPECT_FLOAT_EQ(References::screenWidthWorld, 6.25f);

  // A later scene's music player does not replace the first one.
  platform::GameObject& other = musicPlayer();
  other.addComponent<SourceComponent>();
  other.addComponent<AudioPeer>();
  EXPECT_TRUE(References::resolveSceneObjects());
  EXPECT_EQ(References::src, &source);
  EXPECT_EQ(References::peer.get(), &peer);

  music.destroy();
  run.run(1);
  EXPECT_FALSE(References::peer) << "the handle reads as absent with its object";
}

TEST_F(ReferencesTest, WithoutAMusicPlayerNothingIsResolvedAndALaterCallTriesAgain) {
  camera();
  References::src = nullptr;
  EXPECT_FALSE(References::resolveSceneObjects());
  EXPECT_EQ(References::src, nullptr);
  EXPECT_EQ(References::srcObject(), nullptr);

  auto& source = musicPlayer().addComponent<SourceComponent>();
  EXPECT_TRUE(References::resolveSceneObjects());
  EXPECT_EQ(References::src, &source);
}

TEST_F(ReferencesTest, ASourceOutsideAnyWorldHasNoObject) {
  platform::AudioSource plain;
  References::src = &plain;
  EXPECT_EQ(References::srcObject(), nullptr);
}

}  // namespace
}  // namespace beatclimb
