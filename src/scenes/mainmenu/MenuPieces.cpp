// Small pieces every page of the menu uses.
#include "economy/ExchangeMenu.h"
#include "menu/MenuHandler.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "scenes/mainmenu/MainMenuSceneParts.h"
#include "scenes/mainmenu/MenuArt.h"

namespace beatclimb::mainmenu {

using platform::GameObject;

// A font size of zero or less stands for "the usual one" and picks kButtonFontSize; the corner
// radius is the same for every button styled here.
uikit::ButtonStyle buttonStyle(platform::Color face, platform::Color label, int fontSize) {
  return {.face = face,
          .label = {.fontSize = fontSize > 0 ? fontSize : kButtonFontSize, .color = label},
          .cornerRadius = kButtonRadius};
}

// Pages stand side by side, one page width apart: index 0 is centred on the parent, index 2 lies
// two widths to the right, and a negative index lies to the left.
GameObject& addPage(GameObject& pages, std::string name, int index) {
  GameObject& page = pages.createChild(std::move(name));
  uikit::place(page, {.position = {kPageWidth * static_cast<float>(index), 0}, .size = kFrameSize});
  return page;
}

// Puts a line of text on a rounded pill that fits it. The text is a child of the pill, so the
// position given is the pill's and the two move together; the caller gets the text.
platform::Text& addBackedLine(GameObject& parent, const std::string& name, const char* text,
                              const uikit::TextStyle& style, platform::Vector2 position) {
  // Placed without a size or corner radius, because both depend on the text, which has to exist
  // before it can be measured.
  platform::UiImage& pill = uikit::addPanel(parent, name + "Backing", kLineBacking, {.position = position}, 0, false);
  platform::Text& line = uikit::addText(pill.gameObject(), name, text, style, {});
  // Sized to the text as the font measures it (canvas units at the font's
  // size); without a font there is no text, and a pill of the padding.
  const platform::Vector2 size = line.preferredSize();
  const platform::Vector2 backing{size.x + kLineBackingPadding.x, size.y + kLineBackingPadding.y};
  pill.gameObject().getComponent<platform::RectTransform>()->setSizeDelta(backing);
  line.gameObject().getComponent<platform::RectTransform>()->setSizeDelta(backing);
  // Half the height makes the ends full half circles: a pill 90 high gets a radius of 45. It has
  // to follow the measured height, padding included.
  pill.setCornerRadius(backing.y / 2);
  return line;
}

// The top of a page: its title on a pill and a back button that returns to the menu's main page
// through showMain.
void addHeader(GameObject& page, const char* title, MenuHandler& menu) {
  addBackedLine(page, "Header", title, {.fontSize = kHeaderFontSize, .color = kText}, kHeaderPosition);
  platform::Button& back = uikit::addButton(page, "BackButton", kBackLabel, buttonStyle(kButton, kText, kSmallFontSize),
                                            {.position = kBackPosition, .size = kBackSize});
  onClick(back, platform::Handle<MenuHandler>(menu), [](MenuHandler& m) { m.showMain(); });
}

// A row with the gem and note balances, optionally the energy, and a button to the exchange. The
// numbers are placeholders; the texts are handed to the menu, so the row must be built with the
// menu that is to keep them up to date.
void addBalanceRow(GameObject& parent, const std::string& name, platform::Vector2 position, MenuHandler& menu,
                   bool energy, platform::Handle<ExchangeMenu> exchange) {
  platform::UiImage& row = uikit::addPanel(parent, name + "Balances", kCard, {.position = position, .size = kBalanceSize},
                                           kBalanceSize.y / 2, false);
  GameObject& o = row.gameObject();
  const float iconSize = 58;
  const uikit::TextStyle number{.fontSize = 56, .color = kText, .alignment = platform::TextAlignment::MiddleLeft};

  // Icons share one size and the row's middle line, so only the x differs. The tint is the panel's
  // colour: white leaves the gem's own gold, violet colours the white note.
  auto icon = [&](const char* name, platform::Sprite sprite, platform::Color tint, float x) {
    platform::UiImage& image =
        uikit::addPanel(o, name, tint, {.position = {x, 0}, .size = {iconSize, iconSize}}, 0, false);
    image.setSprite(std::move(sprite));
  };
  CurrencyTexts texts;
  icon("GemIcon", art::gemIcon(), platform::Color::white(), -420);
  texts.gemsText = uikit::addText(o, "Gems", "0", number, {.position = {-270, 0}, .size = {220, 100}});
  icon("NoteIcon", art::noteIcon(), kNoteViolet, -120);
  texts.noteGemsText = uikit::addText(o, "Notes", "0", number, {.position = {30, 0}, .size = {220, 100}});
  // Appended, not assigned: every row built adds its own pair of texts, so several pages can show
  // the same balances.
  menu.texts.push_back(texts);
  if (energy) {
    // A single field, unlike the list above: if a second row asked for energy, the menu would hold
    // only that later text.
    menu.energyText = uikit::addText(o, "Energy", "20/20", {.fontSize = 44, .color = kDimText},
                                     {.position = {250, 0}, .size = {200, 100}});
  }
  // The exchange sits by the balances it changes.
  platform::Button& plus = uikit::addButton(o, name + "ExchangeButton", "+", buttonStyle(kGold, kDarkText, 64),
                                            {.position = {420, 0}, .size = kExchangeButtonSize});
  onClick(plus, exchange, [](ExchangeMenu& e) { e.OpenMenu(); });
}

}  // namespace beatclimb::mainmenu
