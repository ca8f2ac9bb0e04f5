#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace beatclimb {

// The process-wide record through which scenes share state. Static fields
// only; their defaults are in place before any code reads them. Object
// references (src and, with the game runtime, the band object, messenger and
// the rest) are set by the scene that first uses the record and kept for the
// life of the process.
struct References {
  static inline float VERSION = 200.0f;  // format version of generated levels
  static inline bool firstTimePlay = false;

  // Sorting orders of the visual layers, back to front.
  static inline int easter = -4;
  static inline int background2 = -3;
  static inline int background1 = -2;
  static inline int middle = -1;
  static inline int main = 0;
  static inline int front = 1;

  static inline float screenWidthWorld = 0;  // set from the camera at first use
  static inline float minSongLength = 30.0f;  // seconds

  static inline std::vector<std::string> songs;  // absolute paths
  static inline std::string currentSong;         // base name of the loaded song
  static inline float currentSongTime = 0;       // the music clock, seconds
  static inline int songIndex = 0;
  static inline int prevSongIndex = 0;

  static inline float inGameVolume = 0.32f;
  static inline float inMenuVolume = 0.14f;

  static inline platform::AudioSource* src = nullptr;  // the shared audio source

  static inline int energyPerGame = 4;
  static inline int energyPerRetry = 2;
  static inline int energyRechargeTime = 5;  // minutes per energy point

  static inline int themeSelected = 0;
  static inline int themeCount = 0;
  static inline int charStyleSelected = 0;
  static inline int charStyleCount = 0;
};

}  // namespace beatclimb
