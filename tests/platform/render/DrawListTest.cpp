/*
 * Checks which drawables the renderer puts in its draw list and in what order. The tests create
 * sprites in a headless world, render a frame and compare the object names in the list, back to
 * front, with the expected sequence. The sorting layers are static state that outlives a test, so
 * the fixture puts them back when it is torn down.
 */
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/runtime/World.h"

namespace {

using platform::SortingLayers;
using platform::SpriteRenderer;

class DrawListTest : public ::testing::Test {
 protected:
  ~DrawListTest() override { SortingLayers::resetToGameLayers(); }

  SpriteRenderer& add(const std::string& name, const std::string& layer, int order) {
    auto& sprite = run.world().createObject(name).addComponent<SpriteRenderer>();
    sprite.setSortingLayerName(layer);
    sprite.setSortingOrder(order);
    return sprite;
  }

  // Renders first, because the list is read as that frame left it; the time step is 0. The first
  // name is the one drawn first, so the last lies in front.
  std::vector<std::string> drawnNames() {
    renderer.renderFrame(0);
    std::vector<std::string> names;
    const platform::DrawList& list = renderer.drawList();
    for (std::size_t i = 0; i < list.size(); ++i) names.push_back(list[i].gameObject().name());
    return names;
  }

  // Must stay above the renderer, whose initialiser already uses the engine inside it.
  platform::HeadlessRunner run;
  platform::Renderer& renderer = run.engine().addSubsystem<platform::Renderer>(platform::WindowDef{.headless = true});
};

TEST_F(DrawListTest, SortsByLayerThenOrderThenCreation) {
  // Created in scrambled order, so creation alone cannot give the expected result. The order of
  // -100 still ends in front, since the layer is compared before the order.
  add("front", "front", -100);
  add("default+1", "Default", 1);
  add("star_bc", "star_bc", 50);
  add("default-4 first", "Default", -4);
  add("default-4 second", "Default", -4);
  add("visualizer", "visualizer", 0);
  add("star_md", "star_md", 0);
  const std::vector<std::string> expected = {"star_bc",          "star_md",   "visualizer", "default-4 first",
                                             "default-4 second", "default+1", "front"};
  EXPECT_EQ(drawnNames(), expected);
}

TEST_F(DrawListTest, UnknownLayerSortsAsDefault) {
  // Order 0 lands between the Default sprites at -1 and 1, which only works if the unknown layer
  // ranks equal to Default, not before or after it.
  add("unknown 0", "no such layer", 0);
  add("default -1", "Default", -1);
  add("default 1", "Default", 1);
  const std::vector<std::string> expected = {"default -1", "unknown 0", "default 1"};
  EXPECT_EQ(drawnNames(), expected);
}

TEST_F(DrawListTest, FollowsChangesToLayersOrdersAndTheRegistry) {
  SpriteRenderer& a = add("a", "Default", 0);
  add("b", "Default", 1);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a", "b"}));

  a.setSortingOrder(2);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"b", "a"}));

  // Its order of 2 is still above b's 1, so only the layer can bring it behind b again.
  a.setSortingLayerName("back");
  SortingLayers::setLayers({"back"});  // "Default" joins at the back of the list, in front of "back"
  EXPECT_EQ(SortingLayers::layers(), (std::vector<std::string>{"back", "Default"}));
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DrawListTest, HoldsOnlyActiveEnabledLiveDrawables) {
  SpriteRenderer& hidden = add("hidden", "Default", 0);
  auto& inactive = add("inactive", "Default", 0);
  SpriteRenderer& destroyed = add("destroyed", "Default", 0);
  add("shown", "Default", 0);
  hidden.setEnabled(false);
  inactive.gameObject().setActive(false);
  destroyed.gameObject().destroy();
  // Destruction is carried out at the end of a frame, so one has to run before the tracked count
  // is read.
  run.run(1);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown"}));
  EXPECT_EQ(renderer.trackedCount(), 1u);

  // It comes back ahead of "shown": the tie goes by creation, not by when a sprite was last
  // enabled.
  hidden.setEnabled(true);
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(DrawListTest, CopiesFromATemplateDrawAfterTheirOriginal) {
  auto& original = add("original", "Default", 0);
  auto& copy = run.world().instantiate(original.gameObject());
  copy.setName("copy");
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"original", "copy"}));
}

}  // namespace
