/*
 * Builds the first menu scene and fills the global References that it and later scenes read. The
 * music player comes first, then the references, the song list with a valid index and the theme,
 * and last the canvas with its texts and buttons. MenuStandIn is added to the canvas and given
 * handles to these widgets; the button clicks go back to it. The scene can be built more than once
 * in a session, so state kept from an earlier visit is reused.
 */
#include "scenes/menu/MenuStandInScene.h"

#include "pipeline/References.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/World.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/Fader.h"
#include "scenes/common/SceneServices.h"
#include "scenes/common/UiKit.h"
#include "scenes/menu/MenuSceneData.h"
#include "scenes/menu/MenuStandIn.h"
#include "scenes/menu/MusicHandlerComponent.h"
#include "storage/FileHandler.h"
#include "visuals/AudioPeer.h"

namespace beatclimb::menu {
namespace {

using platform::GameObject;

void ensureMusicPlayer(platform::Scene& scene) {
  if (GameObject::find(kMusicPlayerName)) return;  // kept from an earlier visit
  GameObject& music = scene.createObject(kMusicPlayerName);
  music.setTag(kMusicPlayerTag);
  music.addComponent<platform::AudioSourceComponent>();
  music.addComponent<AudioPeer>().baseDecrease = kBandBaseDecrease;
  music.addComponent<MusicHandlerComponent>();
  // Keeps the object through scene loads, which is what lets the search by name at the top succeed
  // on the next visit.
  scene.world().dontDestroyOnLoad(music);
}

// The colours the character and the visuals take: the profile's stored
// theme, else this build's default theme.
void applyTheme() {
  References::themeCount = kThemeCount;
  References::charStyleCount = kCharStyleCount;
  platform::Color first = kDefaultThemeColor1;
  platform::Color second = kDefaultThemeColor2;
  // Without a profile both default colours stay, and the selected theme and style keep the values
  // they had.
  if (const auto profile = FileHandler::LoadUserData()) {
    References::themeSelected = profile->themeSelected;
    References::charStyleSelected = profile->charStyleSelected;
    // A profile made before any theme was applied stores zeros: invisible.
    if (profile->themeColor_1[3] > 0) first = FileHandler::FloatToColor(profile->themeColor_1);
    // Tested apart from the first colour, by its alpha at index 3, so a profile can supply one
    // colour and leave the other at its default.
    if (profile->themeColor_2[3] > 0) second = FileHandler::FloatToColor(profile->themeColor_2);
  }
  References::visColor_1 = first;
  References::visColor_2 = second;
}

uikit::ButtonStyle buttonStyle(platform::Color face, platform::Color label) {
  return {.face = face, .label = {.fontSize = kButtonFontSize, .color = label}, .cornerRadius = kButtonRadius};
}

}  // namespace

void buildMenuStandInScene(platform::Scene& scene, const MenuStandInSettings& settings) {
  GameObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 0, kCameraDepth});
  cameraObject.addComponent<platform::Camera>().setBackgroundColor(kBackground);

  ensureMusicPlayer(scene);
  // Must follow ensureMusicPlayer(), so that the player already exists when the references are
  // looked up.
  References::resolveSceneObjects();

  References::songs = settings.songs;
  // An index still in range survives, so coming back to the menu keeps the chosen song; index 5
  // with 3 songs falls back to 0. With an empty list 0 is out of range too, and MenuStandIn then
  // shows its "no song" title and Play() does nothing.
  if (References::songIndex < 0 || static_cast<std::size_t>(References::songIndex) >= References::songs.size()) {
    References::songIndex = 0;
  }
  applyTheme();

  Fader& fader = services::addScreenFader(scene, false);
  services::addPopupMessenger(scene);

  GameObject& canvas = scene.createObject("MenuCanvas");
  canvas.addComponent<platform::Canvas>();
  uikit::addText(canvas, "GameTitle", kGameTitle, {.fontSize = kGameTitleFontSize, .color = kGameTitleColor},
                 {.anchor = {0.5f, 1}, .position = kGameTitlePosition, .size = {1000, 200}});
  uikit::addText(canvas, "SongCaption", kSongCaption, {.fontSize = kSongCaptionFontSize, .color = kSongCaptionColor},
                 {.position = kSongCaptionPosition, .size = {1000, 60}});
  platform::Text& title =
      uikit::addText(canvas, "SongTitle", "", {.fontSize = kSongTitleFontSize, .color = kSongTitleColor},
                     {.position = kSongTitlePosition, .size = kSongTitleSize});

  platform::Button& play = uikit::addButton(canvas, "PlayButton", kPlayLabel, buttonStyle(kPlayColor, kDarkLabel),
                                            {.position = kPlayPosition, .size = kButtonSize});
  platform::Button& next = uikit::addButton(canvas, "NextButton", kNextLabel, buttonStyle(kNextColor, kLightLabel),
                                            {.position = kNextPosition, .size = kButtonSize});
  platform::Button& quit = uikit::addButton(canvas, "QuitButton", kQuitLabel, buttonStyle(kQuitColor, kLightLabel),
                                            {.position = kQuitPosition, .size = kButtonSize});

  auto& menu = canvas.addComponent<MenuStandIn>();
  menu.songTitle = title;
  menu.playButton = play;
  menu.nextButton = next;
  menu.quitButton = quit;
  menu.quitPosition = kQuitPosition;
  // With one song or none, "Quit" moves up into the hidden "Next" button's place, from y -440 to
  // -250.
  menu.quitPositionAlone = kNextPosition;
  menu.fader = fader;
  menu.autoPlayPending = settings.autoPlayPending;
  // The click callbacks capture a handle rather than a reference, so a click does nothing once the
  // menu component is gone.
  platform::Handle<MenuStandIn> self = menu;
  play.onClick().add([self] {
    if (MenuStandIn* m = self.get()) m->Play();
  });
  next.onClick().add([self] {
    if (MenuStandIn* m = self.get()) m->NextSong();
  });
  quit.onClick().add([self] {
    if (MenuStandIn* m = self.get()) m->Quit();
  });
}

}  // namespace beatclimb::menu
