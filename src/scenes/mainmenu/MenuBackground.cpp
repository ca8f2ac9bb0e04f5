// The world behind the menu's widgets: bars along the bottom and the top,
// the star field, the area behind the title where stars gather, the easter
// egg's picture and the veil of calm visuals.
#include "menu/MenuHandler.h"
#include "pipeline/References.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "scenes/mainmenu/MainMenuSceneData.h"
#include "scenes/mainmenu/MainMenuSceneParts.h"
#include "scenes/mainmenu/ScreenWideRow.h"
#include "visuals/StarsVisualizer.h"
#include "visuals/VisualizerGroup.h"

namespace beatclimb::mainmenu {
namespace {

using platform::GameObject;
using platform::Sprite;
using platform::SpriteShape;

VisualizerGroup& barRow(platform::Scene& scene, GameObject& bar, const char* name, float y, bool main) {
  GameObject& o = scene.createObject(name);
  o.transform().setPosition({0, y, 0});
  auto& group = o.addComponent<VisualizerGroup>();
  group.visualizerBlock = bar;
  group.length = kBarsLength;
  group.space = kBarsSpace;
  group.HeightMultiplier = kBarsHeightMultiplier;
  group.maxHeight = y > 0 ? kTopBarsMaxHeight : kBarsMaxHeight;
  group.minHeight = kBarsMinHeight;
  group.ReverseVertical = y > 0;    // the top row hangs down
  group.ReverseHorizontal = y > 0;  // and mirrors the bottom one: bass in opposite corners
  group.useThemeColor = true;
  group.main = main;
  group.ColorFade = main;
  group.MenuLayer = true;
  group.menuLayerSorting = kBarsOrder;
  o.addComponent<ScreenWideRow>().row = group;
  return group;
}

}  // namespace

void buildBackground(platform::Scene& scene, CalmTargets& calm, MenuHandler& menu) {
  GameObject& bar = scene.createTemplate("Bar");
  bar.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::RoundedBox));
  calm.bars.emplace_back(barRow(scene, bar, "BottomBars", -kBarsY, true));
  calm.bars.emplace_back(barRow(scene, bar, "TopBars", kBarsY, false));

  GameObject& star = scene.createTemplate("Star");
  star.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Star));
  auto& stars = scene.createObject("Stars").addComponent<StarsVisualizer>();
  stars.amountOfStarGroups = kStarGroups;
  stars.spawnWidth = kStarSpawnWidth;
  stars.sizeMultiplier = kStarSizeMultiplier;
  stars.minSize = kStarMinSize;
  stars.maxSize = kStarMaxSize;
  stars.MovementSpeed = kStarSpeed;
  stars.torqueSpeed = kStarTorque;
  stars.ReverseOnCollision = true;
  stars.usesThemeColor = true;
  stars.ColorFade = true;  // the colours the main row publishes
  stars.menuLayer = true;
  stars.starTemplate = star;
  calm.stars = stars;

  // Stars drifting up into it turn back while inside and gather at its lower
  // edge, under the title.
  GameObject& fade = scene.createObject("FadeArea");
  fade.setTag(kFadeAreaTag);
  fade.transform().setPosition({kFadeAreaPosition.x, kFadeAreaPosition.y, 0});
  fade.addComponent<platform::BoxCollider2D>(kFadeAreaSize).setTrigger(true);

  GameObject& egg = scene.createObject("Jelvo");
  egg.transform().setPosition({kJelvoPosition.x, kJelvoPosition.y, 0});
  egg.transform().setLocalScale({kJelvoSize, kJelvoSize, 1});
  auto& picture = egg.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::CharacterBlob));
  picture.setSortingOrder(kJelvoOrder);
  egg.setActive(false);
  menu.Jelvo = egg;

  GameObject& veil = scene.createObject("CalmVeil");
  veil.transform().setLocalScale({40, 12, 1});  // wider than any window, as high as the view and more
  auto& shade = veil.addComponent<platform::SpriteRenderer>(Sprite::shape(SpriteShape::Box), kCalmVeil);
  shade.setSortingOrder(kVeilOrder);
  veil.setActive(false);
  calm.veil = veil;
}

}  // namespace beatclimb::mainmenu
