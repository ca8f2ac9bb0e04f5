#pragma once

#include "platform/render/Color.h"
#include "platform/runtime/Vector2.h"

// The stand-in main menu (scene 0): the song's title and three buttons, on
// the game's dark ground. Canvas units of the 1080 x 1920 reference screen.
namespace beatclimb::menu {

inline constexpr int kLoadingScene = 1;

// The kept music player object: found by this name and tag in every scene.
inline constexpr const char* kMusicPlayerName = "MusicPlayer";
inline constexpr const char* kMusicPlayerTag = "MusicPlayer";
// First fall per fixed step of a band buffer after a new peak, in band-level
// units. The bands of real music sit around 0.02 to 0.3 (saved frames, weighted
// by bin); 0.004 growing by 30 % a step brings a 0.3 peak down in about 0.3 s,
// a beat's flash that is gone before the next beat of a fast song.
inline constexpr float kBandBaseDecrease = 0.004f;

// Camera: the menu has no world to show, only the camera every scene needs.
inline constexpr float kCameraDepth = -10;
inline constexpr platform::Color kBackground{0.05f, 0.06f, 0.12f, 1};

// The theme this build offers until the shop exists: the character's colour
// and the second colour of the background visuals. Taken when the profile
// holds no theme colours of its own.
inline constexpr platform::Color kDefaultThemeColor1{0.30f, 0.90f, 1.00f, 1};
inline constexpr platform::Color kDefaultThemeColor2{1.00f, 0.35f, 0.75f, 1};
inline constexpr int kThemeCount = 1;      // themes on offer: the default one
inline constexpr int kCharStyleCount = 1;  // character styles on offer: style 0

// Layout, from the top of the screen down.
inline constexpr const char* kGameTitle = "beatclimb";
inline constexpr platform::Vector2 kGameTitlePosition{0, -360};  // from the top centre
inline constexpr int kGameTitleFontSize = 120;
inline constexpr platform::Color kGameTitleColor = kDefaultThemeColor1;

inline constexpr platform::Vector2 kSongCaptionPosition{0, 260};  // from the centre
inline constexpr int kSongCaptionFontSize = 40;
inline constexpr platform::Color kSongCaptionColor{0.60f, 0.64f, 0.78f, 1};
inline constexpr const char* kSongCaption = "song";
inline constexpr platform::Vector2 kSongTitlePosition{0, 170};
inline constexpr platform::Vector2 kSongTitleSize{1000, 110};
inline constexpr int kSongTitleFontSize = 64;  // long titles still fit the width at this size for ~28 letters
inline constexpr platform::Color kSongTitleColor{1, 1, 1, 1};

inline constexpr platform::Vector2 kButtonSize{640, 150};
inline constexpr float kButtonRadius = 40;
inline constexpr int kButtonFontSize = 56;
inline constexpr platform::Vector2 kPlayPosition{0, -60};
inline constexpr platform::Vector2 kNextPosition{0, -250};
inline constexpr platform::Vector2 kQuitPosition{0, -440};
inline constexpr platform::Color kPlayColor = kDefaultThemeColor1;
inline constexpr platform::Color kNextColor{0.22f, 0.25f, 0.40f, 1};
inline constexpr platform::Color kQuitColor{0.16f, 0.17f, 0.26f, 1};
inline constexpr platform::Color kDarkLabel{0.05f, 0.06f, 0.12f, 1};
inline constexpr platform::Color kLightLabel{0.92f, 0.94f, 1.00f, 1};

inline constexpr const char* kPlayLabel = "Play";
inline constexpr const char* kNextLabel = "Next demo song";
inline constexpr const char* kQuitLabel = "Quit";

inline constexpr const char* kNoSongTitle = "no song";

}  // namespace beatclimb::menu
