// The main page: the title, the balances, the song now playing with its best
// score, and the way to everything else.
#include "economy/ExchangeMenu.h"
#include "menu/ListEffect.h"
#include "menu/MenuHandler.h"
#include "menu/SettingsMenu.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiImage.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "scenes/mainmenu/MainMenuSceneParts.h"

namespace beatclimb::mainmenu {
namespace {

using platform::GameObject;
using platform::Handle;

// The song's title in a clipping area, which scrolls a long one (the
// marquee's layout: its first child clips, that child's first child is the label).
platform::Text& songTitle(GameObject& card) {
  GameObject& box = card.createChild("TitleBox");
  uikit::place(box, {.position = {0, 80}, .size = {900, 110}});
  GameObject& mask = box.createChild("Mask");
  uikit::fill(mask);
  mask.addComponent<platform::RectMask>();
  // The label starts empty and is as large as the mask, 900 x 110; the text is written later
  // through the reference returned here, which becomes menu.text.
  platform::Text& title = uikit::addText(mask, "Title", "", {.fontSize = kSongTitleFontSize, .color = kText},
                                         {.size = {900, 110}});
  // Added once the mask and the label exist, so that a walk down the first children finds both.
  box.addComponent<ListEffect>();
  return title;
}

}  // namespace

// Creates the widgets and registers those the menu must reach later in its fields and lists. Call
// it once for each menu: a second call would overwrite the single fields but append to the lists,
// leaving the status text and the coloured graphics in them twice. The popups behind both handles
// must be built first for the buttons to reach them.
void buildMainPage(GameObject& page, MenuHandler& menu, Handle<SettingsMenu> settings,
                   Handle<ExchangeMenu> exchange) {
  // The buttons keep a handle and not the reference, so a click that comes after the menu is gone
  // does nothing.
  const Handle<MenuHandler> self(menu);
  platform::Text& title = uikit::addText(page, "GameTitle", kGameTitle, {.fontSize = kGameTitleFontSize, .color = kText},
                                         {.position = kGameTitlePosition, .size = {1000, 220}});
  addBalanceRow(page, "", kBalancePosition, menu, true, exchange);

  platform::UiImage& card = uikit::addPanel(page, "SongCard", kCard, {.position = kSongCardPosition, .size = kSongCardSize},
                                            48, false);
  // What hangs on the card is placed from the card's centre: the caption at y 185 on a card at y
  // 140 lies at y 325 on the page.
  GameObject& c = card.gameObject();
  uikit::addText(c, "NowPlaying", kNowPlayingCaption, {.fontSize = kSmallFontSize, .color = kDimText},
                 {.position = {0, 185}, .size = {900, 60}});
  menu.text = songTitle(c);
  uikit::addText(c, "BestCaption", kBestCaption, {.fontSize = kSmallFontSize, .color = kDimText},
                 {.position = {0, -45}, .size = {400, 60}});
  // Shows 0 until the menu writes a score.
  menu.highScoreText = uikit::addText(c, "BestScore", "0", {.fontSize = kBestFontSize, .color = kText},
                                      {.position = {0, -145}, .size = {600, 130}});

  platform::Button& play = uikit::addButton(page, "PlayButton", kPlayLabel,
                                            buttonStyle(kChosenRow, kDarkText, kPlayFontSize),
                                            {.position = kPlayPosition, .size = kPlaySize});
  onClick(play, self, [](MenuHandler& m) { m.StartGame(); });
  menu.playButton = play;

  // One style serves four buttons in a two by two grid. Centres at x -235 and 235 with a width of
  // 440 leave a gap of 30, and rows 170 apart with a height of 140 leave the same.
  const auto small = buttonStyle(kButton, kText);
  platform::Button& songs = uikit::addButton(page, "SongsButton", kSongsLabel, small,
                                             {.position = kSongsButtonPosition, .size = kSmallButtonSize});
  onClick(songs, self, [](MenuHandler& m) { m.showSongs(); });
  platform::Button& random = uikit::addButton(page, "RandomButton", kRandomLabel, small,
                                              {.position = kRandomButtonPosition, .size = kSmallButtonSize});
  onClick(random, self, [](MenuHandler& m) { m.RandomSong(); });
  menu.randomButton = random;
  platform::Button& shop = uikit::addButton(page, "ShopButton", kShopLabel, small,
                                            {.position = kShopButtonPosition, .size = kSmallButtonSize});
  onClick(shop, self, [](MenuHandler& m) { m.showShop(); });
  platform::Button& gear = uikit::addButton(page, "SettingsButton", kSettingsLabel, small,
                                            {.position = kSettingsButtonPosition, .size = kSmallButtonSize});
  // Goes straight to the settings popup through its own handle, without passing through the menu
  // handler.
  onClick(gear, settings, [](SettingsMenu& s) { s.Open(); });

  // The status spans y -30 to 170 on the card and so covers the title box at 25 to 135; the two
  // are readable only while one of them is empty.
  menu.libraryStatusTexts.emplace_back(uikit::addText(c, "LibraryStatus", "",
                                                      {.fontSize = kSmallFontSize, .color = kGold},
                                                      {.position = kStatusPosition, .size = kStatusSize}));
  // Reaches the entry just added, so nothing may be appended in between. Wrapping keeps a long
  // message within the 900 units of width.
  menu.libraryStatusTexts.back()->setWrap(true);
  addBackedLine(page, "KeysHint", kKeysHint, {.fontSize = kHintFontSize, .color = kDimText}, kKeysHintPosition);

  // The title, the score and the play button breathe in the theme's colours.
  menu.colorVisualizingImages.emplace_back(&title);
  // A button is not itself a graphic, so the one it draws with goes into the list.
  menu.colorVisualizingImages.emplace_back(play.targetGraphic());
}

}  // namespace beatclimb::mainmenu
