#pragma once

namespace beatclimb::synth {

// Removes the step discontinuity of a naive saw or square (polyBLEP), which
// would otherwise alias into a hiss across the top bands.
inline float polyBlep(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Band-limited saw at a fixed pitch; setStep() changes it for glides and vibrato.
class Saw {
 public:
  Saw(float hz, int rate, float phase = 0) : step_(hz / static_cast<float>(rate)), phase_(phase) {}
  void setStep(float step) { step_ = step; }
  float next() {
    const float v = 2.0f * phase_ - 1.0f - polyBlep(phase_, step_);
    phase_ += step_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return v;
  }

 private:
  float step_;
  float phase_;
};

// Band-limited pulse; duty 0.5 is a square, 0.125 the thin chip sound.
class Pulse {
 public:
  Pulse(float hz, int rate, float duty = 0.5f)
      : step_(hz / static_cast<float>(rate)), duty_(duty), fall_(1.0f - duty) {}
  void setStep(float step) { step_ = step; }
  float next() {
    float v = phase_ < duty_ ? 1.0f : -1.0f;
    v += polyBlep(phase_, step_);
    float shifted = phase_ + fall_;
    if (shifted >= 1.0f) shifted -= 1.0f;
    v -= polyBlep(shifted, step_);
    phase_ += step_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return v;
  }

 private:
  float step_;
  float duty_;
  float fall_;  // phase offset that puts the falling edge at 0
  float phase_ = 0;
};

}  // namespace beatclimb::synth
