/*
 * Holds the two longer helpers of GameRun. One keeps the hazards away from the character and is
 * called by step before a frame; the other clicks a button by name and calls step itself, so it
 * moves the game on.
 */
#include "GameRunFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/RectTransform.h"
#include "scenes/game/GameWorldData.h"

namespace game_run_test {

using platform::GameObject;

constexpr int kSettleFrames = 60;  // two seconds at most for a panel to pop in

void GameRun::holdHazardsOff() {
  if (scene() != 2) return;
  GameObject* hazard = GameObject::find("Destructer");
  GameObject* player = GameObject::findWithTag("Player");
  // Set anew before each warded frame, 100 units below wherever the player is now.
  if (hazard && player) hazard->transform().setPosition({0, player->transform().position().y - 100, 0});
  using namespace beatclimb::game;
  platform::Physics2D::ignoreLayerCollision(kPlayerLayer, kLeftDeathCubeLayer);
  platform::Physics2D::ignoreLayerCollision(kPlayerLayer, kRightDeathCubeLayer);
}

void GameRun::click(const std::string& buttonName) {
  // A panel pops in: wait until the button stands still, as a player would.
  platform::ScreenRect r;
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    GameObject* button = GameObject::find(buttonName);
    ASSERT_NE(button, nullptr) << buttonName << " is not on the screen";
    const platform::ScreenRect now = button->getComponent<platform::RectTransform>()->screenRect();
    // Two frames in a row must give the same rectangle; the width check keeps an empty one from
    // matching the initial r.
    if (now.width > 0 && now == r) break;
    r = now;
    step();
  }
  const platform::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  platform::InputSystem& input = session->host().input();
  input.injectMouse(platform::MouseAction::Press, centre);
  // A frame between press and release lets the UI see them one after the other.
  step();
  input.injectMouse(platform::MouseAction::Release, centre);
  step();
}

}  // namespace game_run_test
