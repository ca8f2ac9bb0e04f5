/*
 * Checks the two stages of destruction. A request marks the object or component at once, so
 * lookups skip it, and the frame that follows runs the callbacks and removes it, after which
 * handles read absent. Probes journal the callbacks to show their order, and Chain starts further
 * destruction from inside one of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/HeadlessRunner.h"
#include "Probe.h"

using platform::GameObject;
using platform::HeadlessRunner;
using platform::ObjectRef;
using runtime_test::Probe;
using Journal = std::vector<std::string>;

namespace {

// Destroys another object from its own onDestroy.
class Chain : public platform::Behaviour {
 public:
  // A handle and not a pointer, since the next object may already be gone when this one is
  // destroyed.
  ObjectRef next;

 protected:
  void onDestroy() override {
    if (GameObject* n = next.get()) n->destroy();
  }
};

}  // namespace

TEST(Destroy, ObjectLivesUntilTheEndOfTheFrameThenHandlesReadAbsent) {
  Journal j;
  HeadlessRunner run(0.02);
  GameObject& o = run.world().createObject("Doomed");
  platform::Handle<Probe> probe = o.addComponent<Probe>(j, "d");
  ObjectRef ref = o;
  run.run(1);
  // Drops the entries for waking and the first frame, so the journal holds only what destruction
  // causes.
  j.clear();

  o.destroy();
  o.destroy();  // twice is harmless
  // The handle still resolves here, because the request alone frees nothing.
  EXPECT_TRUE(ref);
  EXPECT_TRUE(o.isDestroying());
  EXPECT_EQ(run.world().find("Doomed"), nullptr) << "a dying object is not found any more";
  run.run(1);
  EXPECT_EQ(j, (Journal{"d.onDisable", "d.onDestroy"})) << "no update or fixedUpdate after the request";
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(probe.get(), nullptr);
}

TEST(Destroy, DestroyingAParentDestroysItsChildren) {
  Journal j;
  HeadlessRunner run;
  GameObject& parent = run.world().createObject("Parent");
  parent.addComponent<Probe>(j, "parent");
  GameObject& child = parent.createChild("Child");
  child.addComponent<Probe>(j, "child");
  GameObject& grandchild = child.createChild("Grandchild");
  grandchild.addComponent<Probe>(j, "grandchild");
  ObjectRef childRef = child;
  ObjectRef grandRef = grandchild;
  j.clear();

  parent.destroy();
  // The mark reaches the whole subtree at once, two levels down, before any frame runs.
  EXPECT_TRUE(grandchild.isDestroying());
  run.run(1);
  // The whole tree is disabled first, parent before child, and only then does the first onDestroy
  // run. At that point none of the three is still enabled.
  EXPECT_EQ(j, (Journal{"parent.onDisable", "child.onDisable", "grandchild.onDisable", "parent.onDestroy",
                        "child.onDestroy", "grandchild.onDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandRef);
  EXPECT_EQ(run.world().activeScene().rootCount(), 0u);
}

TEST(Destroy, ComponentAloneIsRemovedAndTheObjectStays) {
  Journal j;
  HeadlessRunner run;
  GameObject& o = run.world().createObject("Host");
  auto& a = o.addComponent<Probe>(j, "a");
  // A second probe of the same type, so that a lookup after the request has a living one to fall
  // back on.
  o.addComponent<Probe>(j, "b");
  platform::Handle<Probe> handleA = a;
  j.clear();

  a.destroy();
  ASSERT_NE(o.getComponent<Probe>(), nullptr);
  EXPECT_EQ(o.getComponent<Probe>()->label(), "b") << "queries skip a dying component at once";
  run.run(1);
  // Only a's entries are compared, as b lives on and may journal its own callbacks in the same
  // frame.
  EXPECT_EQ(runtime_test::only(j, "a."), (Journal{"a.onDisable", "a.onDestroy"}));
  EXPECT_EQ(o.componentCount(), 1u);
  EXPECT_FALSE(handleA);
  EXPECT_NE(run.world().find("Host"), nullptr);
}

TEST(Destroy, NeverAwakenedObjectGetsNoOnDestroy) {
  Journal j;
  HeadlessRunner run;
  GameObject& o = run.world().createObject("Asleep");
  // Has to come before the probe is added, as a component added to an active object wakes at once.
  // Without having woken, it gets no onDisable or onDestroy either.
  o.setActive(false);
  o.addComponent<Probe>(j, "z");
  o.destroy();
  run.run(1);
  EXPECT_TRUE(j.empty());
}

TEST(Destroy, OnDestroyMayDestroyMoreInTheSameFrame) {
  HeadlessRunner run;
  GameObject& a = run.world().createObject("A");
  GameObject& b = run.world().createObject("B");
  GameObject& c = run.world().createObject("C");
  // Only A is destroyed directly. Its onDestroy requests B, and B's requests C, so the single
  // frame below has to go on until no new requests are left.
  a.addComponent<Chain>().next = b;
  b.addComponent<Chain>().next = c;
  ObjectRef refC = c;
  a.destroy();
  run.run(1);
  EXPECT_FALSE(refC);
  EXPECT_EQ(run.world().activeScene().rootCount(), 0u);
}
