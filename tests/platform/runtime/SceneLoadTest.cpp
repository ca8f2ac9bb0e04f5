/*
 * Checks what a scene change destroys, keeps and builds. Scenes registers two scenes whose objects
 * report to a shared journal. The tests load scene 0 directly through the runner, then ask the
 * engine's scene list for another load, which waits for the end of the next frame. Handles taken
 * before that frame show afterwards which objects are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/HeadlessRunner.h"
#include "Probe.h"

using platform::GameObject;
using platform::HeadlessRunner;
using platform::ObjectRef;
using runtime_test::Probe;
using Journal = std::vector<std::string>;

namespace {

// The journal comes before the runner so that it is still there when teardown reports. Both
// builders capture this, so the fixture must stay at its address while a scene can still be built.
struct Scenes {
  Journal j;
  HeadlessRunner run{0.02};
  ObjectRef menuTemplate;

  Scenes() {
    run.registerScene(0, [this](platform::Scene& s) {
      GameObject& music = s.createObject("MusicPlayer");
      music.setTag("MusicPlayer");
      music.addComponent<Probe>(j, "music");
      music.createChild("Bands").addComponent<Probe>(j, "bands");
      s.createObject("Menu").addComponent<Probe>(j, "menu");
      menuTemplate = s.createTemplate("Button");
    });
    run.registerScene(2, [this](platform::Scene& s) { s.createObject("Game").addComponent<Probe>(j, "game"); });
  }
};

}  // namespace

TEST(SceneLoad, LoadsAtTheEndOfTheFrameAndKeepsSurvivingObjects) {
  Scenes t;
  t.run.loadScene(0);
  t.run.run(1);
  GameObject* music = t.run.world().find("MusicPlayer");
  ASSERT_NE(music, nullptr);
  // Handles are taken because a raw pointer could not tell whether its object outlived the load.
  ObjectRef musicRef = *music;
  ObjectRef menu = *t.run.world().find("Menu");
  t.run.world().dontDestroyOnLoad(*music);
  t.j.clear();

  // Returning true means the load was accepted, not done. The old scene still gets a full frame of
  // calls before menu is destroyed and game wakes.
  EXPECT_TRUE(t.run.engine().scenes().loadScene(2));
  EXPECT_EQ(t.run.engine().scenes().activeSceneIndex(), 0) << "nothing happens before the end of the frame";
  t.run.run(1);

  EXPECT_EQ(t.run.engine().scenes().activeSceneIndex(), 2);
  EXPECT_EQ(t.j, (Journal{"music.update", "bands.update", "menu.update", "music.fixedUpdate", "bands.fixedUpdate",
                          "menu.fixedUpdate", "menu.onDisable", "menu.onDestroy", "game.awake", "game.onEnable"}));
  EXPECT_FALSE(menu);
  EXPECT_FALSE(t.menuTemplate) << "templates go with their scene";
  ASSERT_TRUE(musicRef);
  EXPECT_EQ(musicRef->childCount(), 1u);
  EXPECT_NE(musicRef->getComponent<Probe>(), nullptr);
  EXPECT_EQ(t.run.world().findWithTag("MusicPlayer"), musicRef.get());

  t.j.clear();
  t.run.run(1);
  // Game's start comes before the survivors' updates, since starts run ahead of all updates.
  // Within the updates the survivors come first, being older.
  EXPECT_EQ(t.j, (Journal{"game.start", "music.update", "bands.update", "game.update", "music.fixedUpdate",
                          "bands.fixedUpdate", "game.fixedUpdate"}))
      << "survivors keep running without a second awake or start";
}

TEST(SceneLoad, KeepingAChildKeepsItsWholeRoot) {
  Scenes t;
  t.run.loadScene(0);
  // Bands is a child of MusicPlayer, and both must be found after the load.
  t.run.world().dontDestroyOnLoad(*t.run.world().find("Bands"));
  t.run.engine().scenes().loadScene(2);
  t.run.run(1);
  EXPECT_NE(t.run.world().find("MusicPlayer"), nullptr);
  EXPECT_NE(t.run.world().find("Bands"), nullptr);
}

TEST(SceneLoad, UnknownIndexIsRefusedAndChangesNothing) {
  Scenes t;
  t.run.loadScene(0);
  std::vector<std::string> log;
  platform::Log::toSink([&](std::string_view line) { log.emplace_back(line); });
  EXPECT_FALSE(t.run.engine().scenes().loadScene(7));
  // The sink writes into the local log, so logging is switched away from it before the test goes
  // on.
  platform::Log::quiet();
  EXPECT_EQ(log, std::vector<std::string>{"[error] runtime: no scene registered with index 7"});
  EXPECT_FALSE(t.run.engine().scenes().loadPending());
  t.run.run(1);
  EXPECT_EQ(t.run.engine().scenes().activeSceneIndex(), 0);
  EXPECT_NE(t.run.world().find("Menu"), nullptr);
}

TEST(SceneLoad, ReloadingTheSameSceneBuildsItAfresh) {
  Scenes t;
  t.run.loadScene(0);
  ObjectRef first = *t.run.world().find("Menu");
  t.run.engine().scenes().loadScene(0);
  t.run.run(1);
  EXPECT_FALSE(first);
  ASSERT_NE(t.run.world().find("Menu"), nullptr);
  // Nothing was marked to be kept, so the old player went with its scene and the rebuilt one is
  // the single match.
  EXPECT_EQ(t.run.world().findGameObjectsWithTag("MusicPlayer").size(), 1u);
}
