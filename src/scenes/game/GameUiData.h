#pragma once

#include "platform/render/Color.h"
#include "platform/runtime/Vector2.h"

// The screens of the game scene on "LevelCanvas": the run's display, the
// pause panel, the tutorial, the revive menu and the end screen. Canvas
// units of the 1080 x 1920 reference screen (half that in pixels in the
// 540 x 960 window); positions from the anchor named beside them.
namespace beatclimb::game::ui {

inline constexpr const char* kLevelCanvasName = "LevelCanvas";

// Palette: light text on the dark course, the theme's cyan for what the
// player does, gold for gems, a warm red for what ends a run.
inline constexpr platform::Color kText{0.93f, 0.95f, 1.00f, 1};
inline constexpr platform::Color kDimText{0.60f, 0.64f, 0.78f, 1};
inline constexpr platform::Color kDarkText{0.05f, 0.06f, 0.12f, 1};
inline constexpr platform::Color kAccent{0.30f, 0.90f, 1.00f, 1};
inline constexpr platform::Color kGold{1.00f, 0.82f, 0.25f, 1};
inline constexpr platform::Color kWarm{1.00f, 0.42f, 0.45f, 1};
inline constexpr platform::Color kPanel{0.09f, 0.10f, 0.18f, 1};  // opaque: the tutorial lies over the pause panel
inline constexpr platform::Color kButton{0.22f, 0.25f, 0.40f, 1};
inline constexpr platform::Color kShade{0, 0, 0, 0.6f};  // behind the pause panel and the menus
inline constexpr platform::Color kClear{0, 0, 0, 0};
inline constexpr platform::Color kBarBack{0.16f, 0.17f, 0.26f, 1};
inline constexpr float kButtonRadius = 36;
inline constexpr int kButtonFontSize = 52;

// --- The run's display (levelMenu) ---------------------------------------------
inline constexpr platform::Vector2 kProgressPosition{0, -34};  // top centre: a thin line along the top
inline constexpr platform::Vector2 kProgressSize{1000, 14};
inline constexpr platform::Vector2 kSongTitlePosition{0, -96};
inline constexpr platform::Vector2 kSongTitleSize{700, 70};
inline constexpr int kSongTitleFontSize = 38;
inline constexpr platform::Vector2 kDistancePosition{56, -120};  // top left, left-aligned
inline constexpr platform::Vector2 kDistanceSize{420, 130};
inline constexpr int kDistanceFontSize = 110;  // the number that matters most
inline constexpr platform::Vector2 kDistanceCaptionPosition{60, -250};
inline constexpr const char* kDistanceCaption = "height";
inline constexpr int kCaptionFontSize = 36;
inline constexpr platform::Vector2 kGemsPosition{-120, -250};  // top right, right-aligned, left of the icon
inline constexpr platform::Vector2 kGemsSize{300, 90};
inline constexpr int kGemsFontSize = 68;
inline constexpr platform::Vector2 kGemIconPosition{-64, -250};
inline constexpr float kGemIconSize = 54;
inline constexpr platform::Vector2 kPauseButtonPosition{-86, -110};  // top right corner
inline constexpr platform::Vector2 kPauseButtonSize{112, 112};
inline constexpr const char* kPauseLabel = "II";

// --- Pause panel ------------------------------------------------------------
inline constexpr const char* kPausedTitle = "Paused";
inline constexpr platform::Vector2 kPanelSize{880, 980};
inline constexpr platform::Vector2 kPanelTitlePosition{0, 360};  // from the panel's centre
inline constexpr int kPanelTitleFontSize = 88;
inline constexpr platform::Vector2 kWideButtonSize{640, 140};
inline constexpr platform::Vector2 kFirstButtonPosition{0, 120};
inline constexpr float kButtonSpacing = 180;  // centre to centre, downwards
inline constexpr const char* kResumeLabel = "Resume";
inline constexpr const char* kRetryLabel = "Retry";
inline constexpr const char* kMenuLabel = "Menu";

// --- Tutorial -----------------------------------------------------------------
inline constexpr const char* kTutorialTitle = "How to climb";
inline constexpr const char* kTutorialText =
    "Hold the mouse button to aim.\n"
    "Let go to jump towards the crosshair.\n\n"
    "Slide up the walls on the beat,\n"
    "get round the ledges, keep clear\n"
    "of the red blocks and stay ahead\n"
    "of the glow rising from below.";
inline constexpr platform::Vector2 kTutorialTextPosition{0, 40};
inline constexpr platform::Vector2 kTutorialTextSize{800, 560};
inline constexpr int kTutorialFontSize = 46;
inline constexpr platform::Vector2 kTutorialButtonPosition{0, -380};
inline constexpr const char* kTutorialButtonLabel = "Got it";

// --- Revive menu ------------------------------------------------------------------
inline constexpr const char* kReviveTitle = "Revive?";
inline constexpr platform::Vector2 kReviveCounterPosition{0, 180};
inline constexpr int kReviveCounterFontSize = 220;
inline constexpr platform::Vector2 kReviveNotesPosition{0, -80};
inline constexpr platform::Vector2 kReviveVideoPosition{0, -250};
inline constexpr platform::Vector2 kDeclinePosition{0, -400};
inline constexpr platform::Vector2 kDeclineSize{400, 100};
inline constexpr const char* kReviveNotesLabel = "Revive for 30 notes";
inline constexpr const char* kReviveVideoLabel = "Watch a video";
inline constexpr const char* kDeclineLabel = "No thanks";

// --- End screen -------------------------------------------------------------------
inline constexpr platform::Vector2 kEndPanelSize{940, 1480};
inline constexpr const char* kEndMessage = "Run over";
inline constexpr platform::Vector2 kEndMessagePosition{0, 610};
inline constexpr int kEndMessageFontSize = 64;
inline constexpr platform::Vector2 kEndScorePosition{0, 440};
inline constexpr int kEndScoreFontSize = 180;
inline constexpr const char* kHighscoreText = "New best!";
inline constexpr platform::Vector2 kHighscorePosition{0, 300};
inline constexpr int kHighscoreFontSize = 56;
// The three count-up bars, top to bottom: distance, progress, gems. Each
// bar's children: the fill, its caption, and its number label (the third).
inline constexpr const char* kBarCaptions[3] = {"Height", "Progress", "Gems"};
// The caption and the number share the line above the bar, one at each
// end, so a wide number ("100 %") never leaves the column.
inline constexpr platform::Vector2 kFirstBarPosition{0, 150};
inline constexpr float kBarSpacing = 150;
inline constexpr platform::Vector2 kScoreBarSize{700, 30};
inline constexpr platform::Vector2 kBarLabelSize{320, 60};  // the caption's box and the number's
// From the bar's centre: above its left end, and above its right end.
inline constexpr platform::Vector2 kBarCaptionOffset{-(kScoreBarSize.x - kBarLabelSize.x) / 2, 52};
inline constexpr platform::Vector2 kBarValueOffset{(kScoreBarSize.x - kBarLabelSize.x) / 2, 52};
inline constexpr int kBarTextFontSize = 44;
inline constexpr platform::Vector2 kEndRetryPosition{-190, -390};
inline constexpr platform::Vector2 kEndMenuPosition{190, -390};
inline constexpr platform::Vector2 kEndButtonSize{340, 140};
inline constexpr platform::Vector2 kDoubleGemsPosition{0, -580};
inline constexpr const char* kDoubleGemsLabel = "Double the gems (video)";

// --- Rewarded videos ------------------------------------------------------------
// The game's id at the ad service: a deployment setting, this build's
// offline stand-in accepts any.
inline constexpr const char* kAdStoreId = "beatclimb-desktop";

}  // namespace beatclimb::game::ui
