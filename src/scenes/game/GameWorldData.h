#pragma once

#include <cstdint>

#include "platform/render/Color.h"
#include "platform/runtime/Vector2.h"

// The world of the game scene (scene 2): its layers, the pieces the level is
// built from, the character, the hazard below it and the camera. World
// units; x to the right, y up, the course climbing from y = 0 between two
// walls whose inner faces stand at x = -3.5 and +3.5.
//
// The numbers were tuned by playing with a mouse and by autopilot runs of the
// demo songs: the character keeps up with the course on the beats of a
// steady song, a wall-to-wall jump clears about one obstacle, and the hazard
// below catches a character that hangs under a ledge for two seconds.
namespace beatclimb::game {

// --- Layers -----------------------------------------------------------------
// The aiming ray sees only the surfaces a jump can land on; gems and pads are
// triggers on layers of their own, so the ray passes through them wherever
// they stand, and the caps inside the walls (tag "Empty Wall") never touch
// the character, so sliding past one never changes the surface it reports.
inline constexpr int kSideWallLayer = 8;      // "WallLeft", "WallRight"
inline constexpr int kObstacleLayer = 9;      // obstacle blocks, tag "Wall"
inline constexpr int kPlayerLayer = 10;
inline constexpr int kPadLayer = 11;
inline constexpr int kGemLayer = 12;
inline constexpr int kDestructerLayer = 13;
inline constexpr int kWallCapLayer = 14;      // "Empty Wall": the obstacle's base, inside the wall
inline constexpr int kLeftDeathCubeLayer = 17;   // the builder puts death cubes on these two
inline constexpr int kRightDeathCubeLayer = 18;
inline constexpr std::uint32_t layerBit(int layer) { return std::uint32_t{1} << layer; }
inline constexpr std::uint32_t kJumpMask = layerBit(kSideWallLayer) | layerBit(kObstacleLayer);

// Physics2D's world gravity, units/s^2: the character falls at twice this
// in the air (gravity scale 2), a jump's arc then takes about half a second.
inline constexpr platform::Vector2 kGravity{0, -9.81f};

// Materials. Friction 0 on the character makes every contact it has
// frictionless (the contact takes the geometric mean), which is what the
// slide needs: landing on a wall keeps the vertical speed of the jump and
// the slide adds to it, where the default 0.4 would eat up to 3 units/s of
// it on the landing and keep braking the slide. The walls are frictionless
// too, so that nothing else sliding along them (knocked debris) hangs on
// them. Blocks keep a little, so debris tumbles instead of skating. Nothing
// bounces: a bounce off a wall would throw the character off the slide.
inline constexpr float kCharacterFriction = 0;
inline constexpr float kWallFriction = 0;
inline constexpr float kBlockFriction = 0.2f;
inline constexpr float kBounciness = 0;

// --- Level builder ------------------------------------------------------------
// Pads and gems are placed against the wall lines x = +-4 whatever the
// builder's wall distance, so the pieces line up only at 4.
inline constexpr float kWallOffset = 4;
// Gems are placed without it, so any other value would part every gem from
// its obstacle.
inline constexpr float kLevelOffset = 0;

// Pools. The builder reuses the oldest copy of a pool, so a pool must be
// large enough that the copy it takes is neither on screen nor in its 2 s
// burst after being collected. The densest second a level can have has
// density 3: three obstacles 3.67 units apart, each up to 3 tiles long (an
// "empty" cap, two inner tiles and a tip), any of them deadly instead, a gem
// beside each, its builds about 15 units apart. What can still matter when a
// build starts spans from the bottom of the screen (12 units below the
// character, with the camera's look-ahead) to the top of the build (30 units
// above it, where a build starts, plus the 15 it adds): 57 units, four dense
// builds. A collected gem bursts for 2 s, in which a character climbing at
// twice the course's pace (21 units/s, pads on pads) passes three more. So
// every pool holds seven dense builds' worth, with the per-build count of
// each kind. (A run carried up the densest course at that pace finds six
// just enough, five too few.)
inline constexpr int kLiveBuilds = 7;
inline constexpr int kWallPool = 1;                       // "l_wall", "r_wall": one wall each for the whole run
inline constexpr int kEmptyPool = kLiveBuilds * 3;        // one per harmless obstacle
inline constexpr int kObstaclePool = kLiveBuilds * 3 * 2;  // inner tiles: two per 3-tile obstacle
// Tips alternate walls: of three obstacles in a build at most two share a wall.
inline constexpr int kTipPool = kLiveBuilds * 2;
inline constexpr int kDeathCubePool = kLiveBuilds * 3;    // every obstacle of a build may be deadly
inline constexpr int kGemPool = kLiveBuilds * 3;          // one gem per placed obstacle
// A launch chain puts one pad per fast bass beat; the beat detector finds at
// most one onset every other spectrum frame, about 21 a second, and a chain
// lies within one or two seconds of level. Two seconds of the fastest chain
// plus the pads of the build before it.
inline constexpr int kPadPool = 48;

// --- Walls ----------------------------------------------------------------
// A wall is a 1-unit-wide box the builder stretches to three times the level
// height: the inner face at +-3.5, flush with the obstacles' first tiles.
inline constexpr float kWallWidth = 1;
inline constexpr platform::Color kWallColor{0.13f, 0.15f, 0.24f, 1};
// A thin light line along the inner face marks where the character slides.
inline constexpr float kWallEdgeWidth = 0.08f;
inline constexpr platform::Color kWallEdgeColor{0.30f, 0.90f, 1.00f, 0.45f};

// Faint lines across the course every 10 units of height (the distance
// counter's tens), so that the climb's speed shows on the dark ground.
inline constexpr float kHeightMarkSpacing = 10;
inline constexpr float kHeightMarkThickness = 0.06f;
inline constexpr platform::Color kHeightMarkColor{0.30f, 0.90f, 1.00f, 0.07f};

// --- Obstacles ------------------------------------------------------------------
// Ledges of 1-unit tiles from the wall inwards. Flatter than wide, so that a
// ledge reads as something to get round rather than a wall of its own.
inline constexpr float kTileHeight = 0.7f;
inline constexpr platform::Color kTileColor{0.60f, 0.64f, 0.80f, 1};
inline constexpr platform::Color kTipColor{0.80f, 0.84f, 0.98f, 1};
inline constexpr platform::Color kCapColor{0.20f, 0.23f, 0.36f, 1};  // the base, in the wall

// --- Death cubes ------------------------------------------------------------------
// A cube grows from the wall face into the course with its band: from a
// small bump to two-thirds of the way to the centre on a loud beat, which
// leaves the character 4.7 units to pass (a jump across covers 6.4).
inline constexpr float kDeathCubeMinSize = 0.7f;   // width, world units
inline constexpr float kDeathCubeMaxSize = 2.3f;
// Width per unit of band level. On real music the low bands sit near 0.1 and
// reach 0.3 to 0.5 on a beat, which takes their cubes to the full width; the
// top bands rarely pass 0.05, and still breathe by a third of a unit.
inline constexpr float kDeathCubePeerMultiplier = 7;
inline constexpr platform::Color kDeathCubeWorking{1.00f, 0.22f, 0.32f, 1};
inline constexpr platform::Color kDeathCubeKnocked{0.32f, 0.30f, 0.36f, 1};  // harmless grey
inline constexpr float kDeathCubeCoreScale = 0.55f;  // a highlight inside, of the cube's size
inline constexpr platform::Color kDeathCubeCore{1, 1, 1, 0.22f};  // pale on red and on the knocked grey alike

// --- Launch pads -----------------------------------------------------------------
// A pad on the wall line is half inside the wall; its trigger reaches 0.7
// units out of the face, so a character sliding along the wall touches it.
inline constexpr float kPadTriggerSize = 1.4f;
inline constexpr float kPadSpriteSize = 1;
inline constexpr platform::Color kPadColor{0.55f, 1.00f, 0.35f, 1};  // resting colour
inline constexpr float kPadParticleRate = 14;      // per second
inline constexpr float kPadParticleLifetime = 0.6f;
inline constexpr float kPadParticleSpeed = 0.8f;   // along the arrow
inline constexpr float kPadParticleSize = 0.09f;

// --- Gems ----------------------------------------------------------------------
inline constexpr float kGemSize = 0.55f;
inline constexpr float kGemTriggerSize = 1.2f;  // of the gem's size: forgiving, a gem is a reward
inline constexpr platform::Color kGemColor{1.00f, 0.82f, 0.25f, 1};  // baked into the picture: the gem tints it white
inline constexpr platform::Color kNoteGemColor{0.85f, 0.45f, 1.00f, 1};
inline constexpr int kGemBurstCount = 14;
inline constexpr float kGemBurstSpeed = 3;
inline constexpr float kGemBurstLifetime = 0.5f;
inline constexpr float kGemBurstSize = 0.12f;

// --- Character -----------------------------------------------------------------
// Starts on the right wall: the first obstacle of every level is on the left.
inline constexpr platform::Vector2 kPlayerStart{3.2f, 1.5f};
// The controller scales the character to a fixed 0.6 whenever it neither
// crouches nor flies, so that is its standing size too.
inline constexpr float kBaseScale = 0.6f;
// Upward speed on a wall, units/s: the unit of every beat boost (a bass beat
// adds half of it). With the slide's drag, the beats of a 120 bpm song keep
// the character near 10 units/s, the pace at which the level was laid out.
inline constexpr float kSlidingSpeed = 8;
inline constexpr float kSlidingDrag = 1.4f;  // per second: a slide without beats halves in half a second
inline constexpr float kAirDrag = 0.25f;     // per second: jumps stay arcs, not floats
// Base jump speed, units/s; the music's level adds 1 to 2. Aimed a little
// up at the other wall, a jump crosses in 0.4 s and lands about 4 units
// higher, sliding on at 10 units/s.
inline constexpr float kJumpForce = 17;
// x scale while the finger is down against a wall: squashed against it.
inline constexpr float kCrouchHeight = 0.42f;
inline constexpr float kMass = 1;
inline constexpr float kStartGravityScale = 2;  // the air's; the wall contact at the start sets the slide's 0
inline constexpr float kCharacterColliderSize = 1;  // of the character's scale: the sprite's square

// Character style 0, the default: a square with two eyes that flies
// stretched and sits flush against a wall (its half width at 0.6).
inline constexpr float kStyle0StretchAmount = 1.35f;
inline constexpr float kStyle0SpriteAngle = 0;
inline constexpr float kStyle0TrailWidth = 0.45f;
inline constexpr float kStyle0PlacementOffset = 0.3f;

inline constexpr float kTrailSeconds = 0.35f;
inline constexpr float kTrailMinVertexDistance = 0.08f;

inline constexpr int kDeathBurstCount = 48;
inline constexpr float kDeathBurstSpeed = 7;
inline constexpr float kDeathBurstLifetime = 0.9f;
inline constexpr float kDeathBurstSize = 0.16f;

// Dust sprayed off the wall into the course while sliding.
inline constexpr float kDustRate = 45;  // per second
inline constexpr float kDustLifetime = 0.35f;
inline constexpr float kDustSpeed = 2;
inline constexpr float kDustSize = 0.07f;
inline constexpr float kDustCone = 35;  // degrees either side
inline constexpr platform::Color kDustColor{1, 1, 1, 0.55f};

inline constexpr float kCrosshairSize = 0.4f;
inline constexpr platform::Color kCrosshairColor{1, 1, 1, 0.85f};

// --- Destructer -------------------------------------------------------------------
// It is pulled up to stay within minDistanceFromPlayer below the character
// and kills once the character is more than minDistanceFromPlayer - 5 below
// it: its glowing top edge is drawn at that killing line, so death comes as
// the edge reaches the character. At its lowest the edge is 11 units down,
// just off the screen.
inline constexpr float kDestructerMinDistance = 8;
inline constexpr float kDestructerKillLine = kDestructerMinDistance - 5;  // below the object's y
// Rise per fixed step (50 a second): 6.5 units/s on its own, about 8 in a
// loud chorus; slower than a character sliding on the beats (9 to 11), so
// it catches one that hangs under a ledge for a second and a half.
inline constexpr float kDestructerBaseSpeed = 0.13f;
// Per unit of the overall level, which is about 0.15 in a verse, 0.3 in a
// chorus and 0.5 at the loudest.
inline constexpr float kDestructerPeerMultiplier = 0.1f;
inline constexpr float kDestructerWidth = 12;   // across both walls: it sweeps the whole course
inline constexpr float kDestructerDepth = 24;   // how far below the edge it reaches
inline constexpr platform::Color kDestructerColor{0.45f, 0.04f, 0.10f, 0.82f};
inline constexpr float kDestructerEdgeHeight = 0.18f;
inline constexpr platform::Color kDestructerEdgeColor{1.00f, 0.30f, 0.30f, 1};
inline constexpr float kEmberRate = 30;  // embers rising off the edge, per second
inline constexpr float kEmberLifetime = 0.8f;
inline constexpr float kEmberSpeed = 2.5f;
inline constexpr float kEmberSize = 0.1f;
inline constexpr platform::Color kEmberColor{1.00f, 0.45f, 0.30f, 1};

// --- Camera ---------------------------------------------------------------------
// 18 units high on the portrait screen: about 10 across, the whole course
// and a sliver of both walls, and far enough ahead to see the next ledge.
inline constexpr float kCameraSize = 9;  // half height, world units
inline constexpr float kCameraDepth = -10;
inline constexpr platform::Color kBackground{0.04f, 0.05f, 0.10f, 1};
// A quarter second of smoothing: at the course's 10 units/s the camera lags
// 2.5 units, which its 3-unit look-ahead makes up.
inline constexpr float kCameraDamping = 0.25f;
// The floor of the camera: the bottom of the screen at y = -1 on the first
// second, the walls' foot just in view.
inline constexpr float kCameraFloor = kCameraSize - 1.2f;

// --- Calm visuals -------------------------------------------------------------
// The player's setting for those sensitive to motion: what flashes or
// pulses hard in the course goes slower and shows less. The course itself
// stays as the level made it (every piece where the level put it, a death
// cube between the same narrowest and widest), so a calm run is the same
// climb.
struct Motion {
  // Width change of a death cube per fixed step, world units; 0 follows the
  // band at once (a loud beat throws a cube from its narrowest to its widest
  // in one step).
  float deathCubeWidthStep = 0;
  // How far a pad's light-up goes towards the character's colour, 0 to 1.
  float padLightUp = 1;
  // Factors on the particles: how many are emitted, how fast they fly.
  float particleAmount = 1;
  float particleSpeed = 1;
  // The end screen's "New best!" pulses, or shows still.
  bool pulse = true;
};
inline constexpr Motion kFullMotion{};
// A cube takes two thirds of a second from its narrowest to its widest (2.5
// units/s); a pad warms a third of the way; fewer embers, sparks and bursts,
// at half their speed.
inline constexpr Motion kCalmMotion{
    .deathCubeWidthStep = 0.05f, .padLightUp = 0.35f, .particleAmount = 0.4f, .particleSpeed = 0.5f, .pulse = false};

// The runtime's global random generator is seeded when the scene is built,
// so that the same input gives the same run (death cube bands, pad spins).
inline constexpr int kRunSeed = 0;

}  // namespace beatclimb::game
