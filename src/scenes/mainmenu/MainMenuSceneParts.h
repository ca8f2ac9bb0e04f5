#pragma once

#include <string>

#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "scenes/common/UiKit.h"
#include "scenes/mainmenu/SettingsEffects.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

// The parts the main menu scene is assembled from, one file each;
// MainMenuScene.cpp wires them together.
namespace beatclimb {

class AudioCalibration;
class ExchangeMenu;
class MenuHandler;
class SettingsMenu;

namespace mainmenu {

// A click that reaches target's action while target lives.
template <class T, class F>
void onClick(platform::Button& button, platform::Handle<T> target, F action) {
  button.onClick().add([target, action] {
    if (T* t = target.get()) action(*t);
  });
}

uikit::ButtonStyle buttonStyle(platform::Color face, platform::Color label, int fontSize = 0);
// A page of the frame: 1080 x 1920 at its place among the pages.
platform::GameObject& addPage(platform::GameObject& pages, std::string name, int index);
// A line of text on a pill as wide as the text (kLineBacking), which keeps
// it readable where the bars rise behind it. Returns the text.
platform::Text& addBackedLine(platform::GameObject& parent, const std::string& name, const char* text,
                              const uikit::TextStyle& style, platform::Vector2 position);
// The title of a page and its way back to the main page.
void addHeader(platform::GameObject& page, const char* title, MenuHandler& menu);
// A row of the gem and note balances (and the energy, when asked), added to
// the menu's balance displays.
void addBalanceRow(platform::GameObject& parent, const std::string& name, platform::Vector2 position,
                   MenuHandler& menu, bool energy, platform::Handle<ExchangeMenu> exchange);

// The world behind the widgets: the rows of bars, the star field, the fade
// area, the easter-egg picture and the calm veil.
void buildBackground(platform::Scene& scene, CalmTargets& calm, MenuHandler& menu);

void buildMainPage(platform::GameObject& page, MenuHandler& menu, platform::Handle<SettingsMenu> settings,
                   platform::Handle<ExchangeMenu> exchange);
void buildSongListPage(platform::GameObject& page, platform::Scene& scene, MenuHandler& menu);
// followers: an object that stays active, for the behaviours that keep the
// theme cards' preview bars on their cards, within the frame.
void buildShopPage(platform::GameObject& page, platform::Scene& scene, MenuHandler& menu,
                   platform::GameObject& followers, platform::GameObject& frame,
                   platform::Handle<ExchangeMenu> exchange);

// The popups over the pages, each hidden until opened; a popup built later
// lies over the ones before it.
ExchangeMenu& buildExchangePanel(platform::GameObject& frame);
SettingsMenu& buildSettingsPanel(platform::GameObject& frame);
// The calibration opens from the settings page and lies over it: built
// after it, it binds that page's button that opens it.
AudioCalibration& buildCalibrationPanel(platform::GameObject& frame, MenuHandler& menu, SettingsMenu& settings);

}  // namespace mainmenu
}  // namespace beatclimb
