#include "platform/core/Random.h"

namespace platform {
namespace {

struct State {
  std::uint32_t s[4];
};

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

State seeded(int seed) {
  std::uint64_t x = static_cast<std::uint32_t>(seed);
  const std::uint64_t a = splitmix64(x);
  const std::uint64_t b = splitmix64(x);
  return State{{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}};
}

// Unseeded use behaves as if seeded with 0, so runs are reproducible by default.
State g_state = seeded(0);

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::initState(int seed) { g_state = seeded(seed); }

std::uint32_t Random::nextBits() {
  std::uint32_t* s = g_state.s;
  const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint32_t span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject: unbiased without a division in the common case.
  std::uint64_t m = static_cast<std::uint64_t>(nextBits()) * span;
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(nextBits()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable, every step is a float.
  return static_cast<float>(nextBits() >> 8) * (1.0f / 16777215.0f);
}

float Random::range(float minInclusive, float maxInclusive) {
  const float v = minInclusive + (maxInclusive - minInclusive) * value();
  // Rounding in the multiply-add can step just past the top end.
  if (minInclusive <= maxInclusive) return v > maxInclusive ? maxInclusive : v;
  return v < maxInclusive ? maxInclusive : v;
}

}  // namespace platform
