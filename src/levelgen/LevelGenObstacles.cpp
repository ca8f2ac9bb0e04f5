// generateObstacles: one pass over the frames that cuts the song into
// seconds, gives each a density from the loudness of the bands and fills it
// with evenly spaced obstacles, while collecting quiet seconds (levitation
// candidates) and runs of fast band-1 beats (launch groups).
//
// Every comparison and ratio is single precision on purpose: the thresholds
// sit on values like 0.25 x 44 = 11 frames and 1.5 / 3 - 0.3 = 0.19999999, and
// double arithmetic would move levels across those edges.

#include <algorithm>

#include "levelgen/LevelGen.h"
#include "levelgen/Truncate.h"
#include "platform/core/Random.h"

namespace beatclimb {
namespace {

constexpr int kLaunchBand = 1;                   // bass: the beats that make launch groups
constexpr int kQuietBands[] = {1, 2, 5};         // bass, low midrange, presence
constexpr float kLoudThresholdsPerFrame = 2.6f;  // threshold sum per frame that means full density

}  // namespace

void LevelGen::closeLaunchRun(std::vector<int>& run) {
  if (static_cast<int>(run.size()) >= minBeatsToLaunch) launchTimes.push_back(run);
  run.clear();
}

void LevelGen::addObstacles(SubLevel& sub) {
  const float density = sub.density;
  const float maxDensity = maxDensityPerPart;
  // Loud seconds get mostly long obstacles: the share of longest-size draws
  // grows with the density (3% at density 1, 70% at density 3 by default).
  const int longThreshold = truncateToInt((density / maxDensity + maxDensity / -10.0f) * 100.0f);
  const float spacing = static_cast<float>(tilesPerSecond) / density;
  const int subLevelId = static_cast<int>(level.subLevels.size());
  for (int k = 1; static_cast<float>(k) < density + 1.0f; ++k) {
    const int r = platform::Random::range(1, 101);
    const int size =
        r <= longThreshold ? maxObstacleLength - 1 : platform::Random::range(minObstaclength, maxObstacleLength - 1);
    Obstacle obstacle(static_cast<float>(k) * spacing, size, density);
    obstacle.subLevel_ID = subLevelId;
    obstacle.id = k - 1;
    sub.loadableObstacles.push_back(obstacle);
  }
}

void LevelGen::generateObstacles(const platform::AudioSource& source) {
  // These two draws once chose values nothing uses any more; they stay so the
  // random stream, and with it every level, is unchanged.
  platform::Random::range(0, 2);
  platform::Random::range(5, 10);

  const float seconds = source.clip() ? source.clip()->length() : 0.0f;
  const int n = static_cast<int>(level.spectralFluxSamples.size());
  if (!(seconds > 0)) {
    tilesPerSecond = 0;
    samplesPerSecond = 0;
    return;
  }
  tilesPerSecond = truncateToInt(static_cast<float>(getLevelSize()) / seconds) + 1;
  samplesPerSecond = truncateToInt(static_cast<float>(n) / seconds);
  const int s = samplesPerSecond;
  if (s <= 0) return;  // no whole frame per second: the empty level

  const float fs = static_cast<float>(s);
  const float maxGap = maxTimeBetweenLaunch * fs;  // frames
  const float minGap = minTimeBetweenLaunch * fs;  // frames

  std::vector<int> run;
  int lastBeat = 0;
  int beats = 0;
  float loudness = 0.0f;
  int quietStart = -1;
  bool quietOpen = false;

  level.subLevels.reserve(static_cast<std::size_t>(n / s + 2));
  for (int i = 0; i < n; ++i) {
    const SpectralFluxInfo& frame = level.spectralFluxSamples[static_cast<std::size_t>(i)];

    const float gap = static_cast<float>(i - lastBeat);
    if (frame.isPeak[kLaunchBand]) {
      if (gap > maxGap || gap < minGap) closeLaunchRun(run);
      run.push_back(i);
      lastBeat = i;
    } else if (gap >= maxGap) {
      closeLaunchRun(run);
    }

    for (int band : kQuietBands) beats += frame.isPeak[static_cast<std::size_t>(band)] ? 1 : 0;
    const auto& t = frame.threshold;
    loudness += t[0] + t[1] + t[2] + t[3] + t[4] + t[5];
    if (quietStart == -1) quietStart = i;

    // Frame S closes the first second, so it holds S + 1 frames; the last
    // second ends wherever the song does.
    const bool closesSecond = (i != 0 && i % s == 0) || i == n - 1;
    if (!closesSecond) continue;

    if (beats > levitationTriggerTreshold) {
      quietOpen = false;
      quietStart = -1;
    } else {
      const LevitationSpan span{static_cast<float>(quietStart), static_cast<float>(i)};
      if (quietOpen) {
        levitationTime.back() = span;
      } else {
        levitationTime.push_back(span);
      }
      quietOpen = true;
    }

    const float w = maxDensityPerPart * std::min(loudness / (fs * kLoudThresholdsPerFrame), 1.0f);
    const float density = w > maxDensityPerPart ? maxDensityPerPart : (w < minDensityPerPart ? minDensityPerPart : w);
    SubLevel sub(density);
    addObstacles(sub);
    level.subLevels.push_back(std::move(sub));
    beats = 0;
    loudness = 0.0f;
  }
  // A run still open at the song's end is dropped unclosed: only a run that a
  // later frame closed can become a launch group.
}

}  // namespace beatclimb
