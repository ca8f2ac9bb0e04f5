// Theme and style items of the shop on their own, in a small headless scene
// with the wallet's messenger and exchange menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "economy/CharacterData.h"
#include "economy/ThemeData.h"
#include "economy/support/WalletFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "support/WithoutPrivileges.h"
#include "visuals/StarsVisualizer.h"
#include "visuals/VisualizerGroup.h"

namespace beatclimb {
namespace {

using platform::Color;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Adds to the wallet scene what shop items read from References: three themes and two styles, with
// number 0 of both selected. The unlocked lists checked below have these lengths, and an item's id
// is its index in them.
class ShopItemTest : public testing_support::WalletFixture {
 protected:
  ShopItemTest() {
    References::themeCount = 3;
    References::charStyleCount = 2;
    References::themeSelected = 0;
    References::charStyleSelected = 0;
  }
  // These references are static and outlive the test, and the base class puts back just the
  // messenger and the exchange menu. This destructor runs before the base class's, while the scene
  // still exists.
  ~ShopItemTest() override {
    References::visualizers.clear();
    References::starsVisualiser.reset();
    References::Jelvo.reset();
    References::visColor_1 = Color::clear();
    References::visColor_2 = Color::clear();
  }

  // An item with its button and label, as the shop's cards have them.
  template <class Item>
  Item& item(int id, int price, bool costsNotes = false) {
    // The component is added before its fields are filled in, so whatever it does on being added
    // sees neither the id nor the button. Tests that depend on the enabling step have to switch
    // the object off and on afterwards, as theme() does.
    platform::GameObject& card = run.world().createObject("Card " + std::to_string(id));
    platform::GameObject& button = card.createChild("BuyButton");
    button.addComponent<platform::UiImage>();
    auto& b = button.addComponent<platform::Button>();
    auto& label = button.createChild("Label").addComponent<platform::Text>();
    auto& icon = button.createChild("Icon").addComponent<platform::UiImage>();
    auto& it = card.addComponent<Item>();
    it.id = id;
    it.price = price;
    it.costsNotes = costsNotes;
    it.buyButton = b;
    it.buyButtonText = label;
    it.img = icon;
    it.Gem = platform::Sprite::shape(platform::SpriteShape::Diamond);
    it.Note = platform::Sprite::shape(platform::SpriteShape::Circle);
    return it;
  }
  ThemeData& theme(int id, int price, Color c1 = kRed, Color c2 = kBlue) {
    ThemeData& t = item<ThemeData>(id, price);
    t.color1 = c1;
    t.color2 = c2;
    // The fade colours are the main pair swapped.
    t.color1_fade = c2;
    t.color2_fade = c1;
    // Theme 0 is the default one, which is owned as soon as it is enabled; the others have to be
    // bought.
    t.defaultTheme = id == 0;
    // Enabled again now that it is set up, as a scene's items are enabled after their build.
    t.gameObject().setActive(false);
    t.gameObject().setActive(true);
    return t;
  }
  static std::string label(const ShopItem& i) { return i.buyButtonText->text(); }
  // Frames enough for a fixed step, which brings the buttons' looks in line.
  void step() { run.run(2); }
  // LoadUserData() gives null when there is no profile, so a test must have written one before
  // calling this.
  static UserData profile() { return *FileHandler::LoadUserData(); }
};

TEST_F(ShopItemTest, BuyingTakesThePriceAndUnlocksInOneWriteAndDoesNotSelect) {
  profileWith(300, 5);
  ThemeData& neon = theme(0, 0);
  ThemeData& sunset = theme(1, 300);
  // Puts theme 0 into the profile before the purchase, so the list checked at the end also shows
  // that buying theme 1 leaves it owned.
  ASSERT_TRUE(FileHandler::saveThemeData(0, true));
  step();
  EXPECT_EQ(label(sunset), "300");
  EXPECT_EQ(sunset.img->sprite(), sunset.Gem);
  EXPECT_EQ(label(neon), "selected");

  // The one balance-changed call already finds the gems gone and the theme owned.
  std::vector<bool> ownedWhenHeard;
  // Reads the profile from disk inside the call, so it sees what was stored at that moment and not
  // the item's own flag. A second write for the unlock would make this record false.
  const auto id = Transactor::addListener([&] { ownedWhenHeard.push_back((*profile().themesUnlocked)[1]); });
  sunset.ActOnClick();
  Transactor::removeListener(id);
  EXPECT_EQ(ownedWhenHeard, (std::vector<bool>{true}));
  // 300 - 300 leaves 0 gems, the 5 notes stay, and a single entry means a single announcement.
  EXPECT_EQ(heard, (std::vector<Balances>{{0, 5}}));
  EXPECT_EQ(shownText(), "Successful transaction!");
  EXPECT_EQ(label(sunset), "select");
  EXPECT_FALSE(sunset.img->gameObject().activeSelf()) << "no price icon once owned";
  const UserData p = profile();
  EXPECT_EQ(p.themeSelected, 0) << "bought, not selected";
  EXPECT_EQ(*p.themesUnlocked, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(References::themeSelected, 0);
}

TEST_F(ShopItemTest, APurchaseThatCannotBeWrittenTakesNothingAndSaysSo) {
  profileWith(500, 0);
  ThemeData& sunset = theme(1, 300);
  step();
  // Readable by all, writable by nobody: the profile reads and no write can land.
  const std::filesystem::path user = FileHandler::userFolder();
  namespace fs = std::filesystem;
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // Read and search rights stay on both folders so that the profile can still be loaded; without
  // write rights no file can be created or replaced in them.
  fs::permissions(data.path(), readOnly);
  fs::permissions(user, readOnly);
  // Permission bits do not stop a process running as root, hence the helper. The checks are folded
  // into one bool because that is what the callback hands back. The list of unlocked themes may be
  // absent, which counts as not owned.
  testing_support::withoutPrivileges(data.path(), [&] {
    const bool bought = sunset.Purchase();
    const auto p = FileHandler::LoadUserData();
    return !bought && p && p->gems == 500 && (!p->themesUnlocked || !(*p->themesUnlocked)[1]) &&
           shownText() == ShopItem::kNotSavedText && shownColor() == Transactor::kShortageColor;
  });
  // Write access has to come back before the fixture's folder can be used or emptied again.
  fs::permissions(user, fs::perms::owner_all);
  fs::permissions(data.path(), fs::perms::owner_all);
  EXPECT_EQ(profile().gems, 500);
}

TEST_F(ShopItemTest, ShortagesAreTheWalletsAndNoMessengerMeansNoPopup) {
  profileWith(10, 1);
  ThemeData& sunset = theme(1, 300);
  // Costs 2 notes with 1 in the profile, while the theme costs 300 gems with 10 there, so both
  // clicks fall short, in different currencies.
  CharacterData& spike = item<CharacterData>(1, 2, true);
  step();
  sunset.ActOnClick();
  EXPECT_EQ(shownText(), "Insufficient gems!");
  EXPECT_TRUE(panelOpen());
  spike.ActOnClick();
  EXPECT_EQ(shownText(), "Insufficient notes!");
  EXPECT_EQ(spike.img->color(), ShopItem::kNoteTint) << "a price in notes shows the violet note";
  EXPECT_FALSE(sunset.alreadyBought || spike.alreadyBought);
  EXPECT_EQ(label(sunset), "300");

  // The scene's messenger gone: the purchase still happens, silently.
  References::messenger.reset();
  // 10 + 1000 - 300 = 710 gems at the end; the failed clicks above took nothing.
  ASSERT_TRUE(Transactor::AddToGems(1000));
  sunset.ActOnClick();
  EXPECT_TRUE(sunset.alreadyBought);
  EXPECT_EQ(profile().gems, 710);
}

TEST_F(ShopItemTest, SelectingAThemeShowsItEverywhereAtOnceAndSkipsWhatIsGone) {
  profileWith(0, 0);
  ThemeData& neon = theme(0, 0);
  ThemeData& mono = theme(2, 0, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1});
  // Set by hand, since theme 2 is not a default and a click on an item that isn't owned would try
  // to buy it.
  mono.alreadyBought = true;
  platform::GameObject& bar = run.world().activeScene().createTemplate("Bar");
  bar.addComponent<platform::SpriteRenderer>(platform::Sprite::shape(platform::SpriteShape::Box));
  auto& groupObject = run.world().createObject("Bars");
  auto& group = groupObject.addComponent<VisualizerGroup>();
  group.visualizerBlock = bar;
  group.useThemeColor = true;
  auto& gone = run.world().createObject("Gone bars").addComponent<VisualizerGroup>();
  gone.visualizerBlock = bar;
  gone.useThemeColor = true;
  auto& egg = run.world().createObject("Jelvo").addComponent<platform::SpriteRenderer>();
  References::Jelvo = egg;
  run.run(2);
  // Both groups have registered themselves during the two frames, which the steps below build on.
  ASSERT_EQ(References::visualizers.size(), 2u);
  // A star field from a scene that has ended, and a group destroyed since it registered.
  auto& stars = run.world().createObject("Old stars").addComponent<StarsVisualizer>();
  References::starsVisualiser = stars;
  stars.gameObject().destroy();
  // The list now holds three entries, two of them for the destroyed group, so the click has to
  // pass over dead handles and still reach the living group.
  References::visualizers.push_back(gone);
  gone.gameObject().destroy();
  step();

  mono.ActOnClick();
  EXPECT_EQ(References::themeSelected, 2);
  EXPECT_EQ(label(mono), "selected");
  EXPECT_FALSE(mono.buyButton->interactable());
  EXPECT_EQ(References::visColor_1, mono.color1);
  // The bars take the second colour while the egg below takes the first. The eighth bar stands for
  // the rest.
  EXPECT_EQ(group.renderer[7]->color(), mono.color2);
  EXPECT_EQ(egg.color(), mono.color1);
  EXPECT_EQ(FileHandler::FloatToColor(profile().themeColor_1), mono.color1);
  EXPECT_EQ(profile().themeSelected, 2);
  // The click refreshes the clicked item's own label at once; other items compare themselves with
  // the selection on a fixed step.
  EXPECT_EQ(label(neon), "selected") << "the old selection changes look on the next fixed step";
  step();
  EXPECT_EQ(label(neon), "select");
}

TEST_F(ShopItemTest, DefaultItemsAreOwnedWheneverEnabledAndTheLookWaitsForIt) {
  ThemeData& neon = theme(0, 0);
  neon.gameObject().setActive(false);
  // Cleared while the object is off, so if the flag is true later, enabling has set it.
  neon.alreadyBought = false;  // what a profile of another build might say
  step();
  EXPECT_EQ(neon.buttonStateNow(), -1) << "not enabled yet: no look of its own";
  neon.gameObject().setActive(true);
  EXPECT_TRUE(neon.alreadyBought);
  step();
  EXPECT_EQ(label(neon), "selected");
  CharacterData& cube = item<CharacterData>(0, 0);
  cube.defaultChar = true;
  // defaultChar was set after the component was added, so the object is enabled anew for it to
  // count.
  cube.gameObject().setActive(false);
  cube.gameObject().setActive(true);
  EXPECT_TRUE(cube.alreadyBought);
}

TEST_F(ShopItemTest, SelectingAStyleOnlyStoresIt) {
  profileWith(100, 0);
  CharacterData& blob = item<CharacterData>(1, 40);
  step();
  blob.ActOnClick();
  EXPECT_EQ(profile().gems, 60);
  // Style 0 reads as unlocked although no item for it exists in this scene.
  EXPECT_EQ(*profile().charStylesUnlocked, (std::vector<bool>{true, true}));
  EXPECT_EQ(profile().charStyleSelected, 0);
  // The first click bought the style for 40 of the 100 gems and left the selection at 0; this
  // second click on the owned item selects it.
  blob.ActOnClick();
  EXPECT_EQ(References::charStyleSelected, 1);
  EXPECT_EQ(profile().charStyleSelected, 1);
  EXPECT_EQ(label(blob), "selected");
}

}  // namespace
}  // namespace beatclimb
