#include "synth/KitVoices.h"

#include <algorithm>
#include <cmath>

#include "synth/Filters.h"
#include "synth/Oscillators.h"
#include "synth/SineTable.h"
#include "synth/VoiceLoop.h"

namespace beatclimb::synth {
namespace {

// Noise with everything below the cutoff taken out twice: cymbals and hats.
class BrightNoise {
 public:
  BrightNoise(float cutoff, int rate) : a_(onePoleCoefficient(cutoff, rate)) {}
  float next(float white) {
    low1_ += a_ * (white - low1_);
    const float high = white - low1_;
    low2_ += a_ * (high - low2_);
    return high - low2_;
  }

 private:
  float a_;
  float low1_ = 0, low2_ = 0;
};

// Six square waves at unrelated pitches: the metal of a cymbal.
class Metal {
 public:
  explicit Metal(int rate) {
    constexpr float kHz[6] = {587.0f, 845.0f, 1003.0f, 1253.0f, 1511.0f, 1780.0f};
    for (int i = 0; i < 6; ++i) step_[i] = kHz[i] / static_cast<float>(rate);
  }
  float next() {
    float sum = 0;
    for (int i = 0; i < 6; ++i) {
      phase_[i] += step_[i];
      if (phase_[i] >= 1.0f) phase_[i] -= 1.0f;
      sum += phase_[i] < 0.5f ? 1.0f : -1.0f;
    }
    return sum / 6.0f;
  }

 private:
  float step_[6]{};
  float phase_[6]{};
};

}  // namespace

void addTunedKick(StereoBuffer& out, double time, float gain, float startHz, float endHz, float decay, float click,
                  NoiseSource& noise) {
  float phase = 0;
  BrightNoise bright(3000.0f, out.rate);
  const float dt = 1.0f / static_cast<float>(out.rate);
  const float sweepFade = std::exp(-30.0f * dt), bodyFade = std::exp(-dt / decay), snapFade = std::exp(-400.0f * dt);
  float sweep = 1, level = 1, snapLevel = click;
  renderVoice(out, time, std::min(0.6, 5.0 * decay), [&](std::size_t f, float t) {
    const float hz = endHz + (startHz - endHz) * sweep;
    phase += hz * dt;
    const float body = level * SineTable::at(phase);
    const float snap = snapLevel * bright.next(noise.next());
    sweep *= sweepFade;
    level *= bodyFade;
    snapLevel *= snapFade;
    const float v = gain * clickFreeAttack(t) * (body + snap);
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addClap(StereoBuffer& out, double time, float gain, float pan, NoiseSource& noise) {
  StateVariableFilter band;
  band.set(1200.0f, 0.4f, out.rate);
  const Pan p = panned(gain, pan);
  renderVoice(out, time, 0.3, [&](std::size_t f, float t) {
    // Bursts 10 ms apart, each dying in a few milliseconds, then the room.
    const float burst = std::fmod(t, 0.01f);
    const float env = t < 0.03f ? std::exp(-burst * 300.0f) : 0.6f * std::exp(-(t - 0.03f) * 14.0f);
    const float v = env * clickFreeAttack(t) * 2.5f * band.step(noise.next()).band;
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addGatedSnare(StereoBuffer& out, double time, float gain, NoiseSource& noise) {
  StateVariableFilter tone;
  tone.set(2500.0f, 0.1f, out.rate);
  float phase = 0;
  renderVoice(out, time, 0.32, [&](std::size_t f, float t) {
    phase += 190.0f / static_cast<float>(out.rate);
    const float body = 0.6f * std::exp(-t * 25.0f) * SineTable::at(phase);
    // The gate holds the noise nearly level for a quarter of a second, then shuts.
    const float gate = t < 0.25f ? 1.0f - 0.8f * t : std::max(0.0f, 0.8f - (t - 0.25f) * 11.0f);
    const float hiss = 0.7f * gate * std::exp(-t * 3.0f) * tone.step(noise.next()).low;
    const float v = gain * clickFreeAttack(t) * (body + hiss);
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addOpenHat(StereoBuffer& out, double time, float gain, float decay, float pan, NoiseSource& noise) {
  BrightNoise bright(7000.0f, out.rate);
  Metal metal(out.rate);
  const Pan p = panned(gain, pan);
  renderVoice(out, time, 7.0 * decay, [&](std::size_t f, float t) {
    const float v = clickFreeAttack(t) * std::exp(-t / decay) * bright.next(noise.next() + 0.3f * metal.next());
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addShaker(StereoBuffer& out, double time, float gain, float pan, NoiseSource& noise) {
  // The band-pass alone falls off too gently: in a quiet bar what it leaves
  // in the bass band is enough for the level to hear a beat. The high-pass
  // in front takes it out.
  BrightNoise bright(4000.0f, out.rate);
  StateVariableFilter band;
  band.set(8000.0f, 0.3f, out.rate);
  const Pan p = panned(gain, pan);
  renderVoice(out, time, 0.15, [&](std::size_t f, float t) {
    // A 12 ms swell: the beads take a moment to hit the shell.
    const float env = std::min(1.0f, t * 80.0f) * std::exp(-t * 40.0f);
    const float v = 2.0f * env * band.step(bright.next(noise.next())).band;
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addRide(StereoBuffer& out, double time, float gain, float pan, NoiseSource& noise) {
  BrightNoise bright(5500.0f, out.rate);
  Metal metal(out.rate);
  const Pan p = panned(gain, pan);
  const float dt = 1.0f / static_cast<float>(out.rate);
  const float pingFade = std::exp(-25.0f * dt), washFade = std::exp(-4.5f * dt);
  float ping = 0.5f, wash = 0.5f;
  renderVoice(out, time, 1.4, [&](std::size_t f, float t) {
    const float env = clickFreeAttack(t) * (ping + wash);
    ping *= pingFade;
    wash *= washFade;
    const float v = env * bright.next(0.6f * noise.next() + 0.8f * metal.next());
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addCrash(StereoBuffer& out, double time, float gain, float pan, NoiseSource& noise) {
  BrightNoise bright(5000.0f, out.rate);
  Metal metal(out.rate);
  const Pan p = panned(gain, pan);
  renderVoice(out, time, 3.5, [&](std::size_t f, float t) {
    const float env = clickFreeAttack(t) * (0.4f * std::exp(-t * 8.0f) + 0.6f * std::exp(-t * 1.6f));
    const float v = env * bright.next(noise.next() + 0.5f * metal.next());
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addFillTom(StereoBuffer& out, double time, float hz, float gain, float pan, NoiseSource& noise) {
  float phase = 0;
  float low = 0;
  const float a = onePoleCoefficient(900.0f, out.rate);
  const Pan p = panned(gain, pan);
  // Short enough (about 0.1 s) to have died away before the next sixteenth.
  // The skin's second mode and the stick's thud spread each hit over
  // several bins of the bass band, so it stands out from what rings there.
  renderVoice(out, time, 0.11, [&](std::size_t f, float t) {
    phase += hz * (1.0f + 0.4f * std::exp(-t * 60.0f)) / static_cast<float>(out.rate);
    low += a * (noise.next() - low);
    const float skin = SineTable::at(phase) + 0.45f * SineTable::at(1.59f * phase);
    const float v = clickFreeAttack(t) * (std::exp(-t * 30.0f) * skin + 2.0f * std::exp(-t * 120.0f) * low);
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addChipKick(StereoBuffer& out, double time, float gain) {
  float phase = 0;
  renderVoice(out, time, 0.16, [&](std::size_t f, float t) {
    const float hz = 45.0f + 180.0f * std::exp(-t * 40.0f);
    phase += hz / static_cast<float>(out.rate);
    if (phase >= 1.0f) phase -= 1.0f;
    // A triangle in sixteen steps, as a sound chip draws it.
    const float tri = std::floor((phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase) * 7.5f) / 7.5f;
    const float env = clickFreeAttack(t) * std::max(0.0f, 1.0f - t * 6.5f);
    const float v = gain * env * tri;
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addChipSnare(StereoBuffer& out, double time, float gain, NoiseSource& noise) {
  float held = 0;
  int count = 0;
  Pulse tone(200.0f, out.rate);
  renderVoice(out, time, 0.35, [&](std::size_t f, float t) {
    if (count++ % 3 == 0) held = noise.next();
    const float v =
        gain * clickFreeAttack(t) * (std::exp(-t * 18.0f) * held + 0.3f * std::exp(-t * 40.0f) * tone.next());
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addChipHat(StereoBuffer& out, double time, float gain, float decay, NoiseSource& noise) {
  BrightNoise bright(6000.0f, out.rate);
  // Long enough to die away to -60 dB: a hit cut off early clicks.
  renderVoice(out, time, 7.0 * decay, [&](std::size_t f, float t) {
    const float v = gain * clickFreeAttack(t) * std::exp(-t / decay) * bright.next(noise.next());
    out.left[f] += 0.9f * v;
    out.right[f] += v;
  });
}

}  // namespace beatclimb::synth
