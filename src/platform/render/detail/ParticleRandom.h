#pragma once

#include <cstdint>

namespace platform {

// A particle system's own number stream (splitmix64). Effects must not draw
// from the global generator: that stream seeds level generation, and a
// burst on screen would otherwise change the next level.
class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint64_t seed = 1) : state_(seed) {}

  void reseed(std::uint64_t seed) { state_ = seed; }

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform over 0 <= v < 1 (24 bits: exactly representable floats).
  float value() { return static_cast<float>(next() >> 40) / 16777216.0f; }
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }

 private:
  std::uint64_t state_;
};

}  // namespace platform
