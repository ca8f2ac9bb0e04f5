/*
 * Pins down the order of the phases within a frame and the notices a subsystem gets about
 * components. Recorder, Actor and Doomed write into one shared Journal, so the order of its lines
 * is the order of the calls. Both tests clear the journal after their setup and compare what
 * follows. The journal is declared before the runner because callbacks during teardown can still
 * write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/Subsystem.h"

using platform::Engine;
using platform::GameObject;
using platform::HeadlessRunner;
using Journal = std::vector<std::string>;

namespace {

class Body : public platform::Component {};

class Recorder : public platform::Subsystem {
 public:
  explicit Recorder(Journal& j) : j_(&j) {}
  void input(Engine&) override { j_->push_back("input"); }
  void fixedStep(Engine&) override { j_->push_back("physics"); }
  void dispatchContacts(Engine&) override { j_->push_back("contacts"); }
  void render(Engine&) override { j_->push_back("render"); }
  void componentAdded(platform::Component& c) override { note("added", c); }
  void componentEnabled(platform::Component& c) override { note("enabled", c); }
  void componentDisabled(platform::Component& c) override { note("disabled", c); }
  void componentRemoved(platform::Component& c) override { note("removed", c); }
  void sceneLoaded(platform::Scene&) override { j_->push_back("sceneLoaded"); }

 private:
  void note(const char* what, platform::Component& c) {
    // Limits the notices to Body, so adding Actor or Doomed leaves no line here.
    if (dynamic_cast<Body*>(&c)) j_->push_back(std::string(what) + " body");
  }
  Journal* j_;
};

class Actor : public platform::Behaviour {
 public:
  explicit Actor(Journal& j) : j_(&j) {}

  platform::Routine tick() {
    // The loop has no end of its own; it adds one line each time the engine resumes it.
    for (;;) {
      j_->push_back("routine");
      co_await platform::nextFrame();
    }
  }

 protected:
  void start() override {
    j_->push_back("start");
    startRoutine(tick());
  }
  void update() override { j_->push_back("update"); }
  void fixedUpdate() override { j_->push_back("fixedUpdate"); }
  void onDestroy() override { j_->push_back("onDestroy"); }

 private:
  Journal* j_;
};

// Writes nothing but its destruction, so it can share a frame with Actor without adding other
// lines.
class Doomed : public platform::Behaviour {
 public:
  explicit Doomed(Journal& j) : j_(&j) {}

 protected:
  void onDestroy() override { j_->push_back("onDestroy"); }

 private:
  Journal* j_;
};

}  // namespace

TEST(FrameOrder, PhasesRunInTheWrittenOrder) {
  Journal j;
  HeadlessRunner run(0.04);  // two fixed steps per frame
  run.engine().addSubsystem<Recorder>(j);
  run.world().createObject("Actor").addComponent<Actor>(j);
  GameObject& doomed = run.world().createObject("Doomed");
  doomed.addComponent<Doomed>(j);
  // Gets the start call and the routine's first part out of the way, so the compared frame shows
  // just the recurring phases and the destruction.
  run.run(1);
  j.clear();
  doomed.destroy();
  run.run(1);
  EXPECT_EQ(j, (Journal{"input", "update", "fixedUpdate", "physics", "contacts", "fixedUpdate", "physics",
                        "contacts", "routine", "onDestroy", "render"}));
}

TEST(FrameOrder, SubsystemsHearComponentsComeAndGo) {
  Journal j;
  HeadlessRunner run;
  run.engine().addSubsystem<Recorder>(j);
  run.registerScene(2, [](platform::Scene& s) { s.createObject("Pad").addComponent<Body>(); });
  run.loadScene(2);
  EXPECT_EQ(j, (Journal{"added body", "enabled body", "sceneLoaded"}));
  j.clear();

  GameObject& pad = *run.world().find("Pad");
  pad.setActive(false);
  pad.setActive(true);
  pad.getComponent<Body>()->setEnabled(false);
  // The body is already disabled, so destroying it brings "removed body" without another "disabled
  // body", and not until the frame runs. The default frame of 1/60 s is shorter than a 0.02 s
  // step, so this first frame has no physics or contacts lines.
  pad.destroy();
  run.run(1);
  EXPECT_EQ(j, (Journal{"disabled body", "enabled body", "disabled body", "input", "removed body", "render"}));
}
