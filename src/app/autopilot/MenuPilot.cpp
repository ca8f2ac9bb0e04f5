/*
 * Works out which screen of the run is up and answers the tutorial and revive screens with a click
 * through the pointer hand. The screen, its frame count and the answered flag carry over between
 * calls, and a change of screen resets them. The other screens are only reported to the caller.
 */
#include "app/autopilot/MenuPilot.h"

#include <string_view>

#include "app/autopilot/PilotTuning.h"
#include "app/autopilot/PointerHand.h"
#include "economy/Transactor.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"
#include "scenes/game/GameUiData.h"

namespace beatclimb::autopilot {
namespace {

bool shown(const platform::ObjectRef& object) {
  const platform::GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

// The button of a screen with that label.
platform::Button* buttonLabelled(const platform::GameObject& screen, std::string_view label) {
  for (platform::Button* b : screen.getComponentsInChildren<platform::Button>()) {
    const auto* text = b->gameObject().getComponentInChildren<platform::Text>();
    // The text must match exactly; buttons without a text are passed over, and the first match
    // wins.
    if (text && text->text() == label) return b;
  }
  return nullptr;
}

void clickOn(const platform::Button& button, PointerHand& hand, platform::InputSystem& input) {
  const auto* rect = button.gameObject().getComponent<platform::RectTransform>();
  if (!rect || !button.isInteractable()) return;
  const platform::ScreenRect r = rect->screenRect();
  hand.click(input, {r.x + r.width / 2, r.y + r.height / 2});
}

}  // namespace

MenuPilot::Screen MenuPilot::act(LevelMenuHandler& menu, PointerHand& hand, platform::InputSystem& input) {
  const PlayerController* player = menu.player.get();
  Screen now = Screen::Run;
  // The order decides when several hold: the player can still be dead while the revive menu is up,
  // so that menu is tested before Dying, which covers a death with no menu showing.
  if (shown(menu.endGameMenu)) now = Screen::EndScreen;
  else if (shown(menu.TutorialMenu)) now = Screen::Tutorial;
  else if (shown(menu.reviveMenu)) now = Screen::Revive;
  else if (player && player->isDead) now = Screen::Dying;
  else if (menu.isPaused) now = Screen::Paused;

  if (now != screen_) {
    screen_ = now;
    frames_ = 0;
    answered_ = false;
  }
  ++frames_;
  // The count is 1 on a screen's first call. While the hand is still clicking, the answer stays
  // open and is tried again on the next call.
  if (frames_ < tuning::kMenuSettleFrames || answered_ || hand.clicking()) return now;

  if (now == Screen::Tutorial) {
    if (const platform::Button* b = menu.TutorialButton.get()) clickOn(*b, hand, input);
    answered_ = true;
  } else if (now == Screen::Revive && player && player->isDead) {
    // A balance equal to the price is enough: at a price of 30, 30 notes pay and 29 decline. After
    // a revive the balance isn't even read.
    const bool canPay = !menu.gameRevived && Transactor::GetBalanceOfNotes() >= tuning::kRevivePrice;
    if (const platform::GameObject* screen = menu.reviveMenu.get()) {
      const char* label = canPay ? game::ui::kReviveNotesLabel : game::ui::kDeclineLabel;
      if (const platform::Button* b = buttonLabelled(*screen, label)) clickOn(*b, hand, input);
    }
    answered_ = true;
  }
  return now;
}

}  // namespace beatclimb::autopilot
