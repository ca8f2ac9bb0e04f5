// The song list page: every song found, as a scrolling list of rows of
// which only those in view exist.
#include "menu/ListEffect.h"
#include "menu/MenuHandler.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/ui/UiImage.h"
#include "scenes/common/AnimatorControllers.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "scenes/mainmenu/MainMenuSceneParts.h"
#include "scenes/mainmenu/MenuArt.h"

namespace beatclimb::mainmenu {
namespace {

using platform::GameObject;

// The face a row's tint recolours: pale, so that the tints read as they
// are named (white shows it as it is, the chosen colour lights it up).
constexpr platform::Color kRowTop{0.95f, 0.96f, 1.00f, 0.97f};
constexpr platform::Color kRowBottom{0.82f, 0.85f, 0.93f, 0.97f};
constexpr int kRowPixelsX = 480;  // the face is drawn at half the row's canvas size: the window's scale
constexpr int kRowPixelsY = 75;

// One song button: the face with its button and "Unsaved" animator, the
// clipping area with the title (first child, as the marquee wants it),
// the badge of a song not analysed yet and the best score.
GameObject& songButton(platform::Scene& scene) {
  GameObject& row = scene.createTemplate("SongButton");
  uikit::place(row, {.size = kRowSize});
  auto& face = row.addComponent<platform::UiImage>();
  face.setSprite(art::roundedFace(kRowPixelsX, kRowPixelsY, kRowRadius / 2, kRowTop, kRowBottom));
  row.addComponent<platform::Button>().setTargetGraphic(&face);
  row.addComponent<platform::Animator>(songButtonController());
  row.addComponent<ListEffect>();

  GameObject& mask = row.createChild("Mask");
  uikit::place(mask, {.position = kRowMaskPosition, .size = kRowMaskSize});
  mask.addComponent<platform::RectMask>();
  uikit::addText(mask, "Label", "", {.fontSize = MenuHandler::kSongTitleFontSize, .color = kDarkText},
                 {.size = kRowMaskSize});

  platform::UiImage& badge = uikit::addPanel(row, animation::kUnsavedBadgeChild, kDarkText,
                                             {.position = kBadgePosition, .size = kBadgeSize}, kBadgeSize.y / 2, false);
  uikit::addText(badge.gameObject(), "Text", kBadgeLabel, {.fontSize = 34, .color = kGold},
                 {.size = kBadgeSize});
  badge.gameObject().setActive(false);
  uikit::addText(row, MenuHandler::kBestScoreChild, "", {.fontSize = 34, .color = kDarkText},
                 {.position = kRowBestPosition, .size = kRowBestSize});
  return row;
}

}  // namespace

void buildSongListPage(GameObject& page, platform::Scene& scene, MenuHandler& menu) {
  addHeader(page, kSongsHeader, menu);
  platform::Button& refresh = uikit::addButton(page, "RefreshButton", kRefreshLabel,
                                               buttonStyle(kButton, kText, kSmallFontSize),
                                               {.position = kRefreshPosition, .size = kRefreshSize});
  onClick(refresh, platform::Handle<MenuHandler>(menu), [](MenuHandler& m) { m.RefreshSongs(); });
  platform::UiImage& view =
      uikit::addPanel(page, "SongList", kCard, {.position = kListPosition, .size = kListSize}, 40);
  GameObject& v = view.gameObject();
  v.addComponent<platform::RectMask>();
  auto& list = v.addComponent<platform::ScrollSnapList>();
  list.spacing = kRowSpacing;
  list.snapSpeed = kListSnapSpeed;
  menu.musicList = list;
  menu.songButtonTemplate = songButton(scene);
  menu.chosenButtonColor = kChosenRow;
  menu.unsavedButtonColor = kUnsavedRow;

  platform::Text& status = uikit::addText(page, "ListStatus", "", {.fontSize = 44, .color = kGold},
                                          {.position = {0, 0}, .size = {900, 400}});
  status.setWrap(true);
  menu.libraryStatusTexts.emplace_back(status);
  addBackedLine(page, "ListHint", kListHint, {.fontSize = kHintFontSize, .color = kDimText}, kListHintPosition);
}

}  // namespace beatclimb::mainmenu
