/*
 * Builds the animation rule sets for the fader, the music, panels, popups, the end screen, the
 * main menu and its buttons. A builder declares its parameters, then pairs conditions (entry, a
 * trigger, a parameter's value) with tracks that move one property of one target; an empty target
 * is the animated object itself, a name is a child. Parameters are matched by string, so a name
 * must agree between the declaration, the rule and the code that fires it, as with the run
 * controller's "Show" and "Highscore". Nothing is cached: a call makes a new controller, which is
 * read-only once shared.
 */
#include "scenes/common/AnimatorControllers.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace beatclimb {

using namespace animation;
using platform::AnimatedProperty;
using platform::AnimationKey;
using platform::AnimationTrack;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::AnimatorParameter;

namespace {

// Whether a CanvasGroup's subtree catches pointers, on while the value is
// >= 0.5. A transparent full-screen image still catches every pointer, so the
// fader has to switch this off at rest rather than rely on its alpha.
AnimatedProperty canvasGroupBlocksRaycasts() {
  return {"CanvasGroup.blocksRaycasts",
          [](platform::GameObject& o) -> std::optional<float> {
            // Without a CanvasGroup there is no value to report, so the getter returns none and
            // the setter does nothing.
            if (auto* g = o.getComponent<platform::CanvasGroup>()) return g->blocksRaycasts() ? 1.0f : 0.0f;
            return std::nullopt;
          },
          [](platform::GameObject& o, float v) {
            // On a track that runs from 1 down to 0, blocking stops as soon as the value drops
            // below 0.5, not at the track's end.
            if (auto* g = o.getComponent<platform::CanvasGroup>()) g->setBlocksRaycasts(v >= 0.5f);
          }};
}

// A track that sets the property at once and ends.
AnimationTrack pose(std::string target, AnimatedProperty property, float value) {
  return AnimationTrack{std::move(target), std::move(property), {{0, value}}};
}

// From where the property stands to `value`, straight.
AnimationTrack glide(std::string target, AnimatedProperty property, float value, float seconds) {
  // Both keys hold the target value; the last flag is what makes the track start from the current
  // one. Without it the property would jump to `value` at once.
  return AnimationTrack{std::move(target), std::move(property), {{0, value}, {seconds, value}}, false, true};
}

// Grow from nothing past the resting size and settle back: reads as a pop
// rather than a zoom.
std::vector<AnimationKey> popKeys(float growSeconds, float settleSeconds, float overshoot) {
  // settleSeconds is a duration counted from the peak, while key times are absolute: 0.2, 0.1 and
  // 1.1 give the keys (0, 0), (0.2, 1.1), (0.3, 1).
  return {{0, 0}, {growSeconds, overshoot}, {growSeconds + settleSeconds, 1}};
}

AnimationTrack popIn(std::string target) {
  return AnimationTrack{std::move(target), AnimatedProperty::scale(),
                        popKeys(kPopInSeconds, kPopSettleSeconds, kPopOvershootScale)};
}

std::shared_ptr<const AnimatorController> share(AnimatorController c) {
  return std::make_shared<const AnimatorController>(std::move(c));
}

}  // namespace

// "Fade" blocks pointers at once, while the alpha is still rising, so nothing underneath can be
// pressed during the fade. It has no counterpart that clears the screen except "ENTRY" and the
// entry pose.
std::shared_ptr<const AnimatorController> screenFaderController() {
  AnimatorController c;
  c.parameters = {AnimatorParameter::trigger("Fade"), AnimatorParameter::trigger("ENTRY")};
  c.rules = {
      {AnimatorCondition::onEntry(),
       {pose("", AnimatedProperty::canvasGroupAlpha(), 0), pose("", canvasGroupBlocksRaycasts(), 0)}},
      // Listed before "Fade" so that a fade requested in the same frame wins:
      // leaving the scene matters more than the flourish of arriving.
      {AnimatorCondition::onTrigger("ENTRY"),
       {AnimationTrack{"", AnimatedProperty::canvasGroupAlpha(), {{0, 1}, {kScreenEntrySeconds, 0}}},
        AnimationTrack{"", canvasGroupBlocksRaycasts(), {{0, 1}, {kScreenEntrySeconds, 0}}}}},
      {AnimatorCondition::onTrigger("Fade"),
       {glide("", AnimatedProperty::canvasGroupAlpha(), 1, kScreenFadeSeconds),
        pose("", canvasGroupBlocksRaycasts(), 1)}},
  };
  return share(std::move(c));
}

// There is no entry rule, so the volume is left alone until "Fade" fires. The glide then starts
// from whatever level is playing, be it the in-game volume or the quieter one behind a menu.
std::shared_ptr<const AnimatorController> musicFadeOutController(AnimatedProperty volume) {
  AnimatorController c;
  c.parameters = {AnimatorParameter::trigger("Fade")};
  c.rules = {{AnimatorCondition::onTrigger("Fade"), {glide("", std::move(volume), 0, kMusicFadeSeconds)}}};
  return share(std::move(c));
}

// The entry pose of 0 equals the pop's first key, so "Show" starts without a jump. No rule hides
// the panel again; whoever opened it has to close it.
std::shared_ptr<const AnimatorController> panelController() {
  AnimatorController c;
  c.parameters = {AnimatorParameter::trigger("Show")};
  c.rules = {{AnimatorCondition::onEntry(), {pose("", AnimatedProperty::scale(), 0)}},
             {AnimatorCondition::onTrigger("Show"), {popIn("")}}};
  return share(std::move(c));
}

std::shared_ptr<const AnimatorController> popupMessageController() {
  std::vector<AnimationKey> keys = popKeys(kPopInSeconds, kPopSettleSeconds, kPopOvershootScale);
  // Taken before any key is added, because back() changes with the first push. With a pop of 0.3
  // s, a hold of 2 s and a shrink of 0.2 s, the added keys land at 2.3 and 2.5.
  const float shown = keys.back().time;
  keys.push_back({shown + kMessageHoldSeconds, 1});
  keys.push_back({shown + kMessageHoldSeconds + kMessageShrinkSeconds, 0});

  AnimatorController c;
  c.parameters = {AnimatorParameter::trigger("Show")};
  c.rules = {{AnimatorCondition::onEntry(), {pose("", AnimatedProperty::scale(), 0)}},
             {AnimatorCondition::onTrigger("Show"), {AnimationTrack{"", AnimatedProperty::scale(), std::move(keys)}}}};
  return share(std::move(c));
}

namespace {

// The new-best label stays transparent until "Highscore", so a run that sets no record never shows
// it. The pulse starts and ends at scale 1, which lets it loop without a visible jump.
AnimatorController endScreen(bool pulse) {
  const std::string label = kHighscoreLabelChild;
  AnimatorController c;
  c.parameters = {AnimatorParameter::trigger("Show"), AnimatorParameter::trigger("Highscore")};
  std::vector<AnimationTrack> highscore{
      AnimationTrack{label, AnimatedProperty::graphicAlpha(), {{0, 0}, {kHighscoreAppearSeconds, 1}}}};
  if (pulse) {
    highscore.push_back(AnimationTrack{
        label,
        AnimatedProperty::scale(),
        {{0, 1}, {kHighscorePulseSeconds / 2, kHighscorePulseScale}, {kHighscorePulseSeconds, 1}},
        true});
  }
  c.rules = {
      // The label's scale is reset too, which stops a pulse left over from
      // the last time the screen was shown.
      {AnimatorCondition::onEntry(),
       {pose("", AnimatedProperty::scale(), 0), pose(label, AnimatedProperty::graphicAlpha(), 0),
        pose(label, AnimatedProperty::scale(), 1)}},
      {AnimatorCondition::onTrigger("Show"), {popIn("")}},
      {AnimatorCondition::onTrigger("Highscore"), std::move(highscore)},
  };
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> endScreenController() { return share(endScreen(true)); }

// Differs only in leaving out the looping pulse: the label still fades in, then stays at its
// resting size.
std::shared_ptr<const AnimatorController> calmEndScreenController() { return share(endScreen(false)); }

// The entry pose keeps the menu visible even if "ENTRY" is never fired. Pages lie side by side in
// one strip that moves left: with a page width of 1000, page 2 puts it at x = -2000. An index
// outside 0 to kMenuPageCount - 1 matches no rule and so starts no slide.
std::shared_ptr<const AnimatorController> mainMenuController() {
  AnimatorController c;
  c.parameters = {AnimatorParameter::integer("menu_index", kMenuStartPage), AnimatorParameter::trigger("ENTRY")};
  c.rules = {{AnimatorCondition::onEntry(), {pose("", AnimatedProperty::canvasGroupAlpha(), 1)}},
             {AnimatorCondition::onTrigger("ENTRY"),
              {AnimationTrack{"", AnimatedProperty::canvasGroupAlpha(), {{0, 0}, {kMenuEntrySeconds, 1}}}}}};
  // Sliding from the current x, not from the previous page's, keeps a quick
  // second click from snapping back before the slide goes on.
  for (int page = 0; page < kMenuPageCount; ++page)
    c.rules.push_back({AnimatorCondition::whenInt("menu_index", page),
                       {glide(kMenuPagesChild, AnimatedProperty::anchoredX(),
                              -kMenuPageWidth * static_cast<float>(page), kMenuSlideSeconds)}});
  return share(std::move(c));
}

// The badge is activated in the same rule that pops it, since an inactive badge would not be seen
// growing. Hiding it needs no scale reset, because the next pop begins at 0 again.
std::shared_ptr<const AnimatorController> songButtonController() {
  const std::string badge = kUnsavedBadgeChild;
  AnimatorController c;
  c.parameters = {AnimatorParameter::boolean("Unsaved", false)};
  c.rules = {{AnimatorCondition::whenBool("Unsaved", true),
              {pose(badge, AnimatedProperty::active(), 1),
               AnimationTrack{badge, AnimatedProperty::scale(),
                              popKeys(kBadgePopSeconds, kBadgeSettleSeconds, kBadgeOvershootScale)}}},
             {AnimatorCondition::whenBool("Unsaved", false), {pose(badge, AnimatedProperty::active(), 0)}}};
  return share(std::move(c));
}

// Both directions glide from the current state, so a button deselected halfway through growing
// shrinks from the size it had reached. Each rule drives both scale and highlight; dropping one
// track would leave that property in its previous state.
std::shared_ptr<const AnimatorController> selectorButtonController() {
  const std::string highlight = kSelectedHighlightChild;
  AnimatorController c;
  c.parameters = {AnimatorParameter::boolean("Selected", false)};
  c.rules = {{AnimatorCondition::whenBool("Selected", true),
              {glide("", AnimatedProperty::scale(), kSelectedScale, kSelectSeconds),
               glide(highlight, AnimatedProperty::graphicAlpha(), 1, kSelectSeconds)}},
             {AnimatorCondition::whenBool("Selected", false),
              {glide("", AnimatedProperty::scale(), 1, kSelectSeconds),
               glide(highlight, AnimatedProperty::graphicAlpha(), 0, kSelectSeconds)}}};
  return share(std::move(c));
}

}  // namespace beatclimb
