// The whole loop a player goes round: the menu, a run played by the
// autopilot to its end screen, and back to the menu, which shows the score.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Animator.h"
#include "run/LevelMenuHandler.h"
#include "scenes/game/GameWorldData.h"
#include "storage/FileHandler.h"

namespace mainmenu_test {
namespace {

using beatclimb::FileHandler;

class MenuLoopTest : public MenuFixture {
 protected:
  // The run is about the loop, not about playing well: the hazard below is
  // kept far down and the death cubes miss the character.
  void step() {
    if (scene() == 2) {
      platform::GameObject* hazard = platform::GameObject::find("Destructer");
      platform::GameObject* player = platform::GameObject::findWithTag("Player");
      if (hazard && player) hazard->transform().setPosition({0, player->transform().position().y - 100, 0});
      using namespace beatclimb::game;
      platform::Physics2D::ignoreLayerCollision(kPlayerLayer, kLeftDeathCubeLayer);
      platform::Physics2D::ignoreLayerCollision(kPlayerLayer, kRightDeathCubeLayer);
    }
    frames(1);
  }
  bool stepUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && !done(); ++i) step();
    return done();
  }
};

TEST_F(MenuLoopTest, ARunStartedFromTheMenuEndsBackOnItWithItsScore) {
  ASSERT_TRUE(FileHandler::saveUserData(beatclimb::UserData(0, 0)));  // a returning player: no tutorial
  const std::string song = addSong("Climb.wav", 12);
  beatclimb::PlayOptions options;
  options.autopilot = true;
  start(options);
  untilListed();
  MenuHandler& m = *menu();
  const auto index = std::find(References::songs.begin(), References::songs.end(), song) - References::songs.begin();
  m.selectSong(static_cast<std::size_t>(index));
  click("PlayButton");
  ASSERT_TRUE(m.isStarting());

  ASSERT_TRUE(stepUntil([&] { return scene() == 2; }, 60 * 60)) << "the loading screen opens the game";
  beatclimb::LevelMenuHandler* run = nullptr;
  ASSERT_TRUE(stepUntil(
      [&] {
        run = session->observer().runController();
        return run && run->summary.has_value();
      },
      60 * 40))
      << "the end screen";
  // The end screen's way back, once its count-up is done (until then a
  // blocker lies over its buttons) and its panel stands still.
  platform::ScreenRect last;
  ASSERT_TRUE(stepUntil(
      [&] {
        platform::GameObject* b = platform::GameObject::find("Menu");
        if (!b || platform::GameObject::find("InputBlocker")) return false;
        const platform::ScreenRect r = b->getComponent<platform::RectTransform>()->screenRect();
        const bool still = r == last && r.width > 0;
        last = r;
        return still;
      },
      60 * 15));
  click("Menu");
  ASSERT_TRUE(stepUntil([&] { return scene() == 0 && menu() && menu()->hasStarted(); }, 60 * 10));
  untilListed();

  const std::optional<int> best = FileHandler::bestScoreOf(song);
  ASSERT_TRUE(best);
  EXPECT_GT(*best, 0);
  MenuHandler& back = *menu();
  back.selectSong(static_cast<std::size_t>(index));
  EXPECT_EQ(back.highScoreText->text(), std::to_string(*best)) << "the menu shows the best score";
  back.showSongs();
  settle();
  platform::GameObject* row = back.musicList->panel(static_cast<std::size_t>(index));
  ASSERT_NE(row, nullptr);
  bool rowSaysBest = false;
  for (std::size_t i = 0; i < row->childCount(); ++i) {
    if (row->child(i).name() == MenuHandler::kBestScoreChild) {
      rowSaysBest = row->child(i).getComponent<platform::Text>()->text() == "best " + std::to_string(*best);
    }
  }
  EXPECT_TRUE(rowSaysBest) << "and so does its row";
  EXPECT_FALSE(row->getComponent<platform::Animator>()->getBool(MenuHandler::kUnsaved)) << "no longer new: cached";
}

}  // namespace
}  // namespace mainmenu_test
