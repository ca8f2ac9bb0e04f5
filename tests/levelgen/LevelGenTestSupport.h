#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/SpectralFluxInfo.h"
#include "levelgen/Level.h"
#include "levelgen/LevelGen.h"
#include "pipeline/References.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "support/LogCapture.h"

namespace levelgen_test {

using beatclimb::LevelGen;
using beatclimb::SpectralFluxInfo;

// A song of the given length in the shared audio source, for as long as the
// object lives. 100 samples per second keep a long clip small; seconds must be
// a whole number of hundredths.
class ScopedSong {
 public:
  explicit ScopedSong(float seconds) : previous_(beatclimb::References::src) {
    const auto samples = static_cast<std::size_t>(std::lround(seconds * 100.0f));
    source_.setClip(std::make_shared<platform::AudioClip>("song", 1, 100, std::vector<float>(samples, 0.0f)));
    beatclimb::References::src = &source_;
  }
  ~ScopedSong() { beatclimb::References::src = previous_; }
  ScopedSong(const ScopedSong&) = delete;
  ScopedSong& operator=(const ScopedSong&) = delete;

  const platform::AudioSource& source() const { return source_; }

 private:
  platform::AudioSource source_;
  platform::AudioSource* previous_;
};

using testing_support::LogCapture;

inline std::vector<SpectralFluxInfo> silentFrames(int n) {
  std::vector<SpectralFluxInfo> frames(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) frames[static_cast<std::size_t>(i)].time = static_cast<float>(i) * 1024.0f / 44100.0f;
  return frames;
}

inline void setPeak(std::vector<SpectralFluxInfo>& frames, int frame, int band) {
  frames.at(static_cast<std::size_t>(frame)).isPeak.at(static_cast<std::size_t>(band)) = true;
}

}  // namespace levelgen_test
