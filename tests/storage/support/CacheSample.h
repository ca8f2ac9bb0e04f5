#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/SpectrumList.h"
#include "levelgen/Level.h"
#include "platform/audio/AudioClip.h"

namespace testing_support {

// A song file and the cache an analysis of it would write: the sample level
// and a spectrum with a frame per beat record. The song's bytes are not
// audio (the cache never decodes a song, it only fingerprints the file);
// variants differ in the song's content (not its size), the level and the
// spectrum, as two albums' "Track 01" would.
struct CacheSample {
  std::string songPath;
  platform::AudioClipPtr clip;  // what the song decodes to
  beatclimb::Level level;
  beatclimb::SpectrumList spectrum;

  static constexpr std::size_t kSongBytes = 100000;  // over the fingerprint's 16 blocks of 4 KiB
  static constexpr int kFrames = 43;                 // a second of spectrum frames at 44.1 kHz

  static CacheSample write(const std::filesystem::path& songPath, int variant = 0, int samples = 44100) {
    std::vector<char> bytes(kSongBytes);
    std::uint32_t x = 2463534242u + static_cast<std::uint32_t>(variant);
    for (char& b : bytes) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      b = static_cast<char>(x);
    }
    std::filesystem::create_directories(songPath.parent_path());
    std::ofstream(songPath, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    beatclimb::Level level;
    level.levelSize = 21 + variant;
    level.maxCollectableGems = 2;
    for (int i = 0; i < kFrames; ++i) {
      beatclimb::SpectralFluxInfo f(static_cast<float>(i) / 43);
      f.spectralFlux[i % beatclimb::SpectralFluxInfo::kBands] = static_cast<float>(i + variant);
      f.isPeak[i % beatclimb::SpectralFluxInfo::kBands] = i % 4 == 0;
      level.spectralFluxSamples.push_back(f);
    }
    beatclimb::SubLevel sub(2.0f);
    sub.loadableObstacles.emplace_back(1.5f, 2, sub.density);
    sub.loadableScores.emplace_back(1.0f, 2.5f, true, false);
    level.subLevels.push_back(sub);
    beatclimb::SpectrumList spectrum(level.spectralFluxSamples.size(), std::vector<float>(beatclimb::kSpectrumBins));
    for (std::size_t f = 0; f < spectrum.size(); ++f) {
      const std::span<float> frame = spectrum.mutableFrame(f);
      for (int k = 0; k < beatclimb::kSpectrumBins; ++k) frame[k] = static_cast<float>(f * 1000 + k + variant);
    }
    return {songPath.string(), std::make_shared<platform::AudioClip>("song", 2, 44100, std::vector<float>(2 * samples)),
            std::move(level), std::move(spectrum)};
  }
};

}  // namespace testing_support
