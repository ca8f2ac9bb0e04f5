#pragma once

#include <stop_token>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SongLimits.h"

namespace platform {

// Knobs of decodeAudioFile for its tests and benchmarks; the game calls the
// plain overloads in AudioDecoder.h, which use the defaults.
struct DecodeOptions {
  // Threads the decoder may use; 0 asks the hardware. 1 forces one
  // sequential pass (the reference the parallel path must equal).
  unsigned threads = 0;
  // When set, receives how many segments the returned clip was decoded in:
  // 1 for a sequential pass, including a fallback from a refused parallel one.
  int* segmentsUsed = nullptr;
  // The longest song taken, in seconds; tests shorten it so that a few
  // seconds of audio can run past it.
  int longestSongSeconds = kLongestSongSeconds;
};

AudioClipPtr decodeAudioFile(const std::string& path, std::string* error, std::stop_token stop,
                             const DecodeOptions& options);

}  // namespace platform
