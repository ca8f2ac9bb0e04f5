#include "scenes/game/GameScene.h"

#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "player/PlayerController.h"
#include "run/AdManager.h"
#include "run/Fader.h"
#include "run/LevelMenuHandler.h"
#include "scenes/common/SceneServices.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/GameUiData.h"
#include "scenes/game/GameWorldData.h"
#include "world/LevelBuilder.h"

namespace beatclimb::game {

void buildGameScene(platform::Scene& scene, const GameSceneOptions& options) {
  configurePhysics();
  platform::Random::initState(kRunSeed);
  const Motion& motion = options.calmVisuals ? kCalmMotion : kFullMotion;

  std::vector<Pool> pools = buildPieceTemplates(scene, motion);
  platform::GameObject& levelParent = scene.createObject("Level");

  PlayerController& player = buildPlayer(scene, motion);
  platform::GameObject& destructer = buildDestructer(scene, player, motion);
  buildCamera(scene, player);
  buildHeightMarks(scene);

  // Before the run controller: behaviours start in the order they were made,
  // and the builder's start plays the music, which a first game's tutorial
  // then pauses.
  auto& builder = scene.createObject(kLevelBuilderName).addComponent<LevelBuilder>();
  builder.levelOffset = kLevelOffset;
  builder.wallOffset = kWallOffset;
  builder.player = player;
  builder.levelParent = levelParent;
  builder.pools = std::move(pools);

  Fader& fader = services::addScreenFader(scene, true);
  services::addPopupMessenger(scene);
  builder.menu = buildLevelCanvas(scene, player, destructer, fader, motion);

  // The bridge outlives the scene once made; a later game scene's copy
  // destroys itself.
  AdManager::storeID = ui::kAdStoreId;
  scene.createObject("AdManager").addComponent<AdManager>();
}

}  // namespace beatclimb::game
