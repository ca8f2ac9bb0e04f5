/*
 * Runs the game's animator controllers on small hand-built UI objects and checks what their
 * parameters do to scale, colour, alpha and position over time. A table first compares the
 * declared parameters with the names and types expected. The later tests set a parameter, step
 * frames and compare the result with the constants in beatclimb::animation, from which they also
 * take their waiting times. The screen fader and the music fade-out are checked for their
 * parameters alone.
 */
#include "scenes/common/AnimatorControllers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace {

namespace anim = beatclimb::animation;
using platform::AnimatorParameterType;
using ControllerPtr = std::shared_ptr<const platform::AnimatorController>;
using ControllerTest = scenes_test::ControllerFixture;

// One row of the table. The controller is built when the test calls make, not when the table is
// set up, and its name also serves as the object's name and the test's suffix. The parameter list
// must be complete, because the test compares its length as well.
struct ParameterCase {
  const char* controller;
  std::function<ControllerPtr()> make;
  std::vector<std::pair<std::string, AnimatorParameterType>> parameters;
};

// GoogleTest shows the case by this instead of its raw bytes.
void PrintTo(const ParameterCase& c, std::ostream* os) {
  *os << c.controller << ":";
  for (const auto& p : c.parameters) *os << " " << p.first;
}

class ControllerParametersTest : public scenes_test::ControllerFixture,
                                 public ::testing::WithParamInterface<ParameterCase> {};

// The names game code sets, exactly; a misspelt one would only be logged.
TEST_P(ControllerParametersTest, HasExactlyTheGamesParameters) {
  // Two checks together make the match exact: the loop finds each listed name with its type, and
  // the count at the end rules out extras. With two names listed and three declared, the loop
  // would pass and the count would fail.
  const ParameterCase& c = GetParam();
  auto& animator = animate(run.world().createObject(c.controller), c.make());
  for (const auto& [name, type] : c.parameters) {
    EXPECT_TRUE(animator.hasParameter(name)) << name;
    const auto& declared = animator.controller()->parameters;
    auto it = std::find_if(declared.begin(), declared.end(), [&](const auto& p) { return p.name == name; });
    // An assertion that ends the test, because the iterator is dereferenced on the next line.
    ASSERT_NE(it, declared.end()) << name;
    EXPECT_EQ(it->type, type) << name;
  }
  EXPECT_EQ(animator.controller()->parameters.size(), c.parameters.size());
}

// The names end up in the test names, so they must be unique and made of letters, digits or
// underscores. The music fade-out needs a property to animate; the scale will do, as only the
// parameter list is looked at.
INSTANTIATE_TEST_SUITE_P(
    AllControllers, ControllerParametersTest,
    ::testing::Values(
        ParameterCase{"screenFader", beatclimb::screenFaderController,
                      {{"Fade", AnimatorParameterType::Trigger}, {"ENTRY", AnimatorParameterType::Trigger}}},
        ParameterCase{"musicFadeOut",
                      [] { return beatclimb::musicFadeOutController(platform::AnimatedProperty::scale()); },
                      {{"Fade", AnimatorParameterType::Trigger}}},
        ParameterCase{"panel", beatclimb::panelController, {{"Show", AnimatorParameterType::Trigger}}},
        ParameterCase{"popupMessage", beatclimb::popupMessageController, {{"Show", AnimatorParameterType::Trigger}}},
        ParameterCase{"endScreen", beatclimb::endScreenController,
                      {{"Show", AnimatorParameterType::Trigger}, {"Highscore", AnimatorParameterType::Trigger}}},
        ParameterCase{"calmEndScreen", beatclimb::calmEndScreenController,
                      {{"Show", AnimatorParameterType::Trigger}, {"Highscore", AnimatorParameterType::Trigger}}},
        ParameterCase{"mainMenu", beatclimb::mainMenuController,
                      {{"menu_index", AnimatorParameterType::Int}, {"ENTRY", AnimatorParameterType::Trigger}}},
        ParameterCase{"songButton", beatclimb::songButtonController, {{"Unsaved", AnimatorParameterType::Bool}}},
        ParameterCase{"selectorButton", beatclimb::selectorButtonController,
                      {{"Selected", AnimatorParameterType::Bool}}}),
    [](const auto& info) { return std::string(info.param.controller); });

// ---- "Show": panels that pop in ----

struct PopCase {
  // A plain function pointer is enough here, since both controllers are built without arguments.
  const char* controller;
  ControllerPtr (*make)();
};

void PrintTo(const PopCase& c, std::ostream* os) { *os << c.controller; }

class PopInTest : public scenes_test::ControllerFixture, public ::testing::WithParamInterface<PopCase> {};

TEST_P(PopInTest, ShowOvershootsThenRestsAtFullSizeOnce) {
  platform::GameObject& panel = makeRect(*canvas, "Panel", {0, 0}, {800, 600});
  // The end screen's controller drives this child; for the revive panel it is merely an extra.
  panel.createChild(anim::kHighscoreLabelChild).addComponent<platform::UiImage>();
  auto& animator = animate(panel, GetParam().make());
  EXPECT_FLOAT_EQ(scaleOf(panel), 0) << "hidden until shown";

  animator.setTrigger("Show");
  float largest = 0;
  // The 30 frames have to cover the whole pop and its settling, because the scale must be at rest
  // right after the loop. The peak may fall between two frames, so the largest value seen is
  // compared with a tolerance.
  for (int frame = 0; frame < 30; ++frame) {
    run.run(1);
    largest = std::max(largest, scaleOf(panel));
  }
  EXPECT_NEAR(largest, anim::kPopOvershootScale, 0.02f);
  EXPECT_FLOAT_EQ(scaleOf(panel), 1);
  // The controller has used up the trigger; a leftover one would start the pop again.
  EXPECT_FALSE(animator.isTriggerSet("Show"));

  // Sets a size that no clip asks for. If the pop were still playing or started again during the
  // next second, it would overwrite the 0.5.
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  run.runFor(1);
  EXPECT_FLOAT_EQ(scaleOf(panel), 0.5f) << "one trigger, one pop";
}

INSTANTIATE_TEST_SUITE_P(Panels, PopInTest,
                         ::testing::Values(PopCase{"revivePanel", beatclimb::panelController},
                                           PopCase{"endScreen", beatclimb::endScreenController}),
                         [](const auto& info) { return std::string(info.param.controller); });

TEST_F(ControllerTest, PopupMessageHoldsThenShrinksAway) {
  platform::GameObject& popup = makeRect(*canvas, "Popup", {0, 0}, {800, 200});
  auto& animator = animate(popup, beatclimb::popupMessageController());
  // The time from the trigger until the popup rests at full size; the hold begins after it.
  const float shown = anim::kPopInSeconds + anim::kPopSettleSeconds;

  animator.setTrigger("Show");
  runPast(shown + anim::kMessageHoldSeconds / 2);
  EXPECT_FLOAT_EQ(scaleOf(popup), 1);

  // A second message while the first is up starts over, so it gets its own
  // full time on screen.
  animator.setTrigger("Show");
  // Exactly what the first message had left: the other half of its hold and the shrink. Without a
  // restart the scale would be at 0 by now; near 1 it shows that the second message runs on its
  // own time.
  runPast(anim::kMessageHoldSeconds / 2 + anim::kMessageShrinkSeconds);
  EXPECT_GT(scaleOf(popup), 0.99f);
  // Waits for the full length of a message although part of the second has already passed, so it
  // is certainly over.
  runPast(shown + anim::kMessageHoldSeconds + anim::kMessageShrinkSeconds);
  EXPECT_FLOAT_EQ(scaleOf(popup), 0);
  // Nothing may keep playing on a popup that has shrunk away.
  EXPECT_EQ(animator.playingCount(), 0u);
}

// ---- "Highscore" ----

class EndScreenTest : public scenes_test::ControllerFixture {
 protected:
  // The label and its image exist before the controller is attached, since the controller reaches
  // them through the child's name.
  EndScreenTest() {
    screen = &makeRect(*canvas, "EndGameMenu", {0, 0}, {900, 1400});
    label = &makeRect(*screen, anim::kHighscoreLabelChild, {0, 500}, {600, 120});
    image = &label->addComponent<platform::UiImage>();
    animator = &animate(*screen, beatclimb::endScreenController());
  }

  platform::GameObject* screen = nullptr;
  platform::GameObject* label = nullptr;
  platform::UiImage* image = nullptr;
  platform::Animator* animator = nullptr;
};

TEST_F(EndScreenTest, HighscoreLabelAppearsAndKeepsPulsing) {
  EXPECT_FLOAT_EQ(image->color().a, 0) << "no new best yet";
  animator->setTrigger("Show");
  // Both triggers are set before the same frame: the panel's pop and the label's appearance have
  // to run side by side without one holding up the other.
  animator->setTrigger("Highscore");
  runPast(anim::kHighscoreAppearSeconds);
  EXPECT_FLOAT_EQ(image->color().a, 1);

  // Lets three pulses pass, so that the way the label appeared no longer affects what is measured.
  run.runFor(3 * anim::kHighscorePulseSeconds);
  // Both start outside the expected range, so the first frame replaces them. Two whole pulse
  // lengths are sampled, which takes in the smallest and the largest size wherever in the pulse
  // the sampling begins.
  float smallest = 10, largest = 0;
  for (int frame = 0; frame < 2 * anim::kHighscorePulseSeconds / kFrame; ++frame) {
    run.run(1);
    smallest = std::min(smallest, scaleOf(*label));
    largest = std::max(largest, scaleOf(*label));
  }
  EXPECT_NEAR(smallest, 1, 0.02f);
  EXPECT_NEAR(largest, anim::kHighscorePulseScale, 0.02f);
  EXPECT_FLOAT_EQ(scaleOf(*screen), 1) << "the pulse is the label's, not the panel's";
}

// Calm visuals: the new best shows as clearly, and holds still.
TEST_F(ControllerTest, TheCalmEndScreensHighscoreLabelAppearsAndStaysStill) {
  platform::GameObject& screen = makeRect(*canvas, "EndGameMenu", {0, 0}, {900, 1400});
  platform::GameObject& label = makeRect(screen, anim::kHighscoreLabelChild, {0, 500}, {600, 120});
  auto& image = label.addComponent<platform::UiImage>();
  platform::Animator& animator = animate(screen, beatclimb::calmEndScreenController());
  run.run(1);
  EXPECT_FLOAT_EQ(image.color().a, 0);
  animator.setTrigger("Show");
  animator.setTrigger("Highscore");
  runPast(anim::kHighscoreAppearSeconds);
  EXPECT_FLOAT_EQ(image.color().a, 1);
  // Watches for as long as two pulses of the normal end screen would take. Checking every frame,
  // rather than only the last, catches a movement that happens to end at scale 1.
  for (int frame = 0; frame < 2 * anim::kHighscorePulseSeconds / kFrame; ++frame) {
    run.run(1);
    ASSERT_FLOAT_EQ(scaleOf(label), 1) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(scaleOf(screen), 1);
}

TEST_F(EndScreenTest, ShowingTheScreenAgainStopsTheOldPulse) {
  animator->setTrigger("Highscore");
  // Long enough for the label to have appeared and begun to pulse. That pulse loops, so waiting
  // longer would not end it; only the reset below can.
  runPast(1.3f * anim::kHighscorePulseSeconds);
  // Switching the object off and on puts the animator back to its entry state. The label must
  // return to alpha 0 and scale 1, and a playing count of 0 shows that the loop is gone and not
  // merely rewound.
  screen->setActive(false);
  screen->setActive(true);
  run.run(3);
  EXPECT_FLOAT_EQ(image->color().a, 0);
  EXPECT_FLOAT_EQ(scaleOf(*label), 1);
  EXPECT_EQ(animator->playingCount(), 0u);
}

// ---- "menu_index" and the menu's "ENTRY" ----

class MainMenuTest : public scenes_test::ControllerFixture, public ::testing::WithParamInterface<int> {
 protected:
  MainMenuTest() {
    menu = &makeRect(*canvas, "Menu", {0, 0}, {1080, 1920});
    group = &menu->addComponent<platform::CanvasGroup>();
    // The strip of pages is 3240 wide, three times the menu's 1080, for the pages 0 to 2. Changing
    // page moves the whole strip sideways.
    pages = makeRect(*menu, anim::kMenuPagesChild, {0, 0}, {3240, 1920}).getComponent<platform::RectTransform>();
    animator = &animate(*menu, beatclimb::mainMenuController());
  }

  float pagesX() const { return pages->anchoredPosition().x; }

  platform::GameObject* menu = nullptr;
  platform::CanvasGroup* group = nullptr;
  platform::RectTransform* pages = nullptr;
  platform::Animator* animator = nullptr;
};

TEST_F(MainMenuTest, StartsOnTheMainPage) {
  // The parameter's default is 1, not 0, so the menu opens on the middle page with the strip
  // shifted left by one page width.
  EXPECT_EQ(animator->getInteger("menu_index"), 1);
  EXPECT_FLOAT_EQ(pagesX(), -anim::kMenuPageWidth);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_P(MainMenuTest, SlidesToThePageOfMenuIndex) {
  const int page = GetParam();
  const float from = pagesX();
  // Page 0 puts the strip at 0 and page 2 at minus two widths. A slide from page 1 to page 2 is
  // therefore near minus 1.5 widths at half time.
  const float to = -anim::kMenuPageWidth * static_cast<float>(page);
  animator->setInteger("menu_index", page);
  // One frame for the controller to notice the new number before the slide is timed.
  run.run(1);
  run.runFor(anim::kMenuSlideSeconds / 2);
  // Page 1 is the page already shown: the strip stays where it is, so there is no midway to look
  // at.
  if (page != 1) {
    EXPECT_NEAR(pagesX(), (from + to) / 2, anim::kMenuPageWidth * 0.1f) << "on its way";
  }
  runPast(anim::kMenuSlideSeconds / 2);
  EXPECT_FLOAT_EQ(pagesX(), to);
}

INSTANTIATE_TEST_SUITE_P(Pages, MainMenuTest, ::testing::Values(0, 1, 2));

TEST_F(MainMenuTest, ASecondPageChangeMidSlideGoesOnFromThere) {
  animator->setInteger("menu_index", 2);
  run.run(1);
  run.runFor(anim::kMenuSlideSeconds / 2);
  // About minus 1.5 widths, halfway from page 1 to page 2. A jump back to page 1 would put the
  // strip at minus 1, half a width away and five times the tolerance allowed below.
  const float midway = pagesX();
  animator->setInteger("menu_index", 0);
  run.run(1);
  EXPECT_NEAR(pagesX(), midway, anim::kMenuPageWidth * 0.1f) << "no snap back to the main page";
  runPast(anim::kMenuSlideSeconds);
  EXPECT_FLOAT_EQ(pagesX(), 0);
}

TEST_F(MainMenuTest, EntryFadesTheMenuIn) {
  animator->setTrigger("ENTRY");
  run.run(1);
  // The menu was fully visible before the trigger, so the fade has to begin by setting the alpha
  // to 0.
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  runPast(anim::kMenuEntrySeconds);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_FLOAT_EQ(pagesX(), -anim::kMenuPageWidth) << "the page stays";
}

// ---- "Unsaved" ----

// Song buttons are copies of one template, as the menu makes them.
class SongButtonTest : public scenes_test::ControllerFixture {
 protected:
  // Builds its own scene because the template is created through the scene. Loading it runs the
  // builder, which fills templ and list before a test body starts.
  SongButtonTest() {
    run.registerScene(1, [this](platform::Scene& scene) {
      platform::GameObject& button = scene.createTemplate("SongButton");
      button.addComponent<platform::RectTransform>();
      button.addComponent<platform::UiImage>();
      // Has to stay ahead of the badge, which badgeOf looks up by its position.
      button.createChild("Mask").addComponent<platform::RectTransform>();
      button.createChild(anim::kUnsavedBadgeChild).addComponent<platform::UiImage>();
      button.addComponent<platform::Animator>(beatclimb::songButtonController());
      templ = &button;
      list = &scene.createObject("List");
    });
    run.loadScene(1);
    canvas = nullptr;  // went with scene 0
  }

  // Child 0 is the mask and child 1 the badge, in the order the template creates them; the copies
  // keep that order.
  platform::GameObject& badgeOf(platform::GameObject& button) { return button.child(1); }

  platform::GameObject* templ = nullptr;
  platform::GameObject* list = nullptr;
};

TEST_F(SongButtonTest, UnsavedShowsTheBadgeOnThatButtonOnly) {
  platform::GameObject& saved = run.world().instantiate(*templ, list);
  platform::GameObject& unsaved = run.world().instantiate(*templ, list);
  // The template leaves its badge switched on, so it is the controller's default state that hides
  // it on both copies in this frame.
  run.run(1);
  EXPECT_FALSE(badgeOf(saved).activeSelf());
  EXPECT_FALSE(badgeOf(unsaved).activeSelf());

  unsaved.getComponent<platform::Animator>()->setBool("Unsaved", true);
  runPast(anim::kBadgePopSeconds + anim::kBadgeSettleSeconds);
  EXPECT_TRUE(badgeOf(unsaved).activeSelf());
  EXPECT_FLOAT_EQ(scaleOf(badgeOf(unsaved)), 1);
  // Both copies come from one template with one controller, yet the flag set on the first must not
  // reach the second.
  EXPECT_FALSE(badgeOf(saved).activeSelf());

  unsaved.getComponent<platform::Animator>()->setBool("Unsaved", false);
  // Hiding takes no closing animation: two frames are enough.
  run.run(2);
  EXPECT_FALSE(badgeOf(unsaved).activeSelf());
}

// ---- "Selected" ----

TEST_F(ControllerTest, SelectedGrowsAndHighlightsTheTab) {
  platform::GameObject& tab = makeRect(*canvas, "ThemesTab", {0, 0}, {300, 120});
  auto& highlight = makeRect(tab, anim::kSelectedHighlightChild, {0, 0}, {300, 120}).addComponent<platform::UiImage>();
  auto& animator = animate(tab, beatclimb::selectorButtonController());
  EXPECT_FLOAT_EQ(scaleOf(tab), 1);
  EXPECT_FLOAT_EQ(highlight.color().a, 0);

  struct Step {
    bool selected;
    float scale;
    float alpha;
  };
  // The order matters: the second step starts from the selected state that the first one leaves,
  // so it checks the way back. Run first, it would only confirm the values a tab starts with.
  for (const Step& step : {Step{true, anim::kSelectedScale, 1}, Step{false, 1, 0}}) {
    animator.setBool("Selected", step.selected);
    runPast(anim::kSelectSeconds);
    EXPECT_FLOAT_EQ(scaleOf(tab), step.scale) << step.selected;
    EXPECT_FLOAT_EQ(highlight.color().a, step.alpha) << step.selected;
  }
}

}  // namespace
