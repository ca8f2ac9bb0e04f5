#pragma once

#include <memory>

#include "platform/ui/AnimatedProperty.h"
#include "platform/ui/AnimatorController.h"

// The game's standard animator controllers: what its screens do when game
// code sets the fixed trigger, bool and integer names ("Fade", "ENTRY",
// "Show", "Highscore", "menu_index", "Unsaved", "Selected").
//
// Each factory builds a fresh controller; scene builders hand it to an
// Animator and lay out the children named below, since a track whose target
// is missing only logs and skips. The controllers are plain data, so one
// instance can be shared by every copy of a template.
namespace beatclimb {

// Tuning, in one place for the designers. Times are seconds from the moment
// the animator reacts (the update after the parameter is set); scales are
// factors of the resting size; distances are canvas units at the 1080 x 1920
// reference screen.
namespace animation {

inline constexpr float kScreenFadeSeconds = 1.0f;    // to black; well inside the fader's fixed 3 s completion delay
inline constexpr float kScreenEntrySeconds = 0.6f;   // from black back to the scene

inline constexpr float kPopInSeconds = 0.25f;        // 0 to the overshoot
inline constexpr float kPopSettleSeconds = 0.1f;     // overshoot back to rest
inline constexpr float kPopOvershootScale = 1.1f;

inline constexpr float kMessageHoldSeconds = 2.0f;   // a popup message stays readable this long after popping in
inline constexpr float kMessageShrinkSeconds = 0.2f;

inline constexpr float kHighscoreAppearSeconds = 0.2f;
inline constexpr float kHighscorePulseSeconds = 0.8f;  // one full beat of the pulse
inline constexpr float kHighscorePulseScale = 1.2f;

inline constexpr float kMenuPageWidth = 1080.0f;     // pages sit side by side, one screen apart
inline constexpr float kMenuSlideSeconds = 0.3f;
inline constexpr int kMenuPageCount = 3;             // song list, main, shop
inline constexpr int kMenuStartPage = 1;             // the main page; the menu never sets a page when it starts
inline constexpr float kMenuEntrySeconds = 0.4f;

inline constexpr float kBadgePopSeconds = 0.15f;
inline constexpr float kBadgeSettleSeconds = 0.08f;
inline constexpr float kBadgeOvershootScale = 1.2f;

inline constexpr float kSelectSeconds = 0.15f;
inline constexpr float kSelectedScale = 1.15f;

inline constexpr float kMusicFadeSeconds = 2.5f;     // silent just before the fader's 3 s scene change

// Child names (target paths below the animator's object) the controllers drive.
inline constexpr const char* kMenuPagesChild = "Pages";
inline constexpr const char* kHighscoreLabelChild = "HighscoreLabel";
inline constexpr const char* kUnsavedBadgeChild = "UnsavedBadge";
inline constexpr const char* kSelectedHighlightChild = "Highlight";

}  // namespace animation

// The screen fader, one of the Fader's animators: a full-screen black image
// with a CanvasGroup on the animator's object. Rests clear and lets pointers
// through; "Fade" fades to black from wherever it stands and from then on
// swallows pointers, so nothing is clicked twice while the scene changes;
// "ENTRY" comes back from black and lets pointers through once clear.
std::shared_ptr<const platform::AnimatorController> screenFaderController();

// The music player's part in a fade (the run controller's musicFadeOut, the
// menu's audioController): "Fade" takes `volume` of the animator's object
// from its current value to 0. `volume` is the game's own property over the
// shared audio source. It has no resting pose on purpose: the music object
// outlives scenes, and re-enabling its animator must not silence the song.
std::shared_ptr<const platform::AnimatorController> musicFadeOutController(platform::AnimatedProperty volume);

// A panel that pops in (the revive menu): scale 0 at rest, so a panel shown
// in the same frame as its "Show" never flashes at full size; "Show" grows it
// past its size and settles at 1.
std::shared_ptr<const platform::AnimatorController> panelController();

// The popup message panel: "Show" pops it in, holds it for reading, then
// shrinks it to 0, where it neither draws nor catches pointers. A "Show"
// while a message is up starts the pop again with the new text.
std::shared_ptr<const platform::AnimatorController> popupMessageController();

// The end screen: "Show" pops the panel in like panelController();
// "Highscore" fades in the child "HighscoreLabel" (any Graphic, alpha 0 at
// rest) and pulses it until the scene ends.
std::shared_ptr<const platform::AnimatorController> endScreenController();
// The end screen for calm visuals: the same, with "HighscoreLabel" fading in
// and then staying still.
std::shared_ptr<const platform::AnimatorController> calmEndScreenController();

// The main menu: the child "Pages" (a RectTransform holding the song list,
// main and shop pages at x = 0, 1080, 2160) slides so that page "menu_index"
// fills the screen; it starts on the main page. "ENTRY" fades the menu in
// through a CanvasGroup on the animator's object.
std::shared_ptr<const platform::AnimatorController> mainMenuController();

// A song button: "Unsaved" true shows and pops the child "UnsavedBadge",
// false hides it (also the resting pose). The badge must not be the button's
// first child, which the label marquee takes for its clipping area.
std::shared_ptr<const platform::AnimatorController> songButtonController();

// A tab button of a Selector (the shop's theme and style tabs): "Selected"
// true grows the button and fades in the child "Highlight" (any Graphic),
// false brings both back. Rests unselected, which the Selector's page
// objects must match.
std::shared_ptr<const platform::AnimatorController> selectorButtonController();

}  // namespace beatclimb
