#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"

using platform::GameObject;
using platform::HeadlessRunner;

namespace {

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
  EXPECT_EQ(GameObject::findGameObjectsWithTag("DeathCube"),
            (std::vector<GameObject*>{&f.a, &f.hidden, &f.underHidden}));
}

TEST(Find, SkipsObjectsBeingDestroyedAndFindsSurvivors) {
  Fixture f;
  f.a.destroy();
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
  label.setParent(nullptr);
  EXPECT_EQ(bar.childCount(), 2u);
  EXPECT_EQ(bar.child(1).name(), "Icon");
}
