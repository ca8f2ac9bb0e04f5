#pragma once

#include <optional>
#include <string>

namespace beatclimb {

// What `play --summary` prints at the end of a run: one JSON object on one
// line. Every figure is measured in the run it describes.
struct RunSummary {
  std::string song;        // the song's cache key, as analyze and inspect print it
  bool cached = false;     // the level came from the cache (no analysis this visit)
  bool completed = false;  // played to the end screen without the run being lost
  int deaths = 0;
  int revives = 0;
  int distance = 0;        // the highest whole height reached
  float progress = 0;      // the highest music clock / song length shown, 0..1
  int gems = 0;            // collected in the run
  int noteGems = 0;
  std::optional<int> score;      // the end screen's total; none before an end screen
  std::optional<int> bestScore;  // the song's stored best after the run; none without one
  // The change of the profile's balances over the run: the end screen's
  // payout, less the 30 notes of a revive paid with notes.
  int gemsPaid = 0;
  int notesPaid = 0;
  long long frames = 0;   // every frame the run stepped, as --frames counts them
  float seconds = 0;      // the music clock at the end
  // Real time per frame of the game scene, milliseconds: the game's own work
  // (input, callbacks, fixed steps, routines) and, apart, the drawing (0 in
  // a headless run, which draws only around its screenshots).
  double frameMsP50 = 0;
  double frameMsP99 = 0;
  double drawMsP99 = 0;
  // The largest difference seen between the music clock and the audio
  // source's playback position while the song played, ms (before any
  // resynchronisation after a hitch).
  double clockDriftMs = 0;
  // Real time from the loading screen's first frame to the game scene's first
  // frame, the 3 s fade between them left out, ms; none before the game scene.
  std::optional<double> loadMs;

  std::string toJson() const;
};

}  // namespace beatclimb
