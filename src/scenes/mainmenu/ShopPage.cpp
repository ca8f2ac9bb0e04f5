// The shop page: the colour themes and the character styles, each a card
// with its buy button, on two tabs.
#include <string>

#include "economy/CharacterData.h"
#include "economy/ExchangeMenu.h"
#include "economy/ThemeData.h"
#include "menu/MenuHandler.h"
#include "menu/Selector.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiImage.h"
#include "scenes/common/AnimatorControllers.h"
#include "scenes/game/CharacterStyleList.h"
#include "scenes/mainmenu/FollowRect.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "scenes/mainmenu/MainMenuSceneParts.h"
#include "scenes/mainmenu/MenuArt.h"
#include "visuals/VisualizerGroup.h"

namespace beatclimb::mainmenu {
namespace {

using platform::GameObject;
using platform::Handle;

// stylesTab walks both lists with one index, so a style without an offer would read past the end;
// this stops the build instead.
static_assert(kStyleOffers.size() == game::kCharacterStyles.size(), "one offer per character style");

// Fills a grid of two columns from left to right, then downwards. Card 3 has column 0.5 and row 1:
// half a column spacing right of the middle and one row spacing below the top.
platform::Vector2 cardPosition(std::size_t i) {
  const float column = i % 2 == 0 ? -0.5f : 0.5f;
  const float row = static_cast<float>(i / 2);
  return {kShopGridTop.x + column * kCardColumnSpacing, kShopGridTop.y - row * kCardRowSpacing};
}

// The empty face of one card, at the place its index gives it; themes and styles share the grid
// because they lie on separate tabs.
GameObject& card(GameObject& tab, const std::string& name, std::size_t i) {
  platform::UiImage& face = uikit::addPanel(tab, name, kCard, {.position = cardPosition(i), .size = kCardSize}, 36,
                                            false);
  return face.gameObject();
}

// The buy button with its price icon and label; the item's look follows
// from its state.
void buyButton(GameObject& card, ShopItem& item, bool costsNotes, int price) {
  // The price is the label the button starts with. ShopItem is the common base of themes and
  // styles, so this one function serves both kinds of card.
  platform::Button& buy = uikit::addButton(card, "BuyButton", std::to_string(price),
                                           buttonStyle(kButton, kText, 48),
                                           {.position = kCardBuyPosition, .size = kCardBuySize});
  GameObject& b = buy.gameObject();
  // The label beside the icon; "select" and "selected" move it to the centre.
  platform::Text* label = b.child(0).getComponent<platform::Text>();
  auto* labelRect = b.child(0).getComponent<platform::RectTransform>();
  // Both anchors at the centre make the size delta the label's actual size and the position an
  // offset from the button's middle. With stretched anchors the numbers below would mean something
  // else.
  labelRect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // 120 units narrower than the button, which leaves room for the icon.
  labelRect->setSizeDelta({kCardBuySize.x - 120, kCardBuySize.y});
  labelRect->setAnchoredPosition(kPriceLabelPosition);
  platform::UiImage& icon = uikit::addPanel(b, "PriceIcon", platform::Color::white(),
                                            {.position = kPriceIconPosition, .size = {kPriceIconSize, kPriceIconSize}},
                                            0, false);
  // The item needs its price, currency and widgets together: they are what it has to work with
  // when its state changes. Both icons are given, whichever currency the item costs, so the choice
  // stays with the item.
  item.costsNotes = costsNotes;
  item.price = price;
  item.buyButton = buy;
  item.buyButtonText = label;
  item.img = icon;
  item.Note = art::noteIcon();
  item.Gem = art::gemIcon();
  // One click handler for every state; what a click does is decided in ActOnClick, not by
  // rebinding the button.
  onClick(buy, Handle<ShopItem>(item), [](ShopItem& i) { i.ActOnClick(); });
}

// A preview row of eight bars on a theme card, kept on its spot of the card.
VisualizerGroup& preview(platform::Scene& scene, GameObject& card, GameObject& bar, GameObject& followers,
                         GameObject& frame, const std::string& name, platform::Vector2 at) {
  // A preview has two parts: an empty rectangle on the card that marks the place, and the bars,
  // which are sprites in the scene and not children of the card. Moving the card alone would
  // therefore not move the bars.
  GameObject& spot = card.createChild(name);
  uikit::place(spot, {.position = at, .size = {400, 60}});
  GameObject& row = scene.createObject(name + " bars");
  auto& group = row.addComponent<VisualizerGroup>();
  group.visualizerBlock = bar;
  group.length = kPreviewLength;
  group.space = 0.03f;
  group.HeightMultiplier = kPreviewHeightMultiplier;
  group.maxHeight = kPreviewMaxHeight;
  group.minHeight = 0.04f;
  group.MenuLayer = true;
  group.menuLayerSorting = kPreviewOrder;
  row.setActive(false);  // shown with its card
  // One FollowRect per preview, all on the shared followers object. It gets the spot to follow,
  // the frame and the bars' object; the bars start inactive, so they depend on it to appear.
  auto& follow = followers.addComponent<FollowRect>();
  follow.target = spot.getComponent<platform::RectTransform>();
  follow.frame = frame.getComponent<platform::RectTransform>();
  follow.follower = row;
  return group;
}

// Builds a card for each theme: colours, name, two preview rows and the buy button, then adds the
// theme to the menu's list. The one bar template serves all the previews.
void themesTab(GameObject& tab, platform::Scene& scene, MenuHandler& menu, GameObject& followers, GameObject& frame) {
  GameObject& bar = scene.createTemplate("PreviewBar");
  bar.addComponent<platform::SpriteRenderer>(platform::Sprite::shape(platform::SpriteShape::RoundedBox));
  for (std::size_t i = 0; i < kThemes.size(); ++i) {
    const ThemeOffer& offer = kThemes[i];
    GameObject& c = card(tab, std::string("Theme ") + offer.name, i);
    auto& theme = c.addComponent<ThemeData>();
    theme.themeName = offer.name;
    // The first theme in the list is the default, so the order of kThemes matters beyond the
    // layout.
    theme.defaultTheme = i == 0;
    theme.color1 = offer.color1;
    theme.color2 = offer.color2;
    theme.color1_fade = offer.color1_fade;
    theme.color2_fade = offer.color2_fade;
    theme.themeNameText = uikit::addText(c, "Name", offer.name, {.fontSize = 48, .color = kText},
                                         {.position = kCardNamePosition, .size = {440, 70}});
    // Two rows per card, one for the main colours and one for the fade colours. Their names start
    // with the theme's name, which keeps the scene's objects apart.
    theme.VGroup1 = preview(scene, c, bar, followers, frame, std::string(offer.name) + " main", kPreviewMainPosition);
    theme.VGroup2 = preview(scene, c, bar, followers, frame, std::string(offer.name) + " fade", kPreviewFadePosition);
    buyButton(c, theme, offer.costsNotes, offer.price);
    // Added in the order of kThemes, so a theme's index in the menu matches its card's place.
    menu.themes.emplace_back(theme);
  }
}

// The counterpart of themesTab for characters: the name and shape come from the game's style list,
// the price from the offer with the same index. The pictures are interface images, so no followers
// are needed.
void stylesTab(GameObject& tab, MenuHandler& menu) {
  for (std::size_t i = 0; i < kStyleOffers.size(); ++i) {
    const game::CharacterStyleDef& def = game::kCharacterStyles[i];
    GameObject& c = card(tab, std::string("Style ") + def.name, i);
    auto& style = c.addComponent<CharacterData>();
    // As with the themes, the first entry is the default one.
    style.defaultChar = i == 0;
    uikit::addText(c, "Name", def.name, {.fontSize = 48, .color = kText},
                   {.position = kCardNamePosition, .size = {440, 70}});
    platform::UiImage& picture = uikit::addPanel(c, "Picture", kChosenRow,
                                                 {.position = kStylePicturePosition,
                                                  .size = {kStylePictureSize, kStylePictureSize}},
                                                 0, false);
    picture.setSprite(platform::Sprite::shape(def.shape));
    buyButton(c, style, kStyleOffers[i].costsNotes, kStyleOffers[i].price);
    menu.charStyles.emplace_back(style);
  }
}

// A tab's button with its selection ring and animator. It is not bound to a click here, since the
// selector needs both buttons first.
platform::Button& tabButton(GameObject& page, const char* label, platform::Vector2 at) {
  platform::Button& button = uikit::addButton(page, std::string(label) + "Tab", label, buttonStyle(kButton, kText),
                                              {.position = at, .size = kTabSize});
  GameObject& b = button.gameObject();
  // The selected tab's ring; the animator fades it in.
  platform::UiImage& ring = uikit::addPanel(b, animation::kSelectedHighlightChild, kChosenRow,
                                            {.position = {0, -kTabSize.y / 2 + 6}, .size = {kTabSize.x - 60, 8}}, 4,
                                            false);
  // Same colour with alpha 0, so the ring is invisible until the animator changes it. The ring's
  // object name must stay the animation's constant, which is how the two are matched.
  ring.setColor({kChosenRow.r, kChosenRow.g, kChosenRow.b, 0});
  b.addComponent<platform::Animator>(selectorButtonController());
  return button;
}

}  // namespace

// Puts the page together: header, balances without energy, the two tabs filled with cards, and the
// selector that switches between them. The tabs lie over each other and fill the page.
void buildShopPage(GameObject& page, platform::Scene& scene, MenuHandler& menu, GameObject& followers,
                   GameObject& frame, Handle<ExchangeMenu> exchange) {
  addHeader(page, kShopHeader, menu);
  addBalanceRow(page, "Shop", kShopBalancePosition, menu, false, exchange);

  GameObject& themes = page.createChild("Themes");
  uikit::fill(themes);
  GameObject& styles = page.createChild("Styles");
  uikit::fill(styles);
  themesTab(themes, scene, menu, followers, frame);
  stylesTab(styles, menu);
  // Switched off only after its cards are built, so that just one tab shows at first.
  styles.setActive(false);  // the selector opens on the themes; its buttons rest unselected

  auto& selector = page.addComponent<Selector>();
  platform::Button& themesButton = tabButton(page, kThemesTab, kThemesTabPosition);
  platform::Button& stylesButton = tabButton(page, kStylesTab, kStylesTabPosition);
  // The order here is what the clicks below count on: 0 is the themes, 1 the styles. Each entry
  // pairs a button with the tab it opens, so a new tab needs both an entry and a click with its
  // index.
  selector.pages = {Page{themesButton, themes}, Page{stylesButton, styles}};
  const Handle<Selector> tabs(selector);
  onClick(themesButton, tabs, [](Selector& s) { s.Select(0); });
  onClick(stylesButton, tabs, [](Selector& s) { s.Select(1); });
}

}  // namespace beatclimb::mainmenu
