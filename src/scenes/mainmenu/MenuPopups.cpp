// The popups over the menu's pages: the currency exchange, the settings and
// the audio calibration. Each is a full-frame shade (it catches the pointers
// meant for the page behind it) holding a panel, hidden until opened.
#include <string>
#include <string_view>

#include "economy/ExchangeMenu.h"
#include "menu/AudioCalibration.h"
#include "menu/MenuHandler.h"
#include "menu/SettingsMenu.h"
#include "platform/runtime/GameObject.h"
#include "platform/sound/AudioSourceComponent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "scenes/mainmenu/MainMenuSceneParts.h"

namespace beatclimb::mainmenu {
namespace {

using platform::GameObject;
using platform::Handle;

constexpr const char* kCalibrateButton = "Calibrate";  // on the settings page

// Depth-first search below the object, which is not itself tested. A child is compared before its
// own descendants, and the first match wins, so a name used twice finds the earlier branch. Null
// when nothing matches.
GameObject* descendantNamed(GameObject& object, std::string_view name) {
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.child(i);
    if (child.name() == name) return &child;
    if (GameObject* found = descendantNamed(child, name)) return found;
  }
  return nullptr;
}

// The shade and the panel on it; returns the panel. The shade is the
// popup's object (the one opened and closed).
GameObject& popup(GameObject& owner, const std::string& name, platform::Vector2 size, const char* title) {
  platform::UiImage& shade = uikit::addFullScreenPanel(owner, name, kShade);
  GameObject& s = shade.gameObject();
  platform::UiImage& panel = uikit::addPanel(s, "Panel", kPanel, {.size = size}, 48);
  GameObject& p = panel.gameObject();
  uikit::addText(p, "Title", title, {.fontSize = 72, .color = kText},
                 {.position = {0, size.y / 2 - 90}, .size = {size.x - 80, 110}});
  // Hidden at once, though the returned panel can still be filled by the caller. Opening the popup
  // means activating the shade, not the panel.
  s.setActive(false);
  return p;
}

// The object's name is made from the text, so two rows with the same text on one panel would share
// a name. Left-aligned and shifted left, which leaves the right side of the row to the controls.
platform::Text& rowLabel(GameObject& panel, const char* text, float y) {
  return uikit::addText(panel, std::string(text) + " label", text,
                        {.fontSize = 46, .color = kText, .alignment = platform::TextAlignment::MiddleLeft},
                        {.position = {-170, y}, .size = {460, 90}});
}

// The popups' plain button: the common face and a fixed font size, with only the name, label and
// place left to choose.
platform::Button& smallButton(GameObject& panel, const std::string& name, const char* label, platform::Vector2 at,
                              platform::Vector2 size) {
  return uikit::addButton(panel, name, label, buttonStyle(kButton, kText, 48), {.position = at, .size = size});
}

}  // namespace

// Builds the exchange popup under an owner that stays active while the shade below it is hidden,
// so the behaviour sits on an object that is not switched off with its own panel.
ExchangeMenu& buildExchangePanel(GameObject& frame) {
  GameObject& owner = frame.createChild("Exchange");
  uikit::fill(owner);
  // The panel must be the behaviour's first child: create it before the behaviour wakes.
  GameObject& panel = popup(owner, "ExchangePanel", kExchangeSize, kExchangeTitle);
  auto& exchange = owner.addComponent<ExchangeMenu>();
  // The clicks below share this handle, so the behaviour has to be added before any of the buttons
  // is bound.
  const Handle<ExchangeMenu> self(exchange);
  uikit::addText(panel, "Rate", kExchangeRate, {.fontSize = 44, .color = kGold},
                 {.position = {0, 200}, .size = {800, 70}});
  float y = 80;
  // One button per offer, from the top down: the first at y 80, the next at -70, then -220. The
  // close button stands at -300, so a longer list of offers needs a new layout.
  for (const int notes : kExchangeNotes) {
    // Only a single note drops the plural. The gems are worked out from ExchangeMenu's own rate,
    // so the label follows a change of kGemsPerNote.
    const std::string label = std::to_string(notes) + (notes == 1 ? " note" : " notes") + " for " +
                              std::to_string(notes * ExchangeMenu::kGemsPerNote) + " gems";
    platform::Button& b = uikit::addButton(panel, "Convert " + std::to_string(notes), label,
                                           buttonStyle(kGold, kDarkText, 44),
                                           {.position = {0, y}, .size = kExchangeButtonSize2});
    // The count is captured by value, because the loop variable is gone by the time the button is
    // clicked.
    onClick(b, self, [notes](ExchangeMenu& e) { e.ConvertToGems(notes); });
    y -= 150;
  }
  platform::Button& close = smallButton(panel, "Close", "Close", {0, -300}, {360, 110});
  onClick(close, self, [](ExchangeMenu& e) { e.CloseMenu(); });
  return exchange;
}

// Builds the settings popup row by row: y starts at the first row and drops by one spacing before
// each next, so a row can be inserted without moving the others by hand. Texts that show a value
// start empty, and the behaviour gets references to them.
SettingsMenu& buildSettingsPanel(GameObject& frame) {
  GameObject& owner = frame.createChild("Settings");
  uikit::fill(owner);
  GameObject& panel = popup(owner, "SettingsPanel", kSettingsSize, kSettingsTitle);
  auto& settings = owner.addComponent<SettingsMenu>();
  // The owner's first child is the shade that popup made, the object to open and close. Anything
  // created under the owner before the popup would take its place here.
  settings.panel = owner.child(0);
  const Handle<SettingsMenu> self(settings);
  const float right = kSettingsControlsX;

  float y = kSettingsFirstRow;
  rowLabel(panel, "Music volume", y);
  platform::Button& down = smallButton(panel, "VolumeDown", "-", {right - kStepButtonSpread, y}, kStepButtonSize);
  // The step buttons pass a direction, -1 or 1, and leave the size of a step to the behaviour.
  onClick(down, self, [](SettingsMenu& s) { s.changeVolume(-1); });
  // The bar and its text share the space between the step buttons: the bar is 140 narrower than
  // its nominal size and raised by 20, with the text 25 below the row's middle.
  settings.volumeBar = uikit::addBar(panel, "VolumeBar", kBarBack, kChosenRow,
                                     {.position = {right, y + 20}, .size = {kVolumeBarSize.x - 140, kVolumeBarSize.y}});
  settings.volumeText = uikit::addText(panel, "VolumeText", "", {.fontSize = 36, .color = kDimText},
                                       {.position = {right, y - 25}, .size = {200, 50}});
  platform::Button& up = smallButton(panel, "VolumeUp", "+", {right + kStepButtonSpread, y}, kStepButtonSize);
  onClick(up, self, [](SettingsMenu& s) { s.changeVolume(1); });

  y -= kSettingsRowSpacing;
  rowLabel(panel, "Full screen", y);
  platform::Button& full = smallButton(panel, "FullScreen", "", {right, y}, kToggleButtonSize);
  // A button's label is its first child; this is how the toggle's text is reached, as addButton
  // returns only the button. The same holds for the calm toggle.
  settings.fullScreenText = full.gameObject().child(0).getComponent<platform::Text>();
  onClick(full, self, [](SettingsMenu& s) { s.toggleFullScreen(); });

  y -= kSettingsRowSpacing;
  rowLabel(panel, "Calm visuals", y);
  platform::Button& calm = smallButton(panel, "CalmVisuals", "", {right, y}, kToggleButtonSize);
  settings.calmText = calm.gameObject().child(0).getComponent<platform::Text>();
  onClick(calm, self, [](SettingsMenu& s) { s.toggleCalm(); });

  y -= kSettingsRowSpacing;
  rowLabel(panel, "Audio offset", y);
  platform::Button& earlier = smallButton(panel, "OffsetDown", "-", {right - kStepButtonSpread, y}, kStepButtonSize);
  onClick(earlier, self, [](SettingsMenu& s) { s.changeOffset(-1); });
  settings.offsetText = uikit::addText(panel, "OffsetText", "", {.fontSize = 44, .color = kText},
                                       {.position = {right, y}, .size = {240, 90}});
  platform::Button& later = smallButton(panel, "OffsetUp", "+", {right + kStepButtonSpread, y}, kStepButtonSize);
  onClick(later, self, [](SettingsMenu& s) { s.changeOffset(1); });

  y -= kSettingsRowSpacing;
  // Bound to the calibration when that is built.
  uikit::addButton(panel, kCalibrateButton, "Measure the offset", buttonStyle(kChosenRow, kDarkText, 46),
                   {.position = {0, y}, .size = {620, 120}});

  // Measured from the panel's lower edge, 100 units up: a panel 1400 high would put the button at
  // -600. A change of the panel's height moves it along, but not the rows above.
  platform::Button& close = smallButton(panel, "Close", "Close", {0, -kSettingsSize.y / 2 + 100}, {360, 110});
  onClick(close, self, [](SettingsMenu& s) { s.Close(); });
  return settings;
}

// Builds the calibration popup and ties it to the settings. The settings panel must already be
// built, since its button for measuring is looked up here and bound to Begin.
AudioCalibration& buildCalibrationPanel(GameObject& frame, MenuHandler& menu, SettingsMenu& settings) {
  GameObject& owner = frame.createChild("Calibration");
  uikit::fill(owner);
  GameObject& panel = popup(owner, "CalibrationPanel", kCalibrationSize, kCalibrationTitle);
  auto& calibration = owner.addComponent<AudioCalibration>();
  // The clicks get an audio source of their own on the owner, beside the behaviour that holds a
  // pointer to it, apart from the popup's shade.
  auto& clicks = owner.addComponent<platform::AudioSourceComponent>();
  calibration.clicks = &clicks;
  calibration.menu = menu;
  calibration.panel = owner.child(0);
  const Handle<AudioCalibration> self(calibration);
  platform::Text& status = uikit::addText(panel, "Status", "", {.fontSize = 42, .color = kText},
                                          {.position = {0, 200}, .size = {820, 160}});
  // Status messages may be longer than one line of the 820 wide field.
  status.setWrap(true);
  calibration.statusText = status;
  // A pad to tap on; any click, touch or Space counts, wherever it lands.
  platform::UiImage& pad = uikit::addPanel(panel, "TapPad", kButton, {.position = {0, -60}, .size = kTapPadSize}, 60,
                                           false);
  uikit::addText(pad.gameObject(), "Label", kTapLabel, {.fontSize = 96, .color = kText}, {.size = kTapPadSize});
  // The two buttons stand side by side, 200 to either side of the middle; at 340 wide they leave a
  // gap of 60.
  platform::Button& again = smallButton(panel, "Again", "Again", {-200, -kCalibrationSize.y / 2 + 100}, {340, 110});
  onClick(again, self, [](AudioCalibration& c) { c.Begin(); });
  platform::Button& close = smallButton(panel, "Close", "Close", {200, -kCalibrationSize.y / 2 + 100}, {340, 110});
  onClick(close, self, [](AudioCalibration& c) { c.Cancel(); });

  // The link runs from the calibration to the settings; on the settings side only the button's
  // click knows of the calibration.
  calibration.settings = settings;
  GameObject* page = settings.panel.get();
  // Found by name, with the constant that named it, so both places stay in step. The search starts
  // at the settings' shade and goes down through the panel to the button.
  GameObject* measure = page ? descendantNamed(*page, kCalibrateButton) : nullptr;
  // A missing page, object or button component leaves the measuring button unbound, while the
  // popup itself is still built and returned. The click and "Again" both start through Begin.
  if (auto* button = measure ? measure->getComponent<platform::Button>() : nullptr) {
    onClick(*button, self, [](AudioCalibration& c) { c.Begin(); });
  }
  return calibration;
}

}  // namespace beatclimb::mainmenu
