// "LevelCanvas": the run controller and every screen of the run, laid out
// from GameUiData.h, with the buttons bound to the controller's actions.
#include <functional>
#include <string>

#include "platform/render/SpriteShape.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerController.h"
#include "run/Fader.h"
#include "run/LevelMenuHandler.h"
#include "scenes/common/AnimatorControllers.h"
#include "scenes/common/SceneServices.h"
#include "scenes/common/SpriteArt.h"
#include "scenes/common/UiKit.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/GameUiData.h"
#include "scenes/game/GameWorldData.h"
#include "scenes/game/PauseKey.h"

namespace beatclimb::game {
namespace {

using namespace ui;
using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using uikit::Place;

using Action = std::function<void(LevelMenuHandler&)>;

// Buttons reach the controller through a handle: a click that lands while
// the scene is being left finds nothing and does nothing.
void bind(platform::Button& button, const platform::Handle<LevelMenuHandler>& handler, Action action) {
  // Handle and action are captured by value, since the builder's locals are gone by the time a
  // click arrives.
  button.onClick().add([handler, action = std::move(action)] {
    if (LevelMenuHandler* h = handler.get()) action(*h);
  });
}

uikit::ButtonStyle plainButton() {
  return {.face = kButton, .label = {.fontSize = kButtonFontSize, .color = kText}, .cornerRadius = kButtonRadius};
}

// The accent face marks the leading choice of a menu: resume, got it, revive for notes, and retry
// on the end screen.
uikit::ButtonStyle mainButton() {
  return {.face = kAccent, .label = {.fontSize = kButtonFontSize, .color = kDarkText}, .cornerRadius = kButtonRadius};
}

// Rows run downwards from the first button, as y grows upwards: row 0 is the first position itself
// and row 2 lies two spacings below it.
Vector2 buttonRow(int index) { return {kFirstButtonPosition.x, kFirstButtonPosition.y - kButtonSpacing * index}; }

// A centred panel on a full-screen shade that keeps clicks off the run.
GameObject& menuPanel(GameObject& canvas, const char* name, const char* title) {
  // The shade is returned, not the panel, because showing or hiding a menu has to take the shade
  // along. Callers reach the panel as the shade's child 0, so nothing may be added to the shade
  // ahead of it.
  GameObject& shade = uikit::addFullScreenPanel(canvas, name, kShade).gameObject();
  GameObject& panel = uikit::addPanel(shade, "Panel", kPanel, {.size = kPanelSize}, 48).gameObject();
  uikit::addText(panel, "Title", title, {.fontSize = kPanelTitleFontSize, .color = kText},
                 {.position = kPanelTitlePosition, .size = {kPanelSize.x, 120}});
  return shade;
}

// Builds what is seen during the run and stores the parts that change in the controller's fields.
// This screen is left active, while the menu builders below switch theirs off at the end.
void buildDisplay(GameObject& canvas, LevelMenuHandler& h, const platform::Handle<LevelMenuHandler>& self) {
  GameObject& display = canvas.createChild("LevelMenu");
  uikit::fill(display);
  h.levelMenu = display;

  // The anchor (0.5, 1) is the middle of the parent's top edge, so the bar keeps its distance from
  // the top when the canvas height changes.
  h.levelProgression = uikit::addBar(display, "Progress", kBarBack, kAccent,
                                     {.anchor = {0.5f, 1}, .position = kProgressPosition, .size = kProgressSize});
  h.songText = uikit::addText(display, "SongTitle", "", {.fontSize = kSongTitleFontSize, .color = kDimText},
                              {.anchor = {0.5f, 1}, .position = kSongTitlePosition, .size = kSongTitleSize});
  h.scoreText = uikit::addText(display, "Distance", "0",
                               {.fontSize = kDistanceFontSize, .color = kText, .alignment = TextAlignment::MiddleLeft},
                               {.anchor = {0, 1}, .position = kDistancePosition, .size = kDistanceSize,
                                .pivot = {0, 0.5f}});
  uikit::addText(display, "DistanceCaption", kDistanceCaption,
                 {.fontSize = kCaptionFontSize, .color = kDimText, .alignment = TextAlignment::MiddleLeft},
                 {.anchor = {0, 1}, .position = kDistanceCaptionPosition, .size = {300, 50}, .pivot = {0, 0.5f}});
  // Anchor, pivot and alignment all point right, so the number's right end stays put as digits are
  // added: going from 9 to 10 widens it to the left, away from the screen edge. The distance on
  // the other side mirrors this.
  h.gemsText = uikit::addText(display, "Gems", "0",
                              {.fontSize = kGemsFontSize, .color = kGold, .alignment = TextAlignment::MiddleRight},
                              {.anchor = {1, 1}, .position = kGemsPosition, .size = kGemsSize, .pivot = {1, 0.5f}});
  platform::UiImage& icon =
      uikit::addPanel(display, "GemIcon", platform::Color::white(),
                      {.anchor = {1, 1}, .position = kGemIconPosition, .size = {kGemIconSize, kGemIconSize}}, 0, false);
  // The panel's own colour is white, so the icon shows the colour baked into its picture
  // unchanged.
  icon.setSprite(art::tinted(platform::SpriteShape::Diamond, kGemColor));

  platform::Button& pause = uikit::addButton(display, "PauseButton", kPauseLabel, plainButton(),
                                             {.anchor = {1, 1}, .position = kPauseButtonPosition,
                                              .size = kPauseButtonSize});
  h.pauseButton = pause;
  bind(pause, self, [](LevelMenuHandler& m) { m.PauseGame(); });
}

// The three buttons use rows 0 to 2 of the shared button column. The controller gets the shade, so
// switching that one object shows or hides panel and buttons together.
void buildPauseMenu(GameObject& canvas, LevelMenuHandler& h, const platform::Handle<LevelMenuHandler>& self) {
  GameObject& shade = menuPanel(canvas, "PauseMenu", kPausedTitle);
  GameObject& panel = shade.child(0);
  bind(uikit::addButton(panel, "Resume", kResumeLabel, mainButton(), {.position = buttonRow(0), .size = kWideButtonSize}),
       self, [](LevelMenuHandler& m) { m.ResumeGame(); });
  bind(uikit::addButton(panel, "Retry", kRetryLabel, plainButton(), {.position = buttonRow(1), .size = kWideButtonSize}),
       self, [](LevelMenuHandler& m) { m.RetryGame(); });
  bind(uikit::addButton(panel, "Menu", kMenuLabel, plainButton(), {.position = buttonRow(2), .size = kWideButtonSize}),
       self, [](LevelMenuHandler& m) { m.BackToMenu(); });
  shade.setActive(false);
  h.pauseMenu = shade;
}

void buildTutorial(GameObject& canvas, LevelMenuHandler& h, const platform::Handle<LevelMenuHandler>& self) {
  GameObject& shade = menuPanel(canvas, "TutorialMenu", kTutorialTitle);
  GameObject& panel = shade.child(0);
  platform::Text& text = uikit::addText(panel, "Text", kTutorialText, {.fontSize = kTutorialFontSize, .color = kText},
                                        {.position = kTutorialTextPosition, .size = kTutorialTextSize});
  // The text has to break into lines at the width of its box; without wrapping a long sentence
  // would run past the panel.
  text.setWrap(true);
  platform::Button& gotIt = uikit::addButton(panel, "GotIt", kTutorialButtonLabel, mainButton(),
                                             {.position = kTutorialButtonPosition, .size = kWideButtonSize});
  // The controller adds its resume to this button; the panel closes here.
  bind(gotIt, self, [](LevelMenuHandler& m) { m.HideTutorialMenu(); });
  shade.setActive(false);
  h.TutorialMenu = shade;
  h.TutorialButton = gotIt;
}

// Offers two ways to revive and one to decline. The controller is given the menu, the counter
// label, the video button and the animator; the notes and decline buttons are reached only through
// their click actions.
void buildReviveMenu(GameObject& canvas, LevelMenuHandler& h, const platform::Handle<LevelMenuHandler>& self) {
  GameObject& shade = menuPanel(canvas, "ReviveMenu", kReviveTitle);
  GameObject& panel = shade.child(0);
  // Shows 5 until the controller writes to the label through this field.
  h.reviveCounter = uikit::addText(panel, "Counter", "5", {.fontSize = kReviveCounterFontSize, .color = kWarm},
                                   {.position = kReviveCounterPosition, .size = {600, 260}});
  // The flag tells the two ways apart: false here for notes, true on the button below for the
  // video.
  bind(uikit::addButton(panel, "ReviveNotes", kReviveNotesLabel, mainButton(),
                        {.position = kReviveNotesPosition, .size = kWideButtonSize}),
       self, [](LevelMenuHandler& m) { m.CallRevive(false); });
  platform::Button& video = uikit::addButton(panel, "ReviveVideo", kReviveVideoLabel, plainButton(),
                                             {.position = kReviveVideoPosition, .size = kWideButtonSize});
  bind(video, self, [](LevelMenuHandler& m) { m.CallRevive(true); });
  h.adReviveButton = video;
  // Declining ends the run at once rather than waiting out the counter;
  // the counter, still running, then only hides the menu again.
  platform::Handle<platform::GameObject> menu = shade;
  bind(uikit::addButton(panel, "Decline", kDeclineLabel, plainButton(),
                        {.position = kDeclinePosition, .size = kDeclineSize}),
       self, [menu](LevelMenuHandler& m) {
         // Ignored when the player is gone or no longer dead, so a late click after a revive
         // cannot end a run that is going on. The handle is tested first, as isDead can only be
         // read through a live one.
         if (!m.player || !m.player->isDead) return;
         if (GameObject* o = menu.get()) o->setActive(false);
         m.showEndGameMenu();
       });
  // The animator sits on the panel and not on the shade, so only the panel grows from 0 while the
  // shade covers the screen at full size from the start.
  h.reviver = panel.addComponent<platform::Animator>(panelController());
  shade.setActive(false);
  h.reviveMenu = shade;
}

// Builds one captioned bar of the end screen; bar 0 stands at the first position and each further
// one a spacing lower, so bar 2 is two spacings down.
platform::Slider& scoreBar(GameObject& panel, int index) {
  const Vector2 at{kFirstBarPosition.x, kFirstBarPosition.y - kBarSpacing * static_cast<float>(index)};
  // The index also picks the caption and is not checked, so it must stay within kBarCaptions; the
  // caller passes 0 to 2.
  platform::Slider& bar = uikit::addBar(panel, std::string(kBarCaptions[index]) + "Bar", kBarBack, kAccent,
                                        {.position = at, .size = kScoreBarSize});
  GameObject& object = bar.gameObject();
  // Children: the fill (0), the caption (1), the number (2), as the run
  // controller finds the number.
  uikit::addText(object, "Caption", kBarCaptions[index],
                 {.fontSize = kBarTextFontSize, .color = kDimText, .alignment = TextAlignment::MiddleLeft},
                 {.position = kBarCaptionOffset, .size = kBarLabelSize});
  uikit::addText(object, "Value", "0",
                 {.fontSize = kBarTextFontSize, .color = kText, .alignment = TextAlignment::MiddleRight},
                 {.position = kBarValueOffset, .size = kBarLabelSize});
  return bar;
}

// Lays out its own shade and panel, as this panel has a different size and a message in place of
// the title. Order matters among the panel's children: the input blocker goes in last, and a
// button added after it would lie on top and take clicks during the count-up.
void buildEndScreen(GameObject& canvas, LevelMenuHandler& h, const platform::Handle<LevelMenuHandler>& self,
                    bool pulse) {
  GameObject& shade = uikit::addFullScreenPanel(canvas, "EndGameMenu", kShade).gameObject();
  GameObject& panel = uikit::addPanel(shade, "Panel", kPanel, {.size = kEndPanelSize}, 48).gameObject();
  h.endGameMessage = uikit::addText(panel, "Message", kEndMessage, {.fontSize = kEndMessageFontSize, .color = kDimText},
                                    {.position = kEndMessagePosition, .size = {kEndPanelSize.x, 90}});
  // The first bar counts up from the number shown here.
  h.endGameScore = uikit::addText(panel, "Score", "0", {.fontSize = kEndScoreFontSize, .color = kText},
                                  {.position = kEndScorePosition, .size = {kEndPanelSize.x, 220}});
  // Must be a child of the animator's object under exactly this name; with another name or parent,
  // the highscore track would log and skip.
  uikit::addText(panel, animation::kHighscoreLabelChild, kHighscoreText, {.fontSize = kHighscoreFontSize, .color = kGold},
                 {.position = kHighscorePosition, .size = {kEndPanelSize.x, 80}});
  // Added in index order, so entry i of scoreSliders is the bar with caption i.
  for (int i = 0; i < 3; ++i) h.scoreSliders.emplace_back(scoreBar(panel, i));

  bind(uikit::addButton(panel, "Retry", kRetryLabel, mainButton(), {.position = kEndRetryPosition, .size = kEndButtonSize}),
       self, [](LevelMenuHandler& m) { m.RetryGame(); });
  bind(uikit::addButton(panel, "Menu", kMenuLabel, plainButton(), {.position = kEndMenuPosition, .size = kEndButtonSize}),
       self, [](LevelMenuHandler& m) { m.BackToMenu(); });
  platform::Button& doubleGems = uikit::addButton(panel, "DoubleGems", kDoubleGemsLabel, plainButton(),
                                                  {.position = kDoubleGemsPosition, .size = kWideButtonSize});
  bind(doubleGems, self, [](LevelMenuHandler& m) { m.DoubleIncomeOnAdWatch(); });
  doubleGems.gameObject().setActive(false);  // offered on about one end screen in three
  // The controller gets this button because it starts hidden and has to be switched on when the
  // offer is made.
  h.EndGameAdButton = doubleGems;

  // Last, so it lies over the buttons until the count-up is done.
  h.inputBlocker = uikit::addFullScreenPanel(panel, "InputBlocker", kClear).gameObject();
  // Without pulse the highscore label fades in and then stays still. The animator is on the panel
  // for the same reason as in the revive menu, and because the label is looked up below it.
  h.endGameAnimator = panel.addComponent<platform::Animator>(pulse ? endScreenController() : calmEndScreenController());
  shade.setActive(false);
  h.endGameMenu = shade;
}

}  // namespace

// Creates the run controller first, gives it the objects it works with, then lets each builder add
// a screen and fill in the matching fields. The references passed in are stored as links; this
// function creates none of those objects.
LevelMenuHandler& buildLevelCanvas(platform::Scene& scene, PlayerController& player, GameObject& destructer,
                                   Fader& fader, const Motion& motion) {
  GameObject& canvas = scene.createObject(kLevelCanvasName);
  canvas.addComponent<platform::Canvas>();
  auto& handler = canvas.addComponent<LevelMenuHandler>();
  // One handle is made here and copied into each listener, so none of them holds a bare pointer to
  // the controller.
  const platform::Handle<LevelMenuHandler> self = handler;
  handler.player = player;
  handler.destructer = destructer;
  handler.fader = fader;
  // Only the controller data is prepared here, with no animator, because the music object does not
  // belong to this canvas.
  handler.musicFadeOut = musicFadeOutController(services::musicVolume());

  // The order of these calls is also the order of drawing: later children lie on top, so the
  // display comes first and an open menu's shade covers it, pause button included.
  buildDisplay(canvas, handler, self);
  buildPauseMenu(canvas, handler, self);
  buildTutorial(canvas, handler, self);
  buildReviveMenu(canvas, handler, self);
  buildEndScreen(canvas, handler, self, motion.pulse);

  // Death opens the revive menu rather than the end screen. The handle covers a death reported
  // after the controller is gone, which then does nothing here.
  player.OnDeath.add([self] {
    if (LevelMenuHandler* h = self.get()) h->showReviveMenu();
  });
  // Placed on the canvas object, which stays active while the menus are switched on and off, and
  // not inside one of them.
  canvas.addComponent<PauseKey>().handler = handler;
  return handler;
}

}  // namespace beatclimb::game
