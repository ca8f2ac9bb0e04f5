// The shop's purchase and the first start's profile: one profile write each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pipeline/References.h"
#include "storage/BinaryDate.h"
#include "storage/FileHandler.h"
#include "support/ProfileFixture.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;

// Fixes the shop at four themes and three character styles, on which the lengths of the flag lists
// below depend. GoogleTest builds a new fixture for each test, so the static counts are set again
// every time.
class ShopProfileWritesTest : public testing_support::ProfileFixture {
 protected:
  ShopProfileWritesTest() {
    References::themeCount = 4;
    References::charStyleCount = 3;
  }
  // Dereferences without a check, so call it only while a readable profile is on disk.
  static UserData stored() { return *FileHandler::LoadUserData(); }
};

TEST_F(ShopProfileWritesTest, APurchaseTakesThePriceAndUnlocksTogether) {
  UserData d(300, 12);
  d.themeSelected = 2;
  d.themesUnlocked = std::vector<bool>{true};  // written when there were fewer themes
  ASSERT_TRUE(FileHandler::saveUserData(d));

  // The price equals the whole balance of 300 gems, which may go down to 0. The false picks gems,
  // and true in the second purchase picks note gems.
  ASSERT_TRUE(FileHandler::savePurchase(ShopItemKind::Theme, 1, false, 300));
  UserData after = stored();
  EXPECT_EQ(after.gems, 0);
  EXPECT_EQ(after.noteGems, 12);
  EXPECT_EQ(after.themeSelected, 2) << "the selection stays";
  // The single stored flag grows to themeCount, 4: index 1 is bought, index 2 is the selected
  // theme and index 3 stays locked.
  EXPECT_EQ(*after.themesUnlocked, (std::vector<bool>{true, true, true, false})) << "bought, and the selection owned";

  // Id 5 lies beyond the count of 3, so the list grows to 5 + 1 = 6 flags.
  ASSERT_TRUE(FileHandler::savePurchase(ShopItemKind::CharacterStyle, 5, true, 12));
  after = stored();
  EXPECT_EQ(after.noteGems, 0);
  EXPECT_EQ(*after.charStylesUnlocked, (std::vector<bool>{true, false, false, false, false, true}))
      << "an id past the count lengthens the flags";
}

TEST_F(ShopProfileWritesTest, APurchaseThatCannotBePaidWritesNothing) {
  ASSERT_TRUE(FileHandler::saveUserData(UserData(50, 3)));
  const UserData before = stored();
  // The first two prices are one above the balances, 51 against 50 gems and 4 against 3 notes. A
  // price of -10 taken literally would add gems.
  const struct {
    const char* name;
    ShopItemKind kind;
    int id;
    bool notes;
    int price;
  } cases[] = {
      {"too few gems", ShopItemKind::Theme, 1, false, 51},
      {"too few notes", ShopItemKind::CharacterStyle, 1, true, 4},
      {"a negative id", ShopItemKind::Theme, -1, false, 1},
      {"a negative price", ShopItemKind::Theme, 1, false, -10},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(FileHandler::savePurchase(c.kind, c.id, c.notes, c.price)) << c.name;
    const UserData now = stored();
    EXPECT_EQ(now.gems, before.gems) << c.name;
    EXPECT_EQ(now.noteGems, before.noteGems) << c.name;
    EXPECT_EQ(now.themesUnlocked, before.themesUnlocked) << c.name;
  }
  // A price of 0 can be paid from any balance, so this refusal comes from the missing profile
  // alone.
  fs::remove(FileHandler::profilePath());
  EXPECT_FALSE(FileHandler::savePurchase(ShopItemKind::Theme, 1, false, 0)) << "nothing to pay from";
  EXPECT_FALSE(FileHandler::LoadUserData()) << "and no profile made";
}

TEST_F(ShopProfileWritesTest, TheFirstProfileIsWrittenWholeAndOnlyWhenThereIsNone) {
  UserData first(200, 100);
  first.energy = 20;
  first.themeSelected = 0;
  first.themesUnlocked = std::vector<bool>{true, false, false, false};
  ASSERT_TRUE(FileHandler::saveFirstProfile(first, nowLocal()));
  const UserData p = stored();
  EXPECT_EQ(p.gems, 200);
  EXPECT_EQ(p.noteGems, 100);
  EXPECT_EQ(p.energy, 20);
  EXPECT_EQ(BinaryDate::toLocal(p.lastEnergyTime), nowLocal()) << "the energy clock starts now";
  EXPECT_EQ(p.themesUnlocked, first.themesUnlocked);

  // A second start finds it and leaves it alone.
  ASSERT_TRUE(FileHandler::saveUserData(-150, 0));
  EXPECT_FALSE(FileHandler::saveFirstProfile(first, nowLocal()));
  // The two-number saveUserData adds to the balance: 200 - 150 = 50. Still finding 50 also shows
  // that the second saveFirstProfile wrote nothing.
  EXPECT_EQ(stored().gems, 50);

  // A profile that cannot be read is kept aside, never silently replaced.
  std::ofstream(FileHandler::profilePath(), std::ios::trunc) << "garbage";
  ASSERT_TRUE(FileHandler::saveFirstProfile(first, nowLocal()));
  EXPECT_EQ(stored().gems, 200);
  EXPECT_TRUE(FileHandler::takeProfileNotice());
  // The name goes on after the last hyphen, so the folder is searched for the prefix.
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(FileHandler::userFolder()))
    keptAside = keptAside || entry.path().filename().string().starts_with("USER_DATA.vqx.unreadable-");
  EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace beatclimb
