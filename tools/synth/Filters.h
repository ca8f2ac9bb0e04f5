#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace beatclimb::synth {

// A two-pole state-variable filter (the trapezoidal form, stable at any
// cutoff below Nyquist and while the cutoff moves). One object filters one
// signal; low, band and high outputs come from the same step.
class StateVariableFilter {
 public:
  struct Out {
    float low;
    float band;
    float high;
  };

  // cutoff in Hz, resonance 0 (none) to about 0.9 (ringing).
  void set(float cutoff, float resonance, int rate) {
    const float limited = std::clamp(cutoff, 20.0f, 0.45f * static_cast<float>(rate));
    const float g = std::tan(std::numbers::pi_v<float> * limited / static_cast<float>(rate));
    k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  Out step(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }

 private:
  float k_ = 2.0f;
  float a1_ = 1.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Coefficient of a one-pole low-pass at cutoff Hz: y += a · (x − y).
inline float onePoleCoefficient(float cutoff, int rate) {
  return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(rate));
}

}  // namespace beatclimb::synth
