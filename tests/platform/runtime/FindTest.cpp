/*
 * Checks how objects are looked up by name, by tag and by child index, and that a kept object is
 * still found after scene changes. The first two tests share Fixture, which builds three tagged
 * cubes, one of them visible to a search at the start. The last test puts a Looker in each scene;
 * it searches from its awake and stores what it found in a Seen, which the test body reads after
 * the load. The address found in the menu scene is the reference for the later comparisons.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"

using platform::GameObject;
using platform::HeadlessRunner;

namespace {

// Members are initialised in declaration order, so run must stay first: the references below it
// are made through run.world(). The constructor body then hides Cube B by its own flag and Cube C
// through its parent.
struct Fixture {
  HeadlessRunner run;
  GameObject& a = tagged("Cube A", "DeathCube");
  GameObject& hidden = tagged("Cube B", "DeathCube");
  GameObject& parent = tagged("Holder", "Untagged");
  GameObject& underHidden = parent.createChild("Cube C");

  Fixture() {
    hidden.setActive(false);
    underHidden.setTag("DeathCube");
    parent.setActive(false);
  }
  GameObject& tagged(const char* name, const char* tag) {
    GameObject& o = run.world().createObject(name);
    o.setTag(tag);
    return o;
  }
};

}  // namespace

TEST(Find, ByNameAndTagSeesOnlyActiveObjects) {
  Fixture f;
  EXPECT_EQ(GameObject::find("Cube A"), &f.a);
  EXPECT_EQ(GameObject::find("Cube B"), nullptr);
  EXPECT_EQ(GameObject::find("Cube C"), nullptr) << "inactive parent";
  EXPECT_EQ(GameObject::findWithTag("DeathCube"), &f.a);
  EXPECT_EQ(GameObject::findGameObjectsWithTag("DeathCube"), (std::vector<GameObject*>{&f.a}));

  f.parent.setActive(true);
  f.hidden.setActive(true);
  EXPECT_EQ(GameObject::find("Cube C"), &f.underHidden);
  // Matches come in creation order. The parent is active too but carries another tag, so it is
  // left out.
  EXPECT_EQ(GameObject::findGameObjectsWithTag("DeathCube"),
            (std::vector<GameObject*>{&f.a, &f.hidden, &f.underHidden}));
}

TEST(Find, SkipsObjectsBeingDestroyedAndFindsSurvivors) {
  Fixture f;
  f.a.destroy();
  // No frame has run since destroy(), yet the object is already skipped. The other two cubes are
  // inactive, so nothing is left to find.
  EXPECT_EQ(GameObject::findWithTag("DeathCube"), nullptr);
  GameObject& music = f.run.world().createObject("MusicPlayer");
  f.run.world().dontDestroyOnLoad(music);
  EXPECT_EQ(GameObject::find("MusicPlayer"), &music);
  EXPECT_EQ(GameObject::find("Nobody"), nullptr);
}

TEST(Find, ChildrenByIndexInOrder) {
  HeadlessRunner run;
  GameObject& bar = run.world().createObject("Bar");
  GameObject& mask = bar.createChild("Mask");
  bar.createChild("Icon");
  GameObject& label = bar.createChild("Label");
  mask.createChild("Text");
  EXPECT_EQ(&bar.child(0), &mask);
  EXPECT_EQ(&bar.child(2), &label);
  EXPECT_EQ(bar.child(0).child(0).name(), "Text");
  // Detaching the last child leaves Mask at 0 and Icon at 1. Text belongs to Mask and does not
  // count here.
  label.setParent(nullptr);
  EXPECT_EQ(bar.childCount(), 2u);
  EXPECT_EQ(bar.child(1).name(), "Icon");
}

namespace {

struct Bands : platform::Component {};
struct LevelStub : platform::Component {
  explicit LevelStub(int n) : number(n) {}
  int number;
};

// What each scene's first behaviour saw of the music player in its awake.
struct Seen {
  GameObject* byName = nullptr;
  GameObject* byTag = nullptr;
  Bands* bands = nullptr;
  LevelStub* level = nullptr;
};

class Looker : public platform::Behaviour {
 public:
  Looker(Seen& seen, int addLevel) : seen_(&seen), addLevel_(addLevel) {}

 protected:
  void awake() override {
    seen_->byName = GameObject::find("MusicPlayer");
    seen_->byTag = GameObject::findWithTag("MusicPlayer");
    // Leaves bands and level as an earlier awake set them, so byName has to be checked before they
    // are read.
    if (!seen_->byName) return;
    // The menu keeps it; the loading screen gives it the song's level.
    world().dontDestroyOnLoad(*seen_->byName);
    // Zero adds no level; the menu and game scenes pass it.
    if (addLevel_) seen_->byName->addComponent<LevelStub>(addLevel_);
    seen_->bands = seen_->byName->getComponent<Bands>();
    seen_->level = seen_->byName->getComponent<LevelStub>();
  }

 private:
  Seen* seen_;
  int addLevel_;
};

}  // namespace

TEST(Find, TheKeptMusicPlayerIsFoundFromEverySceneWithItsComponents) {
  HeadlessRunner run;
  Seen menu, loading, game;
  int levels = 0;
  run.registerScene(0, [&](platform::Scene& s) {
    s.createObject("Menu").addComponent<Looker>(menu, 0);  // made before the player: awake runs after the build
    GameObject& music = s.createObject("MusicPlayer");
    music.setTag("MusicPlayer");
    music.addComponent<Bands>();
  });
  run.registerScene(1, [&](platform::Scene& s) { s.createObject("Loader").addComponent<Looker>(loading, ++levels); });
  run.registerScene(2, [&](platform::Scene& s) { s.createObject("Game").addComponent<Looker>(game, 0); });
  run.loadScene(0);
  ASSERT_NE(menu.byName, nullptr);
  GameObject* music = menu.byName;
  EXPECT_EQ(menu.byTag, music);

  // Each pass loads scene 1, whose Looker is given ++levels, and then scene 2, which reads that
  // number back: 1 on the first pass, 2 on the second. Each loadScene needs the run(1) after it,
  // because the load happens at the end of that frame.
  for (int visit = 1; visit <= 2; ++visit) {  // the second visit is a retry
    run.engine().scenes().loadScene(1);
    run.run(1);
    EXPECT_EQ(loading.byName, music);
    EXPECT_EQ(loading.byTag, music);
    run.engine().scenes().loadScene(2);
    run.run(1);
    EXPECT_EQ(game.byName, music);
    EXPECT_EQ(game.byTag, music);
    EXPECT_NE(game.bands, nullptr);
    ASSERT_NE(game.level, nullptr);
    EXPECT_EQ(game.level->number, visit) << "the level the loading screen added";
    EXPECT_EQ(run.world().findGameObjectsWithTag("MusicPlayer"), (std::vector<GameObject*>{music}));
    // Leaving the game scene takes the level off the player.
    game.level->destroy();
    // This frame carries out the destroy before the next pass adds its own LevelStub, so the
    // player does not end up with two.
    run.run(1);
    EXPECT_EQ(music->getComponent<LevelStub>(), nullptr);
  }
}
