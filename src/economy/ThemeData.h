#pragma once

#include <string>

#include "economy/ShopItem.h"
#include "platform/render/Color.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Text.h"

namespace beatclimb {

class VisualizerGroup;

// A colour theme in the shop. Selecting it recolours, at once, the menu's
// theme-following bars, its star field, the easter-egg picture and the
// menu's colour pulse, and stores the theme's four colours in the profile
// for every later scene. Its two preview rows of bars show the theme's main
// and fade colours.
class ThemeData : public ShopItem {
 public:
  // Scene data.
  std::string themeName;
  bool defaultTheme = false;
  platform::Color color1 = platform::Color::white();
  platform::Color color2 = platform::Color::white();
  platform::Color color1_fade = platform::Color::white();
  platform::Color color2_fade = platform::Color::white();
  platform::Handle<platform::Text> themeNameText;  // may be absent
  platform::Handle<VisualizerGroup> VGroup1;       // preview of color1 and color2
  platform::Handle<VisualizerGroup> VGroup2;       // preview of the fade colours

  // Selects the theme: stored in the profile (colours, selection) and shown.
  void switchThemeColor();
  // The showing alone: the published colours, the theme-following bars, the
  // star field and the easter-egg picture, whichever of them are there. The
  // first start uses it after writing the whole profile in one go.
  void applyThemeColor() const;

  bool isDefault() const override { return defaultTheme; }
  int selection() const override;
  void select() override { switchThemeColor(); }
  ShopItemKind kind() const override { return ShopItemKind::Theme; }

 protected:
  void prepare() override;
};

}  // namespace beatclimb
