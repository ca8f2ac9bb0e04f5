/*
 * Checks how frame time is turned into fixed steps of 0.02 s. StepCounter counts its fixedUpdate
 * calls and keeps the last deltaTime read in each callback, while the tests run frames of a chosen
 * length and compare. The parameterised test covers the step pattern over several frames, the
 * others the cap on steps per frame and the exactness of the clock.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/FixedStepAccumulator.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"

using platform::HeadlessRunner;

namespace {

class StepCounter : public platform::Behaviour {
 public:
  int steps = 0;
  float deltaInFixed = 0;
  float deltaInUpdate = 0;

 protected:
  void update() override { deltaInUpdate = time().deltaTime(); }
  void fixedUpdate() override {
    ++steps;
    deltaInFixed = time().deltaTime();
  }
};

struct Case {
  double frameSeconds;
  std::vector<int> stepsPerFrame;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << "frames of " << c.frameSeconds << " s, fixed steps";
  for (int n : c.stepsPerFrame) *os << " " << n;
}

// "16_6667ms" for a 60 Hz frame.
std::string frameName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::to_string(info.param.frameSeconds * 1000);
  // Trailing zeros go first, then a bare dot: 0.05 gives "50.000000", "50." and "50", so the name
  // is "50ms". The dot stops the erase before it reaches the zero of 50. Test names may hold
  // letters, digits and underscores, so a dot that remains is replaced.
  name.erase(name.find_last_not_of('0') + 1);
  if (name.back() == '.') name.pop_back();
  for (char& ch : name) {
    if (ch == '.') ch = '_';
  }
  return name + "ms";
}

}  // namespace

class FixedStepsPerFrame : public ::testing::TestWithParam<Case> {};

TEST_P(FixedStepsPerFrame, RunsTheWholeStepsOfEachFrame) {
  const Case& c = GetParam();
  HeadlessRunner run(c.frameSeconds);
  auto& counter = run.world().createObject("Counter").addComponent<StepCounter>();
  std::vector<int> seen;
  for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
    const int before = counter.steps;
    run.run(1);
    seen.push_back(counter.steps - before);
    EXPECT_EQ(run.engine().fixedStepsLastFrame(), seen.back());
  }
  EXPECT_EQ(seen, c.stepsPerFrame);
}

// Leftover time carries into the next frame: at 0.05 s the first frame takes two steps and keeps
// 0.01, so the second has 0.06 and takes three. Ten seconds would hold 500 steps, but the cap
// allows 5.
INSTANTIATE_TEST_SUITE_P(FrameLengths, FixedStepsPerFrame,
                         ::testing::Values(Case{0.01, {0, 1, 0, 1, 0, 1}}, Case{0.02, {1, 1, 1, 1, 1, 1}},
                                           Case{0.05, {2, 3, 2, 3, 2, 3}}, Case{1.0 / 60, {0, 1, 1, 1, 1, 1, 0}},
                                           Case{10.0, {5, 5, 5}}),
                         frameName);

TEST(FixedStep, HugeFrameHitsTheCapAndDropsTheBacklog) {
  HeadlessRunner run(0.02);
  auto& counter = run.world().createObject("Counter").addComponent<StepCounter>();
  run.clock().setFrameLength(3.0);
  run.run(1);
  EXPECT_EQ(counter.steps, platform::FixedStepAccumulator::kMaxStepsPerFrame);
  // Three seconds hold 150 steps. If the rest were kept, this short frame would hit the cap again
  // instead of adding one step.
  run.clock().setFrameLength(0.02);
  run.run(1);
  EXPECT_EQ(counter.steps, platform::FixedStepAccumulator::kMaxStepsPerFrame + 1) << "no catch-up of the 3 s";
}

TEST(FixedStep, DeltaTimeIsTheStepInsideFixedUpdateAndTimeSumsExactly) {
  HeadlessRunner run(0.02);
  auto& counter = run.world().createObject("Counter").addComponent<StepCounter>();
  run.run(50);
  EXPECT_FLOAT_EQ(counter.deltaInFixed, 0.02f);
  EXPECT_FLOAT_EQ(run.engine().time().fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(counter.deltaInUpdate, 0.02f);
  // The comparison is exact. 0.02 has no exact binary form, so a clock that let rounding errors
  // build up over 50 frames could miss 1.0.
  EXPECT_EQ(run.engine().time().frameTime(), 1.0);
  EXPECT_EQ(run.engine().time().fixedTime(), 1.0);
  EXPECT_EQ(run.engine().time().frameCount(), 50u);
  EXPECT_EQ(counter.steps, 50);
}
