/*
 * Exercises the panel that trades notes for gems against a profile stored on disk: showing and
 * hiding, which of two menus a shortage brings up, and a conversion that succeeds or is refused.
 * The fixture supplies a menu, a popup messenger and a listener that reloads the balances when
 * Transactor announces a change. Outcomes are read back from the profile, the popup and the
 * panel's active state.
 */
#include "economy/ExchangeMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/support/WalletFixture.h"

namespace beatclimb {
namespace {

using ExchangeMenuTest = testing_support::WalletFixture;

TEST_F(ExchangeMenuTest, OpenAndCloseShowAndHideThePanel) {
  menu->OpenMenu();
  EXPECT_TRUE(panelOpen());
  menu->CloseMenu();
  EXPECT_FALSE(panelOpen());
  // A menu without its panel has nothing to show.
  platform::GameObject& bare = run.world().createObject("Bare");
  bare.addComponent<ExchangeMenu>().OpenMenu();
  EXPECT_EQ(bare.childCount(), 0u);
}

TEST_F(ExchangeMenuTest, TheNewestMenuIsTheRegisteredOne) {
  // The fixture adds the menu without storing it in References, so adding the component is what
  // registers it.
  EXPECT_EQ(References::exchangeMenu.get(), menu);
  platform::GameObject& next = run.world().createObject("Next scene's exchange");
  next.createChild("Panel").setActive(false);
  auto& newer = next.addComponent<ExchangeMenu>();
  EXPECT_EQ(References::exchangeMenu.get(), &newer);

  // A shortage opens the registered panel only.
  profileWith(0, 0);
  EXPECT_FALSE(Transactor::SubstractFromGems(10));
  EXPECT_TRUE(next.child(0).activeSelf());
  EXPECT_FALSE(panelOpen());

  next.destroy();
  // Once this frame has run the handle is empty, and the older menu has not taken the place back.
  run.run(1);
  EXPECT_FALSE(References::exchangeMenu);
  EXPECT_FALSE(Transactor::SubstractFromGems(10)) << "a destroyed menu opens nothing";
}

TEST_F(ExchangeMenuTest, ConvertingNotesTakesThemAndGivesTenGemsEachInOneWrite) {
  // 7 gems and 5 notes become 7 + 5 * 10 = 57 gems and 0 notes.
  profileWith(7, 5);
  menu->OpenMenu();
  menu->ConvertToGems(5);
  // Listeners re-read the profile: had the notes and the gems been two
  // writes, the first call would have found the notes gone and no gems yet.
  EXPECT_EQ(heard, (std::vector<Balances>{{57, 0}}));
  std::vector<std::string> popups;
  for (const std::string& line : log) {
    // The prefix is 12 characters long, so the remainder is the popup's text. The log keeps both
    // popups, while shownText() has just the last.
    if (line.rfind("run: popup: ", 0) == 0) popups.push_back(line.substr(12));
  }
  EXPECT_EQ(popups, (std::vector<std::string>{"Successful transaction!", "Got +50 gems!"}));
  EXPECT_EQ(shownText(), "Got +50 gems!");
  EXPECT_EQ(shownColor(), Transactor::kSuccessColor);
  EXPECT_TRUE(panelOpen());
}

TEST_F(ExchangeMenuTest, TooFewNotesChangeNothingAndLeaveThePanelOpen) {
  struct Case {
    const char* name;
    bool withProfile;
  } cases[] = {{"3 notes for 5", true}, {"no profile", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so the first case's profile has to go before the second.
    std::filesystem::remove(FileHandler::profilePath());
    if (c.withProfile) profileWith(7, 3);
    menu->OpenMenu();
    menu->ConvertToGems(5);
    EXPECT_EQ(Transactor::GetBalanceOfGems(), c.withProfile ? 7 : 0);
    EXPECT_EQ(Transactor::GetBalanceOfNotes(), c.withProfile ? 3 : 0);
    EXPECT_EQ(shownText(), "Insufficient notes!");
    EXPECT_EQ(shownColor(), Transactor::kShortageColor);
    EXPECT_TRUE(panelOpen());
    EXPECT_TRUE(heard.empty());
  }
}

}  // namespace
}  // namespace beatclimb
