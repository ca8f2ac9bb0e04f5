#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levelgen/LaunchPad.h"
#include "levelgen/Level.h"
#include "levelgen/Obstacle.h"
#include "platform/audio/AudioSource.h"

namespace beatclimb {

// A quiet stretch of the song: first and last frame index, held as floats the
// way the generator has always kept them.
struct LevitationSpan {
  float x = 0;
  float y = 0;
};

// Fills a fresh Level from its beat list in four passes that must run in this
// order, because each draws from the one global random stream after the one
// before: generateObstacles, smoothLevel, smoothLevitation, generateLaunchPads.
// The same seed, song length and beat list therefore give the same level.
//
// A song with no whole frame per second (samplesPerSecond 0, which includes a
// song without frames) gets an empty level: no sub-levels, no levitation, no
// launch groups. Such a clip cannot be cut into seconds, and anything invented
// for it would be a level nobody can play.
class LevelGen {
 public:
  // Generator defaults; the passes read them at the time they run.
  float LevelLength = 10.5f;  // world units per second of music
  float maxDensityPerPart = 3;
  float minDensityPerPart = 1;
  int maxObstacleLength = 4;  // sizes are drawn below it
  int minObstaclength = 1;
  int levitationTriggerTreshold = 3;  // most beats a quiet second may hold
  float minLevitationLength = 4;      // seconds
  float levitationConnectLength = 2;  // seconds
  int minBeatsToLaunch = 4;
  float maxTimeBetweenLaunch = 0.25f;   // seconds
  float minTimeBetweenLaunch = 0.025f;  // seconds

  std::vector<LevitationSpan> levitationTime;  // quiet-stretch candidates
  std::vector<std::vector<int>> launchTimes;   // beat frame indices per launch group
  int samplesPerSecond = 0;                    // frames per second of music
  int tilesPerSecond = 0;                      // world units per sub-level
  Level& level;
  int maxCollectableGems = 0;
  std::optional<std::string> egg;  // no pass sets it

  // Seeds the global random generator with seed.
  LevelGen(int seed, Level& level);

  // Cuts the song in source into sub-levels with obstacles, collects the
  // levitation candidates and launch groups.
  void generateObstacles(const platform::AudioSource& source);
  // Death cubes, thinning of dense seconds, wall sides and gems.
  void smoothLevel();
  // Levitation flags on the frames of the kept quiet stretches.
  void smoothLevitation();
  // Launch-pad chains over the launch groups.
  void generateLaunchPads();

  // Song seconds (level.clipLength()) x LevelLength, truncated.
  int getLevelSize() const;
  // index / samplesPerSecond truncated; 0 before samplesPerSecond is known.
  int getTimeFromIndex(int index) const;
  static int GetValueFromBool(bool value);

  // Lookups over the placed (build) obstacles of one sub-level; they return
  // the stored records, so writes through them change the level. nullptr when
  // there is none or the sub-level does not exist.
  Obstacle* getNextObstacle(int subLevelIndex, float height);      // lowest with y > height
  Obstacle* getPreviousObstacle(int subLevelIndex, float height);  // highest with y < height
  Obstacle* getCurrentObstacle(int subLevelIndex, float height);   // last with y == height
  // A copy of the last pad of the sub-level or, when it has none, of the one
  // before it, lowered by tilesPerSecond so its y is measured from this
  // sub-level's base. groupID is not used.
  std::optional<LaunchPad> getLastLaunchpad(int subLevelIndex, int groupID) const;

 private:
  void closeLaunchRun(std::vector<int>& run);
  void addObstacles(SubLevel& sub);
  void setLevitationFlags(int from, int to, bool value);
  bool isLastSubLevel(int subLevelIndex) const;
  SubLevel* subLevelAt(int subLevelIndex);
  const SubLevel* subLevelAt(int subLevelIndex) const;
  void placeFirstPad(LaunchPad& pad, const Obstacle& next);
  void placeFollowingPad(LaunchPad& pad, const LaunchPad& last, Obstacle& next);
};

}  // namespace beatclimb
