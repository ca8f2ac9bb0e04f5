/*
 * Checks when a behaviour's callbacks run, from its creation through enabling, frames and focus
 * changes to its destruction. Most tests attach a Probe, act on its object or component, run some
 * frames and compare the whole journal, so an extra call fails a test just as a missing one does.
 * Awake and onEnable come at once on an active object, or after the builder returns during a scene
 * load; start waits for a frame. OnUpdate and Reader serve the cases that need code run inside a
 * callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "Probe.h"

using platform::GameObject;
using platform::HeadlessRunner;
using runtime_test::Probe;
using Journal = std::vector<std::string>;

namespace {

// Runs an action from inside update, once, in the frame it is armed.
class OnUpdate : public platform::Behaviour {
 public:
  std::function<void()> action;

 protected:
  void update() override {
    // The action is emptied before it is called, so it runs once and may arm a new one for a later
    // update.
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

// Records in awake what the builder set after addComponent and whether a
// later-built object can be found.
class Reader : public platform::Behaviour {
 public:
  int configured = 0;
  // Starts at -1 so that an awake that never ran differs from one that saw configured still at 0.
  int seenInAwake = -1;
  bool foundLater = false;

 protected:
  void awake() override {
    seenInAwake = configured;
    foundLater = GameObject::find("BuiltLater") != nullptr;
  }
};

}  // namespace

TEST(Lifecycle, CallbacksOfOneBehaviourFromCreationToDestruction) {
  Journal j;  // outlives the runner, whose teardown still reports
  HeadlessRunner run(0.02);
  run.registerScene(0, [&](platform::Scene& s) { s.createObject("A").addComponent<Probe>(j, "a"); });
  run.loadScene(0);
  EXPECT_EQ(j, (Journal{"a.awake", "a.onEnable"}));
  // Each 0.02 s frame holds one fixed step, so two frames give two update and fixedUpdate pairs,
  // with start before the first.
  run.run(2);
  EXPECT_EQ(j, (Journal{"a.awake", "a.onEnable", "a.start", "a.update", "a.fixedUpdate", "a.update",
                        "a.fixedUpdate"}));
  j.clear();
  run.world().find("A")->destroy();
  EXPECT_TRUE(j.empty()) << "destroy waits for the end of the frame";
  // The object gets no update or fixedUpdate in this frame, although the destroy is carried out at
  // its end.
  run.run(1);
  EXPECT_EQ(j, (Journal{"a.onDisable", "a.onDestroy"}));
}

TEST(Lifecycle, SceneBuilderWakesObjectsOnlyAfterItReturns) {
  Journal j;  // outlives the runner, whose teardown still reports
  HeadlessRunner run;
  Reader* reader = nullptr;
  run.registerScene(0, [&](platform::Scene& s) {
    s.createObject("First").addComponent<Probe>(j, "first");
    reader = &s.createObject("Reader").addComponent<Reader>();
    reader->configured = 7;
    j.push_back("builder done");
    // Made last, yet Reader's awake finds it, because no object wakes until the whole scene is
    // built.
    s.createObject("BuiltLater").addComponent<Probe>(j, "later");
  });
  run.loadScene(0);
  EXPECT_EQ(j, (Journal{"builder done", "first.awake", "first.onEnable", "later.awake", "later.onEnable"}));
  EXPECT_EQ(reader->seenInAwake, 7);
  EXPECT_TRUE(reader->foundLater);
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
  Journal j;  // outlives the runner, whose teardown still reports
  HeadlessRunner run;
  GameObject& o = run.world().createObject("Sleeper");
  // Has to come before addComponent: on an active object awake and onEnable would run inside that
  // call.
  o.setActive(false);
  o.addComponent<Probe>(j, "s");
  run.run(3);
  EXPECT_TRUE(j.empty());
  o.setActive(true);
  EXPECT_EQ(j, (Journal{"s.awake", "s.onEnable"}));
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(j, (Journal{"s.awake", "s.onEnable", "s.onDisable", "s.onEnable"})) << "awake runs once";
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  Journal j;  // outlives the runner, whose teardown still reports
  HeadlessRunner run(0.02);
  GameObject& host = run.world().createObject("Host");
  auto& trigger = host.addComponent<OnUpdate>();
  // Lets the trigger get its start and first update with no action armed, so the next frame holds
  // just the spawn.
  run.run(1);
  trigger.action = [&] {
    j.push_back("spawn");
    // Awake and onEnable run inside addComponent, which is why they land between "spawn" and
    // "spawned". The fixed step later in the same frame still passes the new object by.
    run.world().createObject("New").addComponent<Probe>(j, "n");
    j.push_back("spawned");
  };
  run.run(1);
  EXPECT_EQ(j, (Journal{"spawn", "n.awake", "n.onEnable", "spawned"})) << "no start, update or fixedUpdate yet";
  run.run(1);
  EXPECT_EQ(j, (Journal{"spawn", "n.awake", "n.onEnable", "spawned", "n.start", "n.update", "n.fixedUpdate"}));
}

TEST(Lifecycle, DisabledBehaviourGetsNoFrameCallsAndStartsWhenEnabled) {
  Journal j;  // outlives the runner, whose teardown still reports
  HeadlessRunner run(0.02);
  GameObject& o = run.world().createObject("O");
  auto& p = o.addComponent<Probe>(j, "p");
  // Awake and onEnable have already run inside addComponent, so this adds onDisable at once; start
  // stays pending until an enabled frame.
  p.setEnabled(false);
  EXPECT_EQ(j, (Journal{"p.awake", "p.onEnable", "p.onDisable"}));
  j.clear();
  run.run(2);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(p.hasStarted());
  p.setEnabled(true);
  run.run(1);
  EXPECT_EQ(j, (Journal{"p.onEnable", "p.start", "p.update", "p.fixedUpdate"}));
  j.clear();
  p.setEnabled(false);
  p.setEnabled(true);
  run.run(1);
  EXPECT_EQ(j, (Journal{"p.onDisable", "p.onEnable", "p.update", "p.fixedUpdate"})) << "start runs once";
}

TEST(Lifecycle, AddedToDisabledThenWokenByParentActivation) {
  Journal j;  // outlives the runner, whose teardown still reports
  HeadlessRunner run;
  GameObject& parent = run.world().createObject("Parent");
  GameObject& child = parent.createChild("Child");
  parent.setActive(false);
  child.addComponent<Probe>(j, "c");
  // The child's own flag is still set; it is inactive through its parent alone, so activating the
  // parent is enough to wake it.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  EXPECT_EQ(j, (Journal{"c.awake", "c.onEnable"}));
}

TEST(Lifecycle, BehavioursRunInCreationOrder) {
  Journal j;  // outlives the runner, whose teardown still reports
  HeadlessRunner run(0.02);
  run.world().createObject("1").addComponent<Probe>(j, "one");
  GameObject& two = run.world().createObject("2");
  two.addComponent<Probe>(j, "two");
  two.addComponent<Probe>(j, "three");
  j.clear();
  run.run(1);
  // Each phase goes through all behaviours before the next begins: "two.start" comes before
  // "one.update". Two components on one object keep the order in which they were added.
  EXPECT_EQ(j, (Journal{"one.start", "two.start", "three.start", "one.update", "two.update", "three.update",
                        "one.fixedUpdate", "two.fixedUpdate", "three.fixedUpdate"}));
}

TEST(Lifecycle, FocusChangesReachActiveBehavioursOnce) {
  Journal j;  // outlives the runner, whose teardown still reports
  HeadlessRunner run;
  run.world().createObject("On").addComponent<Probe>(j, "on");
  GameObject& off = run.world().createObject("Off");
  off.addComponent<Probe>(j, "off");
  off.setActive(false);
  j.clear();
  run.engine().setApplicationFocus(false);
  // Repeats the current state, so no second "on.unfocus" is expected.
  run.engine().setApplicationFocus(false);
  run.engine().setApplicationFocus(true);
  EXPECT_EQ(j, (Journal{"on.unfocus", "on.focus"}));
}
