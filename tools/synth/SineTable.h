#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace beatclimb::synth {

// sin(2π · phase) for a phase in cycles, from a table with linear
// interpolation (error below 1e-6). The keys and pads of the demo songs run
// a dozen oscillators per note; std::sin for each would cost more than all
// the rest of a song together.
class SineTable {
 public:
  static float at(float phase) {
    const float x = (phase - std::floor(phase)) * kSize;
    const auto i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const auto& t = table();
    return t[static_cast<std::size_t>(i)] + f * (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]);
  }

 private:
  static constexpr int kSize = 4096;
  static const std::array<float, kSize + 1>& table() {
    static const std::array<float, kSize + 1> values = [] {
      std::array<float, kSize + 1> v{};
      for (int i = 0; i <= kSize; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
      return v;
    }();
    return values;
  }
};

}  // namespace beatclimb::synth
