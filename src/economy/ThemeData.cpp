#include "economy/ThemeData.h"

#include "pipeline/References.h"
#include "platform/render/SpriteRenderer.h"
#include "storage/FileHandler.h"
#include "visuals/StarsVisualizer.h"
#include "visuals/VisualizerGroup.h"

namespace beatclimb {
namespace {

// A preview row takes its two colours before its bars exist (its first
// start colours them) and recolours the bars it has.
void preview(VisualizerGroup* group, platform::Color a, platform::Color b) {
  if (!group) return;
  group->color1 = a;
  group->color2 = b;
  group->SwitchColor(a, b);
}

}  // namespace

int ThemeData::selection() const { return References::themeSelected; }

void ThemeData::prepare() {
  if (platform::Text* label = themeNameText.get()) label->setText(themeName);
  preview(VGroup1.get(), color1, color2);
  preview(VGroup2.get(), color1_fade, color2_fade);
}

void ThemeData::switchThemeColor() {
  References::themeSelected = id;
  FileHandler::saveCurrentTheme(color1, color2, color1_fade, color2_fade);
  FileHandler::saveThemeData(id, alreadyBought);
  applyThemeColor();
}

void ThemeData::applyThemeColor() const {
  References::visColor_1 = color1;
  References::visColor_2 = color2;
  // Groups, the star field and the picture die with their scenes while the
  // references to them stay: the dead ones are passed over.
  for (const auto& group : References::visualizers) {
    if (VisualizerGroup* live = group.get()) live->SwitchColor(color1, color2);
  }
  if (StarsVisualizer* stars = References::starsVisualiser.get()) stars->switchColor(color1, color2);
  if (platform::SpriteRenderer* egg = References::Jelvo.get()) egg->setColor(color1);
}

}  // namespace beatclimb
