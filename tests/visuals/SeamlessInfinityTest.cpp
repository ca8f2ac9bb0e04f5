#include "visuals/SeamlessInfinity.h"

#include <gtest/gtest.h>

#include "VisualsFixture.h"
#include "visuals/ScaleVisualizer.h"
#include "visuals/VisualizerGroup.h"

namespace visuals_test {
namespace {

using beatclimb::VisualizerGroup;

// The screen spans world y -5..5. A group wraps when a point three row
// lengths past it leaves the screen.
class SeamlessInfinityTest : public VisualsFixture {
 protected:
  VisualizerGroup& parallaxGroup(platform::GameObject& parent, float y) {
    auto& o = parent.createChild("Group");
    o.transform().setPosition({0, y, 0});
    auto& g = o.addComponent<VisualizerGroup>();
    g.visualizerBlock = *barTemplate;
    g.ParallaxEffect = true;  // no parallax object: the group rests at its start height
    g.length = 0.5f;          // wraps beyond 1.5 units from an edge
    return g;
  }
};

TEST_F(SeamlessInfinityTest, AWrappedGroupAndItsBarsArePlacedInTheStepThatWrappedThem) {
  auto& wrapper = run.world().createObject("Background");
  auto& infinity = wrapper.addComponent<beatclimb::SeamlessInfinity>();
  infinity.distance = 7;
  VisualizerGroup& low = parallaxGroup(wrapper, -4);   // -5.5 is below the screen
  VisualizerGroup& high = parallaxGroup(wrapper, 4);   // 5.5 is above it
  VisualizerGroup& inside = parallaxGroup(wrapper, 1);

  run.run(1);
  EXPECT_FLOAT_EQ(low.parallaxStartPos.y, 3);
  EXPECT_FLOAT_EQ(high.parallaxStartPos.y, -3);
  // Already there in the frame that wrapped, bars included.
  EXPECT_FLOAT_EQ(low.transform().position().y, 3);
  EXPECT_FLOAT_EQ(high.transform().position().y, -3);
  EXPECT_NEAR(low.visualizers[0]->transform().position().y, 3 + 0.05f, 1e-5f);  // half of the 0.1 bar above
  EXPECT_FLOAT_EQ(inside.transform().position().y, 1);

  run.run(5);  // inside the screen now: they stay
  EXPECT_FLOAT_EQ(low.transform().position().y, 3);
  EXPECT_FLOAT_EQ(high.transform().position().y, -3);
}

TEST_F(SeamlessInfinityTest, BreathingFollowsTheOverallLevel) {
  auto& o = run.world().createObject("Logo");
  o.addComponent<beatclimb::ScaleVisualizer>();
  setBands({}, 2);
  run.run(1);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.98f + 0.25f * 2);
  EXPECT_FLOAT_EQ(o.transform().localScale().y, 0.98f + 0.25f * 2);
  EXPECT_FLOAT_EQ(o.transform().localScale().z, 1);
  References::peer.reset();
  run.run(1);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.98f);
}

}  // namespace
}  // namespace visuals_test
