// The stand-in first scene: the music player it makes once and keeps, and
// its song choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pipeline/References.h"
#include "platform/host/GameHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/ui/Text.h"
#include "scenes/menu/MenuStandIn.h"
#include "scenes/menu/MenuStandInScene.h"
#include "support/TempDir.h"
#include "visuals/AudioPeer.h"

namespace beatclimb::menu {
namespace {

using platform::GameObject;

// A headless host with scene 0, and the process-wide references put back
// afterwards.
class MenuStandInTest : public ::testing::Test {
 protected:
  // Clears the references before the host exists, so the scene has to find its own music player
  // instead of one left by an earlier test.
  MenuStandInTest() {
    References::src = nullptr;
    References::peer.reset();
    References::sceneObjectsResolved = false;
    References::songIndex = 0;
    host = std::make_unique<platform::GameHost>(platform::GameHostDef{.headless = true});
    // The builder reads settings when the scene loads, not here. A test can therefore set the
    // songs after construction and change them between two loads.
    host->engine().scenes().registerScene(0, [this](platform::Scene& s) { buildMenuStandInScene(s, settings); });
  }
  // The order matters: src is a raw pointer into the host's objects, so it is cleared before they
  // are destroyed. The saved values go back last, so that nothing done during the shutdown can
  // overwrite them.
  ~MenuStandInTest() override {
    References::src = nullptr;
    host.reset();
    References::src = src_;
    References::peer = peer_;
    References::sceneObjectsResolved = resolved_;
    References::songs = songs_;
    References::songIndex = songIndex_;
  }
  // The step after the load runs one frame, so the tests look at a scene that has already started.
  void load() {
    host->engine().scenes().loadSceneNow(0);
    host->step();
  }
  // Looked up on each call, so after another load() it gives the new scene's menu; a reference
  // kept from before must not be used.
  MenuStandIn& menu() { return *GameObject::find("MenuCanvas")->getComponent<MenuStandIn>(); }
  std::string title() { return menu().songTitle->text(); }

  testing_support::ScopedDataPath data;
  MenuStandInSettings settings;
  std::unique_ptr<platform::GameHost> host;

 private:
  // These initialisers run before the constructor's body, so they hold the values from before it
  // clears the references.
  platform::AudioSource* src_ = References::src;
  platform::Handle<AudioPeer> peer_ = References::peer;
  bool resolved_ = References::sceneObjectsResolved;
  std::vector<std::string> songs_ = References::songs;
  int songIndex_ = References::songIndex;
};

TEST_F(MenuStandInTest, MakesTheMusicPlayerOnceAndKeepsItAcrossLoads) {
  settings.songs = {"/music/One.mp3"};
  load();
  GameObject* music = GameObject::find("MusicPlayer");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music, GameObject::findWithTag("MusicPlayer"));
  EXPECT_NE(music->getComponent<platform::AudioSourceComponent>(), nullptr);
  EXPECT_EQ(References::src, music->getComponent<platform::AudioSource>()) << "the references resolve from it";
  EXPECT_EQ(References::peer.get(), music->getComponent<AudioPeer>());

  // The pointer from the first load is compared after the second, so a player that was destroyed
  // and made again would not pass for the kept one.
  load();  // back to the menu after a run
  EXPECT_EQ(GameObject::find("MusicPlayer"), music) << "the same object, not a second one";
  EXPECT_EQ(References::src, music->getComponent<platform::AudioSource>());
}

TEST_F(MenuStandInTest, NextSongGoesRoundTheListAndOneSongHasNoNext) {
  settings.songs = {"/music/One.mp3", "/music/Two.ogg", "/music/Three.wav"};
  load();
  EXPECT_EQ(title(), "One");
  // The title is the file name without folder and extension. From "One", three presses move
  // through places 1 and 2 and back to 0, which covers the wrap at the end.
  const std::vector<std::string> order = {"Two", "Three", "One"};
  for (const std::string& expected : order) {
    menu().NextSong();
    EXPECT_EQ(title(), expected);
  }
  EXPECT_TRUE(menu().nextButton->gameObject().activeSelf());

  // The round above ended on the first song, so the choice still fits a list with a single entry.
  settings.songs = {"/music/Only.mp3"};
  load();
  EXPECT_EQ(title(), "Only");
  EXPECT_FALSE(menu().nextButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace beatclimb::menu
