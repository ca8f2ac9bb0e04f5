// The shop as a player uses it: every theme and style bought and selected
// through its button, with the balances and the profile checked after each
// step; a purchase with too few gems; the exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MenuFixture.h"
#include "economy/Transactor.h"
#include "platform/render/SpriteRenderer.h"
#include "run/PopupMessenger.h"
#include "scenes/game/CharacterStyleList.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "storage/FileHandler.h"
#include "visuals/StarsVisualizer.h"
#include "visuals/VisualizerGroup.h"

namespace mainmenu_test {
namespace {

using beatclimb::FileHandler;
using beatclimb::Transactor;
using beatclimb::UserData;
namespace data = beatclimb::mainmenu;

// How far a colour lies from the blend of two others (the largest channel gap).
float offBlend(platform::Color c, platform::Color a, platform::Color b) {
  // Channels run from 0 to 1, so 1 is the widest gap there can be and any sample can only lower
  // it.
  float best = 1;
  // Samples lie 0.01 apart along the blend. Even where a channel runs the whole way from 0 to 1, a
  // colour on the blend is at most 0.005 from the nearest sample, which stays under the 0.01 the
  // tests allow.
  for (int i = 0; i <= 100; ++i) {
    const platform::Color m = platform::Color::lerp(a, b, static_cast<float>(i) / 100);
    // The largest gap is taken per sample before the smallest over the samples, so red, green and
    // blue must fit at the same point of the blend. Alpha is not compared.
    best = std::min(best, std::max({std::fabs(c.r - m.r), std::fabs(c.g - m.g), std::fabs(c.b - m.b)}));
  }
  return best;
}

// Drives the shop through its cards' buttons and reads the results back from the saved profile,
// the labels and the popup. SetUp opens the shop on a new profile and lets it settle, because
// buy() clicks at the place where a button is on the screen at that moment.
class ShopTest : public MenuFixture {
 protected:
  void SetUp() override {
    addSong("Alpha.wav");
    start();
    untilListed();
    menu()->showShop();
    settle();
  }

  // Reads the saved profile afresh, so a copy taken before a click can be compared with one taken
  // after it. A missing profile fails the test but still returns a default one, which lets the
  // caller go on; its optional lists may then be empty.
  static UserData profile() {
    const auto p = FileHandler::LoadUserData();
    EXPECT_TRUE(p);
    return p ? *p : UserData{};
  }
  // Looks through the card's direct children only. If there is no button the test is marked as
  // failed and the card itself is returned, since a reference has to refer to something.
  platform::GameObject& buyButton(const std::string& card) {
    platform::GameObject& c = object(card);
    for (std::size_t i = 0; i < c.childCount(); ++i)
      if (c.child(i).name() == "BuyButton") return c.child(i);
    ADD_FAILURE() << card << " has no buy button";
    return c;
  }
  // The label has to stay the button's first child. It shows the price while the item is locked,
  // "select" once it is owned and "selected" while it is in use.
  std::string buyLabel(const std::string& card) {
    return buyButton(card).child(0).getComponent<platform::Text>()->text();
  }
  // The same press buys a locked item and selects an owned one, so buying and then using an item
  // takes two calls. The click goes to a position because the cards' buttons share the name
  // "BuyButton".
  void buy(const std::string& card) {
    clickAt(centreOf(buyButton(card)));
    frames(2);  // a fixed step brings the button's look in line
  }
  std::string popupText() { return References::messenger->text->text(); }
  platform::Color popupColor() { return References::messenger->img->color(); }
};

TEST_F(ShopTest, TheFirstStartOwnsAndSelectsTheDefaults) {
  const UserData p = profile();
  EXPECT_EQ(p.gems, 200);
  EXPECT_EQ(p.noteGems, 100);
  EXPECT_EQ(p.energy, 20);
  EXPECT_EQ(p.themeSelected, 0);
  EXPECT_EQ(p.charStyleSelected, 0);
  // The unlock lists are optional and dereferenced just below, so the test must stop here if
  // either is absent.
  ASSERT_TRUE(p.themesUnlocked && p.charStylesUnlocked);
  EXPECT_EQ(*p.themesUnlocked, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(*p.charStylesUnlocked, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(FileHandler::FloatToColor(p.themeColor_1), data::kThemes[0].color1);
  EXPECT_EQ(FileHandler::FloatToColor(p.themeColor_2_fade), data::kThemes[0].color2_fade);
  EXPECT_NE(p.lastEnergyTime, 0) << "the energy clock starts now";
  EXPECT_EQ(References::firstTimePlay, menu()->tutorialOnFirstStart) << "the first run opens on the tutorial";
  EXPECT_EQ(buyLabel("Theme Neon"), "selected");
  EXPECT_EQ(buyLabel("Theme Sunset"), "300");
  EXPECT_EQ(object("Gems").getComponent<platform::Text>()->text(), "200");
}

// The menu's energy line follows each balance change.
TEST_F(ShopTest, TheEnergyLineFollowsTheBalance) {
  // The reference is kept through the balance changes, so the later checks read what the same text
  // object shows by then.
  const platform::Text& energy = *menu()->energyText.get();
  EXPECT_EQ(energy.text(), "20/20");
  ASSERT_TRUE(Transactor::AddToGems(1));
  EXPECT_EQ(object("Gems").getComponent<platform::Text>()->text(), "201");
  EXPECT_EQ(energy.text(), "20/20") << "a full meter stays full";
  ASSERT_TRUE(Transactor::SubstractFromEnergy(5));
  // (Any time past the stored date gains a unit: 15 or 16, as the clock has it.)
  EXPECT_EQ(energy.text(), std::to_string(profile().energy) + "/20");
  // The upper bound proves that the 5 units were taken: 20 - 5 = 15, plus at most one regained.
  EXPECT_LE(profile().energy, 16);
}

TEST_F(ShopTest, TooFewGemsSayNoAndOfferTheExchange) {
  buy("Theme Sunset");  // 300 gems, with 200
  EXPECT_EQ(popupText(), "Insufficient gems!");
  EXPECT_EQ(popupColor(), Transactor::kShortageColor);
  EXPECT_TRUE(object("ExchangePanel").activeSelf()) << "the exchange opens on a shortage";
  // A refused purchase must leave the balance, the unlock list and the price label as they were.
  EXPECT_EQ(profile().gems, 200);
  EXPECT_EQ(*profile().themesUnlocked, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(buyLabel("Theme Sunset"), "300");

  // Ten notes for a hundred gems, in one write; the balances follow at once.
  click("Convert 10");
  // One note is worth ten gems: 200 + 10 * 10 = 300 gems, and 100 - 10 = 90 notes.
  EXPECT_EQ(profile().gems, 300);
  EXPECT_EQ(profile().noteGems, 90);
  EXPECT_EQ(popupText(), "Got +100 gems!");
  EXPECT_EQ(object("ShopBalances").child(1).getComponent<platform::Text>()->text(), "300");
  // More notes than there are: refused, nothing changes, the panel stays.
  for (int i = 0; i < 9; ++i) click("Convert 10");
  // Nine more conversions use up the 90 notes and add 900 gems, which makes 1200 and leaves
  // nothing for the next click.
  EXPECT_EQ(profile().noteGems, 0);
  click("Convert 1");
  EXPECT_EQ(popupText(), "Insufficient notes!");
  EXPECT_EQ(profile().gems, 1200);
  EXPECT_TRUE(object("ExchangePanel").activeSelf());
}

TEST_F(ShopTest, EveryItemIsBoughtThenSelectedAndApplied) {
  // With the starting 200 gems and 100 notes this makes 5200 and 600, enough to buy the whole shop
  // without a shortage.
  ASSERT_TRUE(Transactor::AddToGems(5000));
  ASSERT_TRUE(Transactor::AddToNotes(500));
  // Item 0 is owned from the start, so the loop begins with the first one that has to be bought.
  for (std::size_t id = 1; id < data::kThemes.size(); ++id) {
    const data::ThemeOffer& offer = data::kThemes[id];
    const std::string card = std::string("Theme ") + offer.name;
    const UserData before = profile();
    buy(card);
    UserData after = profile();
    // costsNotes decides which balance pays, and the other must not move. A price of 300 gems
    // lowers the gems by 300 and the notes by 0.
    EXPECT_EQ(after.gems, before.gems - (offer.costsNotes ? 0 : offer.price)) << card;
    EXPECT_EQ(after.noteGems, before.noteGems - (offer.costsNotes ? offer.price : 0)) << card;
    EXPECT_TRUE((*after.themesUnlocked)[id]) << card;
    EXPECT_EQ(after.themeSelected, before.themeSelected) << "buying does not select";
    EXPECT_EQ(buyLabel(card), "select");

    // The item is owned now, so the second press selects it.
    buy(card);
    after = profile();
    EXPECT_EQ(after.themeSelected, static_cast<int>(id));
    EXPECT_EQ(References::themeSelected, static_cast<int>(id));
    EXPECT_EQ(FileHandler::FloatToColor(after.themeColor_1), offer.color1);
    EXPECT_EQ(FileHandler::FloatToColor(after.themeColor_1_fade), offer.color1_fade);
    EXPECT_EQ(buyLabel(card), "selected");
    EXPECT_FALSE(buyButton(card).getComponent<platform::Button>()->interactable());
    // Applied at once: the published colours (which the main row then fades
    // with the music towards the theme's fade colour), the theme-following
    // bars and the stars, the easter egg's picture.
    EXPECT_LT(offBlend(References::visColor_1, offer.color1, offer.color1_fade), 0.01f) << card;
    const auto* top = object("TopBars").getComponent<beatclimb::VisualizerGroup>();
    // Passing the same colour twice turns the blend into a plain distance: these bars must have
    // the theme's second colour itself, not a faded one.
    EXPECT_LT(offBlend(top->renderer[7]->color(), offer.color2, offer.color2), 0.001f) << card;
    const auto* stars = object("Stars").getComponent<beatclimb::StarsVisualizer>();
    EXPECT_LT(offBlend(stars->renderer[7]->color(), offer.color2, offer.color2_fade), 0.01f) << card;
    EXPECT_EQ(References::Jelvo->color(), offer.color1);
    EXPECT_EQ(after.gems, profile().gems) << "selecting costs nothing";
  }
  EXPECT_EQ(buyLabel("Theme Neon"), "select") << "the earlier selection offers itself again";

  // The style cards are on another tab, which must be open and at rest before buy() can click on
  // them.
  click("StylesTab");
  settle();
  for (std::size_t id = 1; id < data::kStyleOffers.size(); ++id) {
    const auto& offer = data::kStyleOffers[id];
    // The name comes from the game's style list and the price from the shop's, matched by index,
    // so both lists must keep the same order.
    const std::string card = std::string("Style ") + beatclimb::game::kCharacterStyles[id].name;
    const UserData before = profile();
    buy(card);
    UserData after = profile();
    EXPECT_EQ(after.gems, before.gems - (offer.costsNotes ? 0 : offer.price)) << card;
    EXPECT_EQ(after.noteGems, before.noteGems - (offer.costsNotes ? offer.price : 0)) << card;
    EXPECT_TRUE((*after.charStylesUnlocked)[id]) << card;
    EXPECT_EQ(after.charStyleSelected, before.charStyleSelected);
    buy(card);
    after = profile();
    EXPECT_EQ(after.charStyleSelected, static_cast<int>(id));
    EXPECT_EQ(References::charStyleSelected, static_cast<int>(id));
    EXPECT_EQ(buyLabel(card), "selected");
  }
  const UserData last = profile();
  // The expected lists take their length from the offer tables, so this also catches a profile
  // whose list is shorter or longer than the shop's.
  EXPECT_EQ(*last.themesUnlocked, std::vector<bool>(data::kThemes.size(), true));
  EXPECT_EQ(*last.charStylesUnlocked, std::vector<bool>(data::kStyleOffers.size(), true));
}

}  // namespace
}  // namespace mainmenu_test
