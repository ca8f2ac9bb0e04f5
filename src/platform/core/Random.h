#pragma once

#include <cstdint>

namespace platform {

// The process-wide pseudo-random generator. One stream of numbers for the whole
// game, so that a seed fixes every draw that follows it (level generation
// depends on this). xoshiro128** seeded through splitmix64: fast, small state,
// good statistical quality; the exact algorithm is ours to choose.
class Random {
 public:
  static void initState(int seed);

  // Uniform over minInclusive <= v < maxExclusive; minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);

  // Uniform over minInclusive <= v <= maxInclusive (both ends can be drawn).
  static float range(float minInclusive, float maxInclusive);

  // Uniform over 0 <= v <= 1.
  static float value();

  // Raw 32-bit output, for tests and for callers that build their own draws.
  static std::uint32_t nextBits();
};

}  // namespace platform
