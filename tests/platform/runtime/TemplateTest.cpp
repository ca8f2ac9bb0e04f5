/*
 * Checks that a template object stays inert in its scene and that instantiate turns it, or a live
 * object, into an independent working copy. Fixture builds one template with a tagged root, a
 * child, component values, references and a Probe that writes to a journal. The tests copy it,
 * then compare the copy with the original. The journal tells when awake and onEnable ran, and the
 * references tell which of them were redirected into the copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/HeadlessRunner.h"
#include "Probe.h"

using platform::GameObject;
using platform::Handle;
using platform::HeadlessRunner;
using platform::ObjectRef;
using runtime_test::Probe;
using Journal = std::vector<std::string>;

namespace {

class Sprite : public platform::Component {
 public:
  int order = 0;
};

// Holds references the way game behaviours do: to a piece of its own
// template and to an object outside it.
class Pad : public platform::Behaviour {
 public:
  int id = 0;
  Handle<Sprite> renderer;
  ObjectRef particles;
  ObjectRef player;
  bool rendererInAwake = false;

 protected:
  // Notes whether renderer already resolved when awake ran, so a test can tell that references are
  // filled in before the copy wakes.
  void awake() override { rendererInAwake = renderer.get() != nullptr; }
};

// Cannot be copy-constructed, so it brings its own clone.
class Unique : public platform::Component {
 public:
  explicit Unique(int v) : value(std::make_unique<int>(v)) {}
  std::unique_ptr<int> value;
  // Adds 1 so that a copy made through this override can be told from one made any other way: the
  // fixture's 10 becomes 11.
  std::unique_ptr<platform::Component> clone() const override { return std::make_unique<Unique>(*value + 1); }
};

struct Fixture {
  // Must stay above run: members are destroyed in reverse order, and the Probe that writes to this
  // journal lives in run's world. The references further down need run to exist first.
  Journal j;
  HeadlessRunner run;
  GameObject& player = run.world().createObject("Player");
  GameObject& tmpl = run.world().activeScene().createTemplate("Pad");
  GameObject& glow = tmpl.createChild("Glow");
  Pad& pad = tmpl.addComponent<Pad>();

  Fixture() {
    tmpl.setTag("Pad");
    tmpl.setLayer(17);
    tmpl.transform().setLocalPosition({1, 2, 0});
    tmpl.addComponent<Probe>(j, "tmpl");
    pad.id = 4;
    // renderer and particles point into the template, at its child glow, while player points
    // outside it. Copying must redirect the first two and leave the third.
    pad.renderer = glow.addComponent<Sprite>();
    pad.renderer->order = 3;
    pad.particles = glow;
    pad.player = player;
    glow.addComponent<Unique>(10);
  }
};

}  // namespace

TEST(Template, IsInertUntilCopied) {
  Fixture f;
  f.run.run(2);
  EXPECT_TRUE(f.j.empty());
  EXPECT_TRUE(f.tmpl.isTemplate());
  // Lookups by name and by tag both pass over the template, although it carries "Pad" as both.
  EXPECT_EQ(f.run.world().find("Pad"), nullptr);
  EXPECT_EQ(f.run.world().findWithTag("Pad"), nullptr);
}

TEST(Template, CopyHasTheComponentsChildrenAndValues) {
  Fixture f;
  GameObject& copy = f.run.world().instantiate(f.tmpl);
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_EQ(copy.name(), "Pad");
  EXPECT_EQ(copy.tag(), "Pad");
  EXPECT_EQ(copy.layer(), 17);
  EXPECT_EQ(copy.transform().localPosition(), (platform::Vector3{1, 2, 0}));
  ASSERT_EQ(copy.childCount(), 1u);
  GameObject& glow = copy.child(0);
  ASSERT_NE(glow.getComponent<Sprite>(), nullptr);
  EXPECT_EQ(glow.getComponent<Sprite>()->order, 3);
  ASSERT_NE(glow.getComponent<Unique>(), nullptr);
  EXPECT_EQ(*glow.getComponent<Unique>()->value, 11) << "own clone() used";
  Pad* pad = copy.getComponent<Pad>();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->id, 4);
  // The copied Probe writes to the same journal under the same label, so exactly two entries mean
  // that the copy woke once and the template did not.
  EXPECT_EQ(f.j, (Journal{"tmpl.awake", "tmpl.onEnable"}));
}

TEST(Template, HandlesIntoTheTemplatePointAtTheCopies) {
  Fixture f;
  GameObject& copy = f.run.world().instantiate(f.tmpl);
  Pad& pad = *copy.getComponent<Pad>();
  EXPECT_EQ(pad.renderer.get(), copy.child(0).getComponent<Sprite>());
  EXPECT_EQ(pad.particles.get(), &copy.child(0));
  EXPECT_EQ(pad.player.get(), &f.player) << "references outside the template stay";
  EXPECT_TRUE(pad.rendererInAwake) << "awake runs on the finished copy";
  EXPECT_EQ(f.pad.renderer.get(), f.glow.getComponent<Sprite>()) << "the template keeps its own";
}

TEST(Template, CopiesAreIndependent) {
  Fixture f;
  GameObject& a = f.run.world().instantiate(f.tmpl);
  GameObject& b = f.run.world().instantiate(f.tmpl);
  a.getComponent<Pad>()->id = 9;
  a.child(0).getComponent<Sprite>()->order = 8;
  a.transform().setLocalPosition({5, 5, 0});
  EXPECT_EQ(b.getComponent<Pad>()->id, 4);
  EXPECT_EQ(b.child(0).getComponent<Sprite>()->order, 3);
  EXPECT_EQ(f.pad.id, 4);
  EXPECT_EQ(f.tmpl.transform().localPosition(), (platform::Vector3{1, 2, 0}));
  // A reference can still be tested after objects have been destroyed, which the plain b cannot.
  ObjectRef refB = b;
  a.destroy();
  f.run.run(1);
  EXPECT_TRUE(refB);
  EXPECT_EQ(f.tmpl.childCount(), 1u);
  EXPECT_NE(f.glow.getComponent<Sprite>(), nullptr);
}

TEST(Template, InactiveTemplateGivesSleepingCopyUnderTheParent) {
  Fixture f;
  // The copy takes over the inactive state, so its Probe stays quiet until setActive(true), which
  // then runs awake before onEnable.
  f.tmpl.setActive(false);
  GameObject& holder = f.run.world().createObject("LevelParent");
  GameObject& copy = f.run.world().instantiate(f.tmpl, &holder);
  EXPECT_EQ(copy.parent(), &holder);
  EXPECT_EQ(holder.childCount(), 1u);
  EXPECT_TRUE(f.j.empty());
  copy.setActive(true);
  EXPECT_EQ(f.j, (Journal{"tmpl.awake", "tmpl.onEnable"}));
}

TEST(Template, LiveObjectsCanBeCopiedToo) {
  Fixture f;
  GameObject& live = f.run.world().instantiate(f.tmpl);
  // Differs from the template's 4, so a 6 in the second copy can only come from the live object.
  live.getComponent<Pad>()->id = 6;
  GameObject& copy = f.run.world().instantiate(live);
  EXPECT_EQ(copy.getComponent<Pad>()->id, 6);
  EXPECT_EQ(copy.getComponent<Pad>()->renderer.get(), copy.child(0).getComponent<Sprite>());
}
