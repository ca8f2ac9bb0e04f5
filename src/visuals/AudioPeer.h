#pragma once

#include <array>
#include <optional>
#include <span>

#include "analysis/SpectrumList.h"
#include "platform/core/ListenerList.h"
#include "platform/runtime/Behaviour.h"

namespace beatclimb {

// Eight smoothed band levels and one overall loudness of the music that is
// playing, once per fixed step; everything that pulses with the music reads
// them (bufferBand, AVG). It sits on the music player object beside the
// shared audio source. The levels come from the song's saved spectrum frame
// at the music clock when the song has one, else from the live output
// spectrum of the sound output. A band buffer jumps up with its band at once
// and falls back with a speed that grows each step, so the visuals flash on
// beats and settle smoothly. The update allocates nothing: buffers are made
// once and saved frames are indexed, each step's one copied into a buffer of
// its own, never the list.
class AudioPeer : public platform::Behaviour {
 public:
  static constexpr int size = 8;  // bands
  static constexpr int kLiveBins = 512;
  // Scale of a band level: the band's position-weighted mean bin times this.
  // The two sources measure on different scales (see AudioPeer.cpp).
  static const float kSavedFrameFactor;
  static const float kLiveFactor;

  float baseDecrease = 0;  // scene data: first fall per step of a band buffer after a new maximum

  std::array<float, kLiveBins> samples{};  // the live spectrum, refreshed while no saved frames are in use
  // What the one recomputation after playback stops reads: empty until the
  // first playing step, then a view of samples.
  std::span<const float> prevSamples;
  std::array<float, size> freqBand{};      // raw band levels of the latest step
  std::array<float, size> bufferBand{};    // smoothed band levels: the output
  std::array<float, size> buffDecrease{};  // current fall per step of each band buffer
  float AVG = 0;                           // overall level of the latest step: the output
  std::optional<SpectrumList> data;        // the current song's saved spectrum frames, if any
  bool prevPlaying = false;

  // Reloads data for References::currentSong; a listener of the music loader
  // and of the loading screen's finished analysis.
  void onMusicLoad();
  // Takes the frames of the analysis just made instead, for a song whose
  // cache could not be saved: its spectrum file, if there is one, is then
  // not this song's (an older cache, or another song's of the same key).
  void useSpectrum(const SpectrumList& frames);
  // Fills samples with the live output spectrum (channel 0).
  void GetSpectrumAudioSource();
  // The saved frame for a music time, always within the frame list (0 when
  // there is none, or no clip length to map the time with).
  int GetIndexFromTime(float currentTime) const;
  void MakeFrequencyBands(std::span<const float> spectrum);
  void BandBuffer();

 protected:
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  // A copy (from a template) registers its own listener when it starts, and
  // must never remove the original's: the id is not copied.
  struct ListenerSlot {
    platform::ListenerId id = 0;
    ListenerSlot() = default;
    ListenerSlot(const ListenerSlot&) {}
    ListenerSlot& operator=(const ListenerSlot&) { return *this; }
  };
  ListenerSlot musicLoadedListener_;
  std::array<float, kSpectrumBins> frame_{};  // the saved frame of the step, copied out of its list
};

}  // namespace beatclimb
