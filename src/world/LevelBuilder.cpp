/*
 * Turns the prepared level into placed pieces, one sub-level at a time. Start-up fills the pools
 * and launches the first build; each fixed step then advances the music clock before asking
 * whether another build is due. A build is a routine that spreads its obstacles, pads and gems
 * over frames, with canBuild false meanwhile to hold off the next. Height, side, last pad and a
 * copy of the sub-level carry over, so the next build continues where this one stopped.
 */
#include "world/LevelBuilder.h"

#include <algorithm>

#include "levelgen/Level.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "player/PlayerController.h"
#include "run/LevelMenuHandler.h"

namespace beatclimb {

void LevelBuilder::awake() {
  platform::GameObject* musicPlayer = platform::GameObject::find("MusicPlayer");
  if (musicPlayer) level = musicPlayer->getComponent<Level>();
  if (!level) {
    // The game scene was opened without a prepared song: nothing to build.
    platform::Log::write(std::string("world: level builder: ") +
                         (musicPlayer ? "no Level on the music player" : "no MusicPlayer object") +
                         "; back to the main menu");
    scenes().loadScene(0);
  }
}

void LevelBuilder::start() {
  if (!level) return;
  // The pools come first: the placements below draw from them, and an empty pool places nothing.
  createObjectPool();
  buildLevelStart();
  if (platform::AudioSource* src = References::src) {
    src->setVolume(References::inGameVolume);
    src->play();
  }
}

void LevelBuilder::buildLevelStart() {
  if (!level) return;
  const auto scale = static_cast<float>(level->levelSize * 3);
  // The centre sits at half the scale: levelSize 100 gives scale 300 and centre 150, so a piece
  // one unit high before scaling spans 0 to 300.
  PlaceWall(false, scale * 0.5f, scale);
  PlaceWall(true, scale * 0.5f, scale);
  startRoutine(buildSubLevel(0, 0, false));
}

void LevelBuilder::fixedUpdate() {
  platform::AudioSource* src = References::src;
  if (!src) return;

  const std::uint64_t frame = time().frameCount();
  if (frame != stepFrame_) {
    stepFrame_ = frame;
    stepInFrame_ = 0;
  }
  // Fixed steps still to come in this frame: with three of them the clock is given 2, then 1, then
  // 0.
  const int stepsAfter = engine().fixedStepsLastFrame() - 1 - stepInFrame_++;
  clock_.fixedStep(*src, time().deltaTime(), frame, stepsAfter);

  if (!shouldBuild()) return;
  const float t = References::currentSongTime;
  const float length = level->clipLength();
  const auto size = static_cast<float>(level->levelSize);
  const float current = level->returnSubLevel(t).density;
  // Before the first build has finished there is no last sub-level: the
  // current one stands in, which gives the plain one-second gap.
  const float last = lastSub ? lastSub->density : current;
  // Level units per second of song over the mean density: size 600 and length 200 give 3,
  // densities 2 and 4 average 3, so the new base lies 1 + 0.5 above the last obstacle.
  const float height = lastObstacleH + (size / length) / ((last + current) * 0.5f) + 0.5f;
  startRoutine(buildSubLevel(t + kBuildAheadTime, height, lastSide));
}

bool LevelBuilder::shouldBuild() const {
  const platform::AudioSource* src = References::src;
  if (!level || !canBuild || !src || !src->isPlaying() || clock_.pastSongEnd()) return false;
  // fixedUpdate divides by the clip length and reads a sub-level; the negated comparison rejects
  // NaN as well as 0.
  if (!(level->clipLength() > 0) || level->subLevels.empty()) return false;
  const PlayerController* p = player.get();
  if (!p || p->isDead) return false;
  if (const LevelMenuHandler* m = menu.get()) {
    if (const platform::GameObject* endScreen = m->endGameMenu.get(); endScreen && endScreen->activeSelf()) return false;
  }
  return p->transform().position().y >= lastObstacleH - kBuildAheadDistance;
}

SubLevel* LevelBuilder::subLevelAt(std::size_t index) const {
  Level* l = level.get();
  if (!l || index >= l->subLevels.size()) return nullptr;
  return &l->subLevels[index];
}

const std::vector<bool>& LevelBuilder::generatorSides(std::size_t subIndex) {
  auto it = generatorSides_.find(subIndex);
  if (it != generatorSides_.end()) return it->second;
  std::vector<bool> sides;
  if (const SubLevel* sub = subLevelAt(subIndex))
    for (const Obstacle& o : sub->loadableObstacles) sides.push_back(o.side);
  return generatorSides_.emplace(subIndex, std::move(sides)).first->second;
}

PadDirection LevelBuilder::padFacing(const LaunchPad& pad, bool padSide) const {
  const PadDirection sideways = padSide ? PadDirection::Left : PadDirection::Right;
  if (pad.isOnObstacle) return sideways;
  if (pad.xOffset > 1) {
    // A reference outside the level (a damaged cache) counts as not below the pad.
    const SubLevel* ref = pad.subLevel_id >= 0 ? subLevelAt(static_cast<std::size_t>(pad.subLevel_id)) : nullptr;
    const bool known = ref && pad.obstacle_id >= 0 &&
                       static_cast<std::size_t>(pad.obstacle_id) < ref->loadableObstacles.size();
    const bool above = known && pad.y > ref->loadableObstacles[static_cast<std::size_t>(pad.obstacle_id)].y;
    return above ? PadDirection::Up : sideways;
  }
  // Offsets above 1 have already returned, so != 1 means below 1 here.
  return pad.xOffset != 1 ? PadDirection::Down : sideways;
}

platform::Routine LevelBuilder::buildSubLevel(float currentTime, float height, bool SIDE) {
  canBuild = false;
  // This exit and those inside the loops leave canBuild false, so no further build starts.
  if (!level || level->subLevels.empty()) co_return;
  // Held by index: the level can be removed (a retry) while the build waits
  // for its next frame, and every step looks it up again.
  const auto subIndex = static_cast<std::size_t>(&level->returnSubLevel(currentTime) - level->subLevels.data());
  const std::vector<bool> chosen = generatorSides(subIndex);
  bool side = SIDE;
  bool padSide = false;

  for (std::size_t i = 0;; ++i) {
    SubLevel* sub = subLevelAt(subIndex);
    if (!sub) co_return;
    if (i >= sub->loadableObstacles.size()) break;
    Obstacle& obstacle = sub->loadableObstacles[i];
    if (!obstacle.build) continue;
    // The pads were laid out against the generator's sides; when this build
    // puts the obstacles on the other walls the pads follow them. The
    // generator's side, not the one a previous build of this second wrote.
    const bool generated = i < chosen.size() ? chosen[i] : obstacle.side;
    // Keeps pad and obstacle on the same or opposite walls, as generated: obstacle left (false),
    // first pad right (true), now built right (true) gives false ^ true ^ true = false, so the pad
    // goes left. The last obstacle placed decides; with none, the pads start on the left.
    if (!sub->loadablePads.empty()) padSide = generated ^ sub->loadablePads.front().side ^ side;
    PlaceObstacle(obstacle.size, side, height + obstacle.y, obstacle.deadly);
    obstacle.side = side;
    lastObstacleH = obstacle.y + height;
    co_await platform::nextFrame();
    side = !side;
  }
  // Already flipped past the last placed obstacle, so the next build goes on alternating; if none
  // was placed, SIDE is handed on.
  lastSide = side;
  side = SIDE;

  for (std::size_t i = 0;; ++i) {
    SubLevel* sub = subLevelAt(subIndex);
    if (!sub) co_return;
    if (i >= sub->loadablePads.size()) break;
    const LaunchPad pad = sub->loadablePads[i];
    // Only a change of side between neighbours matters, so the generated pattern survives when the
    // chain starts mirrored.
    if (i >= 1 && pad.side != sub->loadablePads[i - 1].side) padSide = !padSide;
    // The pad placed before goes in as targeter and is aimed at this one when their ids are
    // consecutive, so pads must be placed in chain order.
    lastPlacedLaunchPad = PlaceLaunchPad(pad.xOffset, pad.y + height, padSide, padFacing(pad, padSide), pad.id,
                                         lastPlacedLaunchPad, pad.jumpTime);
    co_await platform::nextFrame();
  }

  for (std::size_t i = 0;; ++i) {
    SubLevel* sub = subLevelAt(subIndex);
    if (!sub) co_return;
    if (i >= sub->loadableScores.size()) break;
    placeGem(sub->loadableScores[i], side, height);
    co_await platform::nextFrame();
    side = !side;
  }

  // Stored before canBuild lets the next build start, since its gap is worked out from this
  // density.
  if (SubLevel* sub = subLevelAt(subIndex)) lastSub = *sub;
  canBuild = true;
}

}  // namespace beatclimb
