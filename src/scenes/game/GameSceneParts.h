#pragma once

#include <vector>

#include "scenes/game/GameWorldData.h"
#include "world/Pool.h"

namespace platform {
class GameObject;
struct ParticleSettings;
class Scene;
}  // namespace platform

// The parts the game scene is assembled from, one file each; GameScene.cpp
// wires them together.
namespace beatclimb {

class Fader;
class LevelMenuHandler;
class PlayerController;

namespace game {

// The layer matrix, gravity and query settings of the game's physics.
void configurePhysics();

// The templates of the nine pools, in the builder's order, with their sizes.
std::vector<Pool> buildPieceTemplates(platform::Scene& scene, const Motion& motion = kFullMotion);

// The character with its contact handler, style, trail and particles, its
// crosshair and the dust it raises on the walls.
PlayerController& buildPlayer(platform::Scene& scene, const Motion& motion = kFullMotion);
// The hazard below the character, named "Destructer".
platform::GameObject& buildDestructer(platform::Scene& scene, PlayerController& player,
                                      const Motion& motion = kFullMotion);
// The faint lines that mark the height on the ground behind the course.
void buildHeightMarks(platform::Scene& scene);
// The camera that follows the character.
void buildCamera(platform::Scene& scene, PlayerController& player);

// "LevelCanvas" with the run controller and every screen of the run.
LevelMenuHandler& buildLevelCanvas(platform::Scene& scene, PlayerController& player,
                                   platform::GameObject& destructer, Fader& fader, const Motion& motion = kFullMotion);
// Particles as the motion has them: fewer and slower with calm visuals.
void calmParticles(platform::ParticleSettings& settings, const Motion& motion);

}  // namespace game
}  // namespace beatclimb
