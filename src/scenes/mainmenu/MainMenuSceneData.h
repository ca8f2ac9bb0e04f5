#pragma once

#include <array>

#include "platform/render/Color.h"
#include "platform/runtime/Vector2.h"

// The main menu (scene 0): its look, its layout and its offers. Canvas units
// of the 1080 x 1920 reference frame, which the menu keeps whole on any
// window (pillarboxed on a wide one); positions from the centre of their
// parent unless named otherwise. World units for the background, whose
// camera shows 10 units of height.
namespace beatclimb::mainmenu {

inline constexpr int kLoadingScene = 1;
inline constexpr const char* kMusicPlayerName = "MusicPlayer";
inline constexpr const char* kMusicPlayerTag = "MusicPlayer";
inline constexpr const char* kFadeAreaTag = "MENU_FADE";
inline constexpr float kCameraDepth = -10;

// First fall per fixed step of a band buffer after a new peak, band-level
// units: the bands of real music sit around 0.02 to 0.3, and 0.004 growing
// by 30 % a step brings a 0.3 peak down in about 0.3 s, before the next beat.
inline constexpr float kBandBaseDecrease = 0.004f;

// The volumes the game plays the music at before the player's volume
// setting scales them: the menu's preview quiet, the run louder.
inline constexpr float kBaseMenuVolume = 0.14f;
inline constexpr float kBaseGameVolume = 0.32f;

// --- Palette --------------------------------------------------------------------
inline constexpr platform::Color kBackground{0.035f, 0.04f, 0.085f, 1};
inline constexpr platform::Color kText{0.93f, 0.95f, 1.00f, 1};
inline constexpr platform::Color kDimText{0.62f, 0.66f, 0.80f, 1};
inline constexpr platform::Color kDarkText{0.05f, 0.06f, 0.12f, 1};
inline constexpr platform::Color kCard{0.08f, 0.09f, 0.17f, 0.82f};   // lets the bars and stars show through
inline constexpr platform::Color kPanel{0.07f, 0.08f, 0.15f, 0.97f};  // popups: read, not seen through
inline constexpr platform::Color kShade{0, 0, 0, 0.55f};              // behind a popup
inline constexpr platform::Color kButton{0.20f, 0.23f, 0.38f, 1};
inline constexpr platform::Color kGold{1.00f, 0.82f, 0.25f, 1};
inline constexpr platform::Color kNoteViolet{0.62f, 0.45f, 1.00f, 1};
inline constexpr platform::Color kClear{0, 0, 0, 0};
inline constexpr platform::Color kBarBack{0.16f, 0.17f, 0.26f, 1};
// The song rows: the current song lit in the theme's cyan, an uncached one
// (its first play analyses it) in a muted violet.
inline constexpr platform::Color kChosenRow{0.30f, 0.90f, 1.00f, 1};
inline constexpr platform::Color kUnsavedRow{0.55f, 0.50f, 0.78f, 1};
inline constexpr platform::Color kRowFace{0.16f, 0.18f, 0.30f, 1};  // rows are tinted from this grey-blue up

inline constexpr float kButtonRadius = 40;
inline constexpr int kButtonFontSize = 54;
inline constexpr int kSmallFontSize = 38;
inline constexpr int kHeaderFontSize = 84;
// The lines that lie where the rows of bars rise behind them (the pages'
// titles, the key hints) sit on a pill of the ground's colour, as wide as
// the line: the bars pass behind the pill instead of through the letters.
inline constexpr platform::Color kLineBacking{0.035f, 0.04f, 0.085f, 0.94f};
inline constexpr platform::Vector2 kLineBackingPadding{56, 14};  // added to the text's width and height
inline constexpr int kHintFontSize = 30;

// --- Frame and pages --------------------------------------------------------------
inline constexpr platform::Vector2 kFrameSize{1080, 1920};
inline constexpr float kPageWidth = 1080;  // the pages lie side by side, one frame apart
inline constexpr int kMenuCanvasOrder = 0;  // stars at -3 and -1 behind the widgets, 1 in front

// Header of the song list and shop pages: title and a way back.
inline constexpr platform::Vector2 kHeaderPosition{0, 840};
inline constexpr platform::Vector2 kBackPosition{-400, 840};
inline constexpr platform::Vector2 kBackSize{200, 110};
inline constexpr const char* kBackLabel = "Back";
// The song list's way to look for songs added since the folders were walked.
inline constexpr platform::Vector2 kRefreshPosition{400, 840};
inline constexpr platform::Vector2 kRefreshSize{200, 110};
inline constexpr const char* kRefreshLabel = "Refresh";

// --- Main page ------------------------------------------------------------------
inline constexpr const char* kGameTitle = "beatclimb";
inline constexpr platform::Vector2 kGameTitlePosition{0, 700};
inline constexpr int kGameTitleFontSize = 150;
inline constexpr platform::Vector2 kBalancePosition{0, 520};  // the row of gems, notes and energy
inline constexpr platform::Vector2 kBalanceSize{980, 120};
inline constexpr platform::Vector2 kExchangeButtonSize{96, 96};
inline constexpr platform::Vector2 kSongCardPosition{0, 140};
inline constexpr platform::Vector2 kSongCardSize{980, 500};
inline constexpr const char* kNowPlayingCaption = "now playing";
inline constexpr int kSongTitleFontSize = 64;
inline constexpr const char* kBestCaption = "best";
inline constexpr int kBestFontSize = 96;
inline constexpr platform::Vector2 kPlayPosition{0, -260};
inline constexpr platform::Vector2 kPlaySize{700, 190};
inline constexpr int kPlayFontSize = 84;
inline constexpr const char* kPlayLabel = "Play";
inline constexpr platform::Vector2 kSmallButtonSize{440, 140};
inline constexpr platform::Vector2 kSongsButtonPosition{-235, -470};
inline constexpr platform::Vector2 kRandomButtonPosition{235, -470};
inline constexpr platform::Vector2 kShopButtonPosition{-235, -640};
inline constexpr platform::Vector2 kSettingsButtonPosition{235, -640};
inline constexpr const char* kSongsLabel = "Songs";
inline constexpr const char* kRandomLabel = "Random";
inline constexpr const char* kShopLabel = "Shop";
inline constexpr const char* kSettingsLabel = "Settings";
// Where the library's state shows while there is no song: on the song card,
// in place of the title it has not got.
inline constexpr platform::Vector2 kStatusPosition{0, 70};  // from the card's centre
inline constexpr platform::Vector2 kStatusSize{900, 200};
inline constexpr const char* kKeysHint = "Enter plays   Left: songs   Right: shop   F11: full screen";
inline constexpr platform::Vector2 kKeysHintPosition{0, -900};

// --- Song list page -------------------------------------------------------------
inline constexpr const char* kSongsHeader = "Songs";
inline constexpr platform::Vector2 kListPosition{0, -20};
inline constexpr platform::Vector2 kListSize{1000, 1500};
inline constexpr float kRowSpacing = 170;   // canvas units between row centres: 8 to 9 rows in view
inline constexpr float kListSnapSpeed = 14;  // 1/s
inline constexpr platform::Vector2 kRowSize{960, 150};
inline constexpr float kRowRadius = 30;
inline constexpr platform::Vector2 kRowMaskSize{700, 150};  // the title's visible part, left of the badges
inline constexpr platform::Vector2 kRowMaskPosition{-110, 0};
inline constexpr platform::Vector2 kBadgePosition{370, 28};
inline constexpr platform::Vector2 kBadgeSize{170, 56};
inline constexpr const char* kBadgeLabel = "new";
inline constexpr platform::Vector2 kRowBestPosition{370, -34};
inline constexpr platform::Vector2 kRowBestSize{200, 50};
inline constexpr const char* kListHint = "Up/Down to browse   type to find   Enter plays   Esc goes back";
inline constexpr platform::Vector2 kListHintPosition{0, -860};

// --- Shop page -------------------------------------------------------------------
inline constexpr const char* kShopHeader = "Shop";
inline constexpr platform::Vector2 kShopBalancePosition{0, 700};
inline constexpr platform::Vector2 kTabSize{420, 110};
inline constexpr platform::Vector2 kThemesTabPosition{-220, 575};
inline constexpr platform::Vector2 kStylesTabPosition{220, 575};
inline constexpr const char* kThemesTab = "Themes";
inline constexpr const char* kStylesTab = "Styles";
inline constexpr platform::Vector2 kShopGridTop{0, 310};  // centre of the first row of cards, below the tabs
inline constexpr platform::Vector2 kCardSize{480, 360};
inline constexpr float kCardColumnSpacing = 510;
inline constexpr float kCardRowSpacing = 390;
inline constexpr platform::Vector2 kCardNamePosition{0, 135};
inline constexpr platform::Vector2 kCardBuyPosition{0, -115};
inline constexpr platform::Vector2 kCardBuySize{380, 100};
inline constexpr platform::Vector2 kPriceIconPosition{-110, 0};  // on the buy button
inline constexpr float kPriceIconSize = 60;
inline constexpr platform::Vector2 kPriceLabelPosition{35, 0};
inline constexpr platform::Vector2 kStylePicturePosition{0, 20};
inline constexpr float kStylePictureSize = 150;
// A theme card's two preview rows of bars (world sprites on the card):
// the theme's colours above, its fade colours below. They draw over the
// card, so each row's tallest bar stays below what is above it: the upper
// row rises from 20 to 97 canvas units, under the name's letters (from 110
// up); the lower one from -60 to 17, under the upper row and clear of the
// price button (whose top is at -65).
inline constexpr platform::Vector2 kPreviewMainPosition{0, 20};
inline constexpr platform::Vector2 kPreviewFadePosition{0, -60};
inline constexpr float kPreviewLength = 2.0f;         // world units across
inline constexpr float kPreviewHeightMultiplier = 4;  // world units per band level
inline constexpr float kPreviewMaxHeight = 0.4f;      // world units: 77 canvas units at 192 a unit
inline constexpr int kPreviewOrder = 2;               // over the card

// The themes on offer, in the order of their ids. The first is every
// player's; the prices are set against the first start's 200 gems and 100
// notes (one theme at once, or more through the exchange).
struct ThemeOffer {
  const char* name;
  platform::Color color1, color2, color1_fade, color2_fade;
  bool costsNotes;
  int price;
};
inline constexpr std::array<ThemeOffer, 6> kThemes{{
    {"Neon", {0.30f, 0.90f, 1.00f, 1}, {1.00f, 0.35f, 0.75f, 1}, {0.80f, 1.00f, 1.00f, 1}, {1.00f, 0.75f, 0.30f, 1},
     false, 0},
    {"Sunset", {1.00f, 0.58f, 0.22f, 1}, {0.93f, 0.22f, 0.45f, 1}, {1.00f, 0.90f, 0.45f, 1}, {0.55f, 0.15f, 0.70f, 1},
     false, 300},
    {"Forest", {0.40f, 0.95f, 0.50f, 1}, {0.10f, 0.60f, 0.85f, 1}, {0.85f, 1.00f, 0.55f, 1}, {0.20f, 0.90f, 0.80f, 1},
     false, 450},
    {"Ice", {0.78f, 0.95f, 1.00f, 1}, {0.40f, 0.55f, 1.00f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.60f, 0.40f, 1.00f, 1},
     true, 30},
    {"Ember", {1.00f, 0.30f, 0.20f, 1}, {1.00f, 0.80f, 0.20f, 1}, {1.00f, 0.95f, 0.70f, 1}, {0.70f, 0.10f, 0.10f, 1},
     true, 60},
    {"Mono", {0.96f, 0.96f, 0.98f, 1}, {0.45f, 0.47f, 0.58f, 1}, {0.60f, 0.90f, 1.00f, 1}, {0.20f, 0.22f, 0.30f, 1},
     false, 150},
}};

// The character styles' offers, in the order of the style list
// (scenes/game/CharacterStyleList.h); the first is every player's.
struct StyleOffer {
  bool costsNotes;
  int price;
};
inline constexpr std::array<StyleOffer, 5> kStyleOffers{{{false, 0}, {false, 250}, {false, 400}, {true, 40}, {true, 80}}};

// --- Exchange panel ------------------------------------------------------------
inline constexpr platform::Vector2 kExchangeSize{900, 760};
inline constexpr const char* kExchangeTitle = "Exchange";
inline constexpr const char* kExchangeRate = "1 note = 10 gems";
inline constexpr std::array<int, 3> kExchangeNotes{1, 5, 10};  // notes per button
inline constexpr platform::Vector2 kExchangeButtonSize2{600, 120};

// --- Settings and calibration -------------------------------------------------------
inline constexpr platform::Vector2 kSettingsSize{920, 1240};
inline constexpr const char* kSettingsTitle = "Settings";
inline constexpr float kSettingsFirstRow = 330;  // y of the first row, from the panel's centre
inline constexpr float kSettingsRowSpacing = 170;
inline constexpr platform::Vector2 kStepButtonSize{110, 100};
// The controls' column, from the panel's centre: its "+" buttons end
// 35 units inside the panel's right edge.
inline constexpr float kSettingsControlsX = 190;
inline constexpr float kStepButtonSpread = 180;  // "-" and "+" each side of the column's centre
inline constexpr platform::Vector2 kToggleButtonSize{220, 100};
inline constexpr platform::Vector2 kVolumeBarSize{300, 28};
inline constexpr platform::Vector2 kCalibrationSize{920, 900};
inline constexpr const char* kCalibrationTitle = "Audio offset";
inline constexpr platform::Vector2 kTapPadSize{600, 360};
inline constexpr const char* kTapLabel = "Tap";

// --- Background (world) -----------------------------------------------------------
// Rows of bars along the bottom and the top of the screen, their colour
// following the theme and fading with the loudness; the bottom row is the
// main one that publishes the colours the star field and the pulse use.
inline constexpr float kBarsY = 5.0f;            // world units from the centre to the bottom and top edges
inline constexpr float kBarsLength = 7.0f;       // across the widest portrait window
inline constexpr float kBarsSpace = 0.2f;        // gap each side of a bar: half a slot is bar
inline constexpr float kBarsHeightMultiplier = 6;
inline constexpr float kBarsMaxHeight = 1.5f;   // the bottom row's loudest bar stays below the buttons' text
inline constexpr float kTopBarsMaxHeight = 0.9f;  // the top row's stops above the title
inline constexpr float kBarsMinHeight = 0.06f;
inline constexpr int kBarsOrder = -2;            // behind the widgets
// The stars: three groups of eight across the screen, drifting up.
inline constexpr int kStarGroups = 3;
inline constexpr float kStarSpawnWidth = 6.5f;
inline constexpr float kStarSpeed = 0.012f;       // world units per fixed step before the depth factor
inline constexpr float kStarTorque = 2.5f;        // degrees per fixed step at most
inline constexpr float kStarSizeMultiplier = 2.4f;
inline constexpr float kStarMinSize = 0.12f;
inline constexpr float kStarMaxSize = 0.55f;
// The fade area behind the title, where stars turn back and gather.
inline constexpr platform::Vector2 kFadeAreaPosition{0, 3.6f};
inline constexpr platform::Vector2 kFadeAreaSize{12, 1.4f};
// The easter egg's picture, shown for particular songs.
inline constexpr platform::Vector2 kJelvoPosition{0, -3.2f};
inline constexpr float kJelvoSize = 1.6f;
inline constexpr int kJelvoOrder = -4;  // the easter layer, behind everything

// Calm visuals: a fraction of the motion, no colour flashes, a dark veil
// over the background (the widgets stay as bright as ever).
inline constexpr float kCalmSpeed = 0.35f;
inline constexpr float kCalmSize = 0.6f;
inline constexpr float kCalmHeight = 0.45f;
inline constexpr platform::Color kCalmVeil{0.035f, 0.04f, 0.085f, 0.55f};
inline constexpr int kVeilOrder = 0;  // over the bars and the far stars, under the widgets

}  // namespace beatclimb::mainmenu
