/*
 * Polls for Esc and passes it to the run's handler, whose isPaused picks pause or resume; no state
 * is kept here.
 */
#include "scenes/game/PauseKey.h"

#include "platform/input/InputSystem.h"
#include "platform/runtime/GameObject.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"

namespace beatclimb {

void PauseKey::update() {
  const platform::InputSystem* input = platform::InputSystem::of(engine());
  LevelMenuHandler* run = handler.get();
  if (!input || !run || !input->state().keyDown(platform::Key::Escape)) return;
  const PlayerController* character = run->player.get();
  const platform::GameObject* endScreen = run->endGameMenu.get();
  // An empty player or end screen handle does not block the key.
  if ((character && character->isDead) || (endScreen && endScreen->activeSelf())) return;
  if (!run->isPaused) {
    run->PauseGame();
    return;
  }
  // Runs on every resume, tutorial open or not.
  run->HideTutorialMenu();
  run->ResumeGame();
}

}  // namespace beatclimb
