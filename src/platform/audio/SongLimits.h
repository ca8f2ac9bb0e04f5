#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// The largest song the game takes, and why.
//
// A song is held whole while it is analysed: its interleaved samples (the
// clip the music player plays) and their mono mixdown, four bytes each, and
// beside them the spectrum list, one 513-float frame per 1024 mono samples
// (about two bytes per mono sample). An hour of 44.1 kHz stereo is 1.27 GB
// of clip, 0.64 GB of mixdown and 0.32 GB of spectra: 2.2 GB at the peak of
// the analysis, which a desktop of 4 GB or more still runs beside the rest.
// Longer recordings are DJ sets, concerts and audio books rather than songs,
// and their levels would outgrow the game's save files and its play
// sessions. So the game takes an hour, at any rate up to 48 kHz and in mono
// or stereo; above that rate, or with more channels, the same number of
// samples (an hour of 48 kHz stereo, 1.38 GB of clip, 2.4 GB at the peak)
// holds proportionally less time.
//
// Storage sizes its caps on save files from these numbers: a song has at most
// kMaxSongFrames / 1024 spectrum frames.
constexpr int kLongestSongSeconds = 3600;  // seconds
constexpr int kLongestSongMinutes = kLongestSongSeconds / 60;
// The highest rate at which a song may run for the full hour, in Hz.
constexpr int kLongestSongRate = 48000;
// Frames (samples per channel) of the longest song at that rate: the longest
// mono mixdown the analysis makes.
constexpr std::int64_t kMaxSongFrames = std::int64_t{kLongestSongSeconds} * kLongestSongRate;
// Interleaved samples of the largest clip: that hour in stereo.
constexpr std::int64_t kMaxSongSamples = 2 * kMaxSongFrames;

// The most frames a song of this shape may have: the longest song's time,
// and no more than the largest clip holds. 0 for a shape that is not audio.
constexpr std::int64_t maxSongFrames(int channels, int rate, int longestSeconds = kLongestSongSeconds) {
  if (channels <= 0 || rate <= 0) return 0;
  const std::int64_t longest = std::int64_t{longestSeconds} * rate;
  return std::min({longest, kMaxSongFrames, kMaxSongSamples / channels});
}

}  // namespace platform
