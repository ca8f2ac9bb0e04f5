#pragma once

// The autopilot's tunables in one place, each with its unit and the reason
// for its value. The rules of the game it plays by (jump speeds, drags,
// gravity, the hazard's rise) are not here: it reads them from the scene.
namespace beatclimb::autopilot::tuning {

// --- The game's rules the world does not expose --------------------------------
inline constexpr float kStepSeconds = 0.02f;       // the physics step
inline constexpr float kHopCosine = 0.2f;          // aiming closer to the wall than this hops along it
inline constexpr float kJumpLevelFactor = 7.2f;    // jump speed per unit of the music's level
inline constexpr float kLandingBoostShare = 0.5f;  // of the sliding speed, added when landing on a wall
// A jump off a wall keeps the wall contact for this many steps: Box2D reports
// the end of a contact in the step after the shapes part, and the game turns
// gravity on only when it hears of it.
inline constexpr int kWallExitSteps = 2;
// Steps on a wall before the pilot can jump off it (its settle of
// kLandingSettleFrames frames and the press's own): a landing that pads take
// the character off sooner is no way out of their loop.
inline constexpr int kWallChanceSteps = 4;

// The run controller takes the controls away this long before the song
// ends, and shows the end screen this long before it.
inline constexpr float kControlEndsBefore = 5;  // seconds
inline constexpr float kRunEndsBefore = 4;      // seconds

// --- Shapes and margins of the prediction -------------------------------------------
// In flight the character is stretched (the controller's stretch factor
// wide, this share of its size high) and turned as the controller turns it:
// through the last three quarters of the way to where its aim met a
// surface. The model flies the box that turned shape covers, this much
// larger all round for the steps it does not see.
inline constexpr float kFlightHeightShare = 0.9f;
inline constexpr float kTurnShare = 0.75f;
inline constexpr float kShapeMargin = 0.02f;  // world units
// Kept between the character's box and a death cube's widest box: the
// cube's pulse is never predicted, only bounded, and the turning box can
// reach further than the flying one.
inline constexpr float kHazardMargin = 0.14f;  // world units
// Kept above the line where the destructer kills: its rise follows the
// music's level, which can grow within the plan.
inline constexpr float kDestructerMargin = 0.8f;  // world units
// The level the destructer's rise is planned with, at least: a quiet moment
// now says little about the next second.
inline constexpr float kPlannedMusicLevel = 0.25f;

// --- The climb planner ------------------------------------------------------------
// Steps from now at which a first move may be made: every step while a
// move is near (the timing of a jump matters to a few centimetres), then
// sparser out to about a second of waiting.
inline constexpr int kFirstDelays[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 18, 22, 27, 33, 40, 48};
// The second move is only looked at to judge where the first one lands; it
// comes no sooner than a landing lets it (kLandingSettleFrames).
inline constexpr int kSecondDelays[] = {3, 6, 10, 15, 21, 28, 36, 45};
// Jump angles above the horizontal, degrees, towards the other wall (from a
// ledge, towards either). Up to 76: past about 78.5 the controller hops.
// Down to -50: off a wall a jump gets the sliding speed on top of its own,
// so only a jump aimed well down leaves flat, under a cube close above.
inline constexpr float kFirstAngles[] = {-50, -35, -20, -10, 0, 10, 20, 30, 40, 50, 60, 68, 76};
inline constexpr float kSecondAngles[] = {10, 30, 50, 70};
// How the aim of a hop leans into the wall: across, then up. Far inside the
// hop rule's cone, and up enough that nearly all of the jump goes upwards.
inline constexpr float kHopLean = 0.3f;
inline constexpr float kHopRise = 3;
inline constexpr int kFlightSteps = 100;  // 2 s: every jump has landed by then, and most chains of pads
inline constexpr int kLookSteps = 12;    // a quarter second of doing nothing after a landing
// Plans are compared by the height they reach at this many steps from now,
// followed on without further moves where they end sooner.
inline constexpr int kHorizonSteps = 100;  // 2 s
// A hop is followed this long before the next move may come: long enough to
// see it hit a ledge right above, short enough to cross soon after it.
inline constexpr int kHopSteps = 4;
// A move that leaves the character within this of where waiting would have
// it is no move.
inline constexpr float kNoMoveDistance = 0.05f;  // world units
// How far the model's edges of pads and ledges may be off, as far as a plan
// may rely on them.
inline constexpr float kEdgeDoubt = 0.15f;  // world units
// First moves whose landings are searched again, best first.
inline constexpr int kFollowedUp = 6;
// A plan that runs past the horizon is worth the height it gains less this
// speed times the time beyond it: about the destructer's rise.
inline constexpr float kPaceSpeed = 9;  // world units per second
inline constexpr float kGemWorth = 1.5f;  // world units of height a gem is worth
inline constexpr float kDeathWorth = -1000;
inline constexpr float kDeathDelayWorth = 50;  // per second the death comes later: the longest survival wins
inline constexpr float kStuckPenalty = 4;    // under a ledge: the next jump starts from a standstill
inline constexpr float kBumpPenalty = 2;     // a jump that hits a ledge's tip or underside on the way
inline constexpr float kLedgePenalty = 1;    // standing on a ledge: safe, but the slide's boosts are lost
inline constexpr float kDangerPenalty = 30;  // doing nothing after the landing would be fatal soon
inline constexpr float kLateDangerPenalty = 3;  // ... or fatal by the horizon
// Clearance wanted from a death cube's widest box beyond the margin, and
// what each unit short of it costs.
inline constexpr float kComfortClearance = 0.5f;  // world units
inline constexpr float kClearanceWeight = 6;      // worth per world unit short

// Frames after a jump before the next may be made: the wall's contact lasts
// a step or two into the jump, and a press then would jump again from where
// the first jump has only just taken it.
inline constexpr int kTapSettleFrames = 4;
// Frames on a wall before a jump off it: a landing on a wall is at times
// reported again a step late, and the report's slide set-up (the x held, the
// sideways speed taken away) undoes a jump across made in between. A hop
// stays on the wall and loses nothing by it; a ledge touched in the air
// gives no such report, and its contact may last only a step or two.
inline constexpr int kLandingSettleFrames = 3;

// A plan whose move is more than this many steps off (or that waits) is
// made afresh only every other step: half the work through the long slides
// between moves, and every move is still made on a plan of its own step.
inline constexpr int kLazyReplanSteps = 8;

// --- Levitation -------------------------------------------------------------------
// The centre line is the one place no ledge tip (3 tiles reach x = 0.5) and
// no death cube (2.3 wide at most, to x = 1.2) can touch the character.
// The crosshair is put this far to the side the character must be pushed
// to: far enough that the push keeps its sign until the next frame.
inline constexpr float kPushOffset = 0.6f;  // world units
// Position error less this share of velocity decides the push: the
// character brakes before it reaches the line instead of swinging across.
inline constexpr float kBrakeSeconds = 0.3f;
// Before a stretch ends the character leans to the side of the wall the
// throw should take it to (the throw goes to the nearer wall): no further
// than the centre line's clearance allows.
inline constexpr float kLeanSeconds = 0.8f;
inline constexpr float kLean = 0.12f;  // world units
// The button is let go this long before the stretch ends, while the
// stretch still holds back the jump a release would otherwise make.
inline constexpr float kLetGoSeconds = 0.07f;
inline constexpr float kThrowWallLine = 4;  // the throw aims at the wall lines
inline constexpr float kLevitationLevelFactor = 7;  // upward speed per unit of the music's level
// The controller's levitation push grows with the rise carried in: this
// much rise (units/s) per unit of the push's factor; a carried fall decays
// by this much per beat.
inline constexpr float kLevitationSpeedScale = 10;
inline constexpr float kNegativeLiftDecay = 0.5f;
// The float into a stretch is followed this many steps (0.6 s), or until
// the carried rise is spent with the character where no cube reaches
// (2.3 wide at most from a wall face at 3.5, and its half size).
inline constexpr int kLevitationEntrySteps = 30;
inline constexpr float kLevitationSafeX = 0.8f;  // world units from the centre line

// Gems this far below the character are no longer read: the destructer
// (at most 8 below, killing 5 inside that) is between them and it.
inline constexpr float kPastGemDepth = 6;  // world units

// --- Menus ----------------------------------------------------------------------------
// Frames a screen is up before the pilot clicks on it: its pop-in has
// settled, and a player would take at least that long to read it.
inline constexpr int kMenuSettleFrames = 20;
inline constexpr int kRevivePrice = 30;  // notes, as the run controller charges them

}  // namespace beatclimb::autopilot::tuning
