/*
 * Checks how components are added, looked up and destroyed on game objects. Probes write their
 * callbacks to a journal, which shows when a component wakes and starts, while two empty component
 * types serve the lookups by type, through children and parents, and after destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/HeadlessRunner.h"
#include "Probe.h"

using platform::GameObject;
using platform::HeadlessRunner;
using runtime_test::Probe;
using Journal = std::vector<std::string>;

namespace {

// Derives from Component directly, unlike Level, so that a query for Behaviour can be seen to
// leave it out.
class Animator : public platform::Component {};
class Level : public platform::Behaviour {};

}  // namespace

TEST(Components, AddedAtRunTimeWakeAtOnce) {
  Journal j;
  HeadlessRunner run(0.02);
  GameObject& music = run.world().createObject("MusicPlayer");
  // Lets the object live through a frame first, so that the probe joins one that is already
  // running.
  run.run(1);
  music.addComponent<Probe>(j, "late");
  EXPECT_EQ(j, (Journal{"late.awake", "late.onEnable"}));
  // Waking happened inside addComponent, but start waits for the next frame, where it comes before
  // the first update.
  run.run(1);
  EXPECT_EQ(j, (Journal{"late.awake", "late.onEnable", "late.start", "late.update", "late.fixedUpdate"}));
}

TEST(Components, GetByTypeIncludingBaseTypes) {
  Journal j;
  HeadlessRunner run;
  GameObject& o = run.world().createObject("O");
  auto& a = o.addComponent<Probe>(j, "a");
  auto& anim = o.addComponent<Animator>();
  auto& b = o.addComponent<Probe>(j, "b");
  EXPECT_EQ(o.getComponent<Probe>(), &a);
  EXPECT_EQ(o.getComponent<Animator>(), &anim);
  EXPECT_EQ(o.getComponent<Level>(), nullptr);
  EXPECT_EQ(o.getComponents<Probe>(), (std::vector<Probe*>{&a, &b}));
  // Both probes count as behaviours and the animator does not; as plain components all three
  // match.
  EXPECT_EQ(o.getComponents<platform::Behaviour>().size(), 2u);
  EXPECT_EQ(o.getComponents<platform::Component>().size(), 3u);
}

TEST(Components, InChildrenSkipsInactiveUnlessAsked) {
  HeadlessRunner run;
  GameObject& root = run.world().createObject("Root");
  GameObject& off = root.createChild("Off");
  GameObject& on = root.createChild("On");
  auto& hidden = off.addComponent<Animator>();
  auto& shown = on.addComponent<Animator>();
  off.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Animator>(), &shown);
  // With inactive objects included, the hidden one wins because its object is the earlier child.
  EXPECT_EQ(root.getComponentInChildren<Animator>(true), &hidden);
  EXPECT_EQ(root.getComponentsInChildren<Animator>(), (std::vector<Animator*>{&shown}));
  // The search upwards begins with the object itself.
  EXPECT_EQ(on.getComponentInParent<Animator>(), &shown);
  EXPECT_EQ(root.getComponentInChildren<Level>(), nullptr);
}

TEST(Components, DestroyedAndReaddedAtRunTime) {
  HeadlessRunner run;
  GameObject& music = run.world().createObject("MusicPlayer");
  platform::Handle<Level> level = music.addComponent<Level>();
  // The component is hidden from lookups at once but only removed in the next frame, so its
  // replacement is added while it is still on its way out. The handle must then read absent and
  // not pass over to the new one.
  music.getComponent<Level>()->destroy();
  EXPECT_EQ(music.getComponent<Level>(), nullptr);
  music.addComponent<Level>();
  run.run(1);
  EXPECT_FALSE(level);
  EXPECT_EQ(music.getComponents<Level>().size(), 1u);
}
