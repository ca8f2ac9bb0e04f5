#include "synth/Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/Oscillators.h"
#include "synth/VoiceLoop.h"

// The voices are deliberately simple (sines with pitch sweeps, filtered noise,
// anti-aliased saws and squares through one-pole filters): cheap enough to
// render three and a half minutes in about a second, and each placed in
// the frequency bands the beat detector reads, so the level it makes is the
// one the arrangement intends. Drums with bass energy are short and start
// from silence, so every hit is a clean onset in the bass band; everything
// sustained fades in slowly, so it adds no onsets of its own.

namespace beatclimb::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Coefficient of a one-pole low-pass at cutoff Hz.
float onePole(float cutoff, int rate) {
  return 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoff / static_cast<float>(rate));
}

}  // namespace

float midiToHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

void addKick(StereoBuffer& out, double time, float gain) {
  double phase = 0;
  renderVoice(out, time, 0.35, [&](std::size_t f, float t) {
    // The pitch drops from about 160 Hz to 48 Hz in some 30 ms: the thump.
    const double hz = 48.0 + 112.0 * std::exp(-t * 35.0f);
    phase += hz / out.rate;
    const float v = gain * clickFreeAttack(t) * std::exp(-t * 9.0f) * static_cast<float>(std::sin(kTwoPi * phase));
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addSnare(StereoBuffer& out, double time, float gain, NoiseSource& noise) {
  const float a = onePole(1500.0f, out.rate);
  float low = 0;
  renderVoice(out, time, 0.22, [&](std::size_t f, float t) {
    const float body = 0.55f * std::exp(-t * 30.0f) * std::sin(static_cast<float>(kTwoPi) * 185.0f * t) +
                       0.25f * std::exp(-t * 35.0f) * std::sin(static_cast<float>(kTwoPi) * 330.0f * t);
    const float white = noise.next();
    low += a * (white - low);
    const float rattle = 0.6f * std::exp(-t * 20.0f) * (white - low);
    const float v = gain * clickFreeAttack(t) * (body + rattle);
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addHat(StereoBuffer& out, double time, float gain, float decaySeconds, float position, NoiseSource& noise) {
  // Two one-pole high-passes at 6 kHz keep the hat out of the bass bands.
  const float a = onePole(6000.0f, out.rate);
  float low1 = 0;
  float low2 = 0;
  const Pan p = panned(gain, position);
  renderVoice(out, time, std::min(0.4, 5.0 * decaySeconds), [&](std::size_t f, float t) {
    const float white = noise.next();
    low1 += a * (white - low1);
    const float high1 = white - low1;
    low2 += a * (high1 - low2);
    const float v = clickFreeAttack(t) * std::exp(-t / decaySeconds) * (high1 - low2);
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addTom(StereoBuffer& out, double time, float hz, float gain) {
  double phase = 0;
  // Short enough (about 0.1 s) to have died away before the next sixteenth.
  renderVoice(out, time, 0.11, [&](std::size_t f, float t) {
    phase += hz * (1.0 + 0.4 * std::exp(-t * 60.0f)) / out.rate;
    const float v = gain * clickFreeAttack(t) * std::exp(-t * 30.0f) * static_cast<float>(std::sin(kTwoPi * phase));
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addBass(StereoBuffer& out, double time, double seconds, int note, float gain) {
  const float hz = midiToHz(note);
  Saw saw(hz, out.rate);
  double subPhase = 0;
  const float a = onePole(std::min(4.0f * hz, 600.0f), out.rate);
  float low = 0;
  const auto hold = static_cast<float>(seconds);
  renderVoice(out, time, seconds + 0.04, [&](std::size_t f, float t) {
    subPhase += hz / out.rate;
    low += a * (saw.next() - low);
    const float env = std::min(1.0f, t * 150.0f) * (t < hold ? 1.0f : std::max(0.0f, 1.0f - (t - hold) * 25.0f));
    const float v = gain * env * (0.6f * low + 0.5f * static_cast<float>(std::sin(kTwoPi * subPhase)));
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addPad(StereoBuffer& out, double time, double seconds, int note, float gain, double attackSeconds) {
  const float hz = midiToHz(note);
  // Each channel gets its own slightly detuned saw: the width of the pad.
  Saw left(hz * 0.996f, out.rate, 0.0f);
  Saw right(hz * 1.004f, out.rate, 0.37f);
  const float a = onePole(1400.0f, out.rate);
  float l1 = 0, l2 = 0, r1 = 0, r2 = 0;
  const auto rise = static_cast<float>(attackSeconds);
  const auto hold = static_cast<float>(seconds);
  constexpr float kRelease = 0.5f;  // seconds
  renderVoice(out, time, seconds + kRelease, [&](std::size_t f, float t) {
    l1 += a * (left.next() - l1);
    l2 += a * (l1 - l2);
    r1 += a * (right.next() - r1);
    r2 += a * (r1 - r2);
    float env = std::min(1.0f, t / rise);
    if (t > hold) env *= std::max(0.0f, 1.0f - (t - hold) / kRelease);
    out.left[f] += gain * env * l2;
    out.right[f] += gain * env * r2;
  });
}

void addStab(StereoBuffer& out, double time, int note, float gain, float position) {
  const float hz = midiToHz(note);
  Saw one(hz, out.rate);
  Saw two(hz * 1.006f, out.rate, 0.5f);
  const float a = onePole(3000.0f, out.rate);
  float low = 0;
  const Pan p = panned(gain, position);
  renderVoice(out, time, 0.25, [&](std::size_t f, float t) {
    low += a * (0.5f * (one.next() + two.next()) - low);
    const float v = clickFreeAttack(t) * std::exp(-t * 12.0f) * low;
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addPluck(StereoBuffer& out, double time, int note, float gain, float position) {
  Pulse square(midiToHz(note), out.rate);
  const float a = onePole(3500.0f, out.rate);
  float low = 0;
  const Pan p = panned(gain, position);
  renderVoice(out, time, 0.22, [&](std::size_t f, float t) {
    low += a * (square.next() - low);
    const float v = clickFreeAttack(t) * std::exp(-t * 16.0f) * low;
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addBell(StereoBuffer& out, double time, int note, float gain, float position) {
  const float hz = midiToHz(note);
  const Pan p = panned(gain, position);
  renderVoice(out, time, 1.6, [&](std::size_t f, float t) {
    // The inharmonic partial at 2.76 times the pitch is what makes it a bell.
    const float w = static_cast<float>(kTwoPi) * hz * t;
    const float v = std::min(1.0f, t * 200.0f) * std::exp(-t * 2.5f) *
                    (std::sin(w) + 0.25f * std::exp(-t * 3.0f) * std::sin(2.76f * w));
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addAir(StereoBuffer& out, double from, double to, float gain, NoiseSource& noise) {
  const float a = onePole(5000.0f, out.rate);
  float l = 0, r = 0;
  const auto length = static_cast<float>(to - from);
  renderVoice(out, from, to - from, [&](std::size_t f, float t) {
    l += a * (noise.next() - l);
    r += a * (noise.next() - r);
    const float env = gain * std::min({1.0f, t * 2.0f, (length - t) * 2.0f});
    out.left[f] += env * l;
    out.right[f] += env * r;
  });
}

}  // namespace beatclimb::synth
