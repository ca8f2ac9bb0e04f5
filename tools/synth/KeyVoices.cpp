/*
 * Adds chord, bass and effect notes to a stereo buffer, on top of what it already holds. Each
 * voice sets up its oscillators and filters, then hands renderVoice a step that takes the buffer
 * frame f and the seconds t since the note began. Phases, decays and filter states carry over from
 * one step to the next, so the steps must run once a sample and in order. Held voices ask for
 * their hold time plus their release, so the envelope reaches zero as the voice ends.
 */
#include "synth/KeyVoices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/Filters.h"
#include "synth/Oscillators.h"
#include "synth/SineTable.h"
#include "synth/VoiceLoop.h"
#include "synth/Voices.h"

namespace beatclimb::synth {
namespace {

// Linear fade-out over release seconds after hold seconds.
float released(float t, float hold, float release) {
  // With hold 0.5 and release 0.3 this gives 0.5 at 0.65 s and 0 from 0.8 s on. The max stops a
  // late sample from going negative and sounding again upside down.
  return t < hold ? 1.0f : std::max(0.0f, 1.0f - (t - hold) / release);
}

// Filter coefficients need a tangent; a moving cutoff is updated every few
// samples, far faster than any envelope here changes.
constexpr int kFilterUpdate = 16;  // samples

}  // namespace

void addElectricPiano(StereoBuffer& out, double time, double seconds, int note, float gain, float wobble) {
  const float hz = midiToHz(note);
  const float step = hz / static_cast<float>(out.rate);
  const auto hold = static_cast<float>(seconds);
  constexpr float kRelease = 0.3f;  // seconds: the damper coming down
  const auto start = static_cast<float>(time);
  const float dt = 1.0f / static_cast<float>(out.rate);
  float carrier = 0, modulator = 0, tine = 0;
  // The decays run as products, one multiplication a sample each: this is
  // the busiest voice of its song, and an exponential per sample would be
  // most of the song's rendering time.
  // Higher notes die away sooner, as struck tines do.
  const float fade = std::exp(-(0.8f + hz / 700.0f) * dt);
  const float brightFade = std::exp(-3.0f * dt);  // the modulation index: bright attack, mellow tail
  const float tineFade = std::exp(-16.0f * dt);
  float amplitude = 1, bright = 1, ping = 0.1f;
  constexpr float kIndexScale = 1.0f / (2.0f * std::numbers::pi_v<float>);  // radians to cycles
  renderVoice(out, time, seconds + kRelease, [&](std::size_t f, float t) {
    // Song time, not note time: wobble and tremolo run on across notes, and the notes of a chord
    // bend and move together.
    const float now = start + t;
    const float bend = 1.0f + wobble * 0.003f * SineTable::at(0.55f * now);
    carrier += step * bend;
    // The modulator runs at the carrier's own pitch, so the overtones it adds are harmonic.
    modulator += step * bend;
    tine += 14.0f * step;
    if (carrier >= 1.0f) carrier -= 1.0f;
    if (modulator >= 1.0f) modulator -= 1.0f;
    if (tine >= 1.0f) tine -= 1.0f;
    // The index falls from 1.42 radians at the strike (0.226 cycles) towards 0.12, which leaves a
    // held note almost a plain sine.
    const float index = (1.3f * bright + 0.12f) * kIndexScale;
    const float body = SineTable::at(carrier + index * SineTable::at(modulator));
    const float env = std::min(1.0f, t * 300.0f) * amplitude * released(t, hold, kRelease);
    const float v = gain * env * (body + ping * SineTable::at(tine));
    // The decays step after they are used, so the first sample gets their full starting values.
    amplitude *= fade;
    bright *= brightFade;
    ping *= tineFade;
    // A slow tremolo from side to side.
    const float pan = 0.35f * SineTable::at(0.27f * now);
    // What one side gains the other loses, so left plus right stays 2v wherever the tremolo
    // stands.
    out.left[f] += v * (1.0f - pan);
    out.right[f] += v * (1.0f + pan);
  });
}

void addSupersaw(StereoBuffer& out, double time, double seconds, int note, float gain, float attack, float cutoff) {
  const float hz = midiToHz(note);
  // The outer saws lie about 10 cents below and above the note, and the different start phases
  // keep the three from jumping together at the first sample.
  Saw low(hz * 0.9942f, out.rate, 0.0f);
  Saw mid(hz, out.rate, 0.61f);
  Saw high(hz * 1.0057f, out.rate, 0.27f);
  // A filter remembers its own signal, so each channel needs one of its own.
  StateVariableFilter left, right;
  left.set(cutoff, 0.1f, out.rate);
  right.set(cutoff, 0.1f, out.rate);
  const auto hold = static_cast<float>(seconds);
  constexpr float kRelease = 0.35f;  // seconds
  renderVoice(out, time, seconds + kRelease, [&](std::size_t f, float t) {
    const float a = low.next(), b = mid.next(), c = high.next();
    // If the hold is shorter than the attack, the release starts during the rise and the note
    // never reaches full gain.
    const float env = gain * std::min(1.0f, t / attack) * released(t, hold, kRelease);
    // The low saw is only on the left and the high one only on the right; the middle saw, at 0.7
    // in both, holds the centre.
    out.left[f] += env * left.step(a + 0.7f * b).low;
    out.right[f] += env * right.step(c + 0.7f * b).low;
  });
}

void addChipChord(StereoBuffer& out, double time, double seconds, std::span<const int> notes, float gain,
                  float cyclesPerSecond) {
  // Without a note the modulo below would divide by zero.
  if (notes.empty()) return;
  std::vector<float> steps;
  for (int n : notes) steps.push_back(midiToHz(n) / static_cast<float>(out.rate));
  // The pitch of 0 is a placeholder: the loop sets a step before each sample is drawn.
  Pulse pulse(0.0f, out.rate, 0.25f);
  const auto hold = static_cast<float>(seconds);
  renderVoice(out, time, seconds + 0.02, [&](std::size_t f, float t) {
    // With three notes at 50 a second each lasts 20 ms: at 0.07 s the product is 3.5, cut to 3,
    // and 3 % 3 is the first note again.
    const auto which = static_cast<std::size_t>(t * cyclesPerSecond) % steps.size();
    pulse.setStep(steps[which]);
    // The level settles from 1 to 0.65 with a time constant of 0.1 s, so each chord has a soft
    // accent.
    const float env = gain * clickFreeAttack(t) * (0.65f + 0.35f * std::exp(-t * 10.0f)) * released(t, hold, 0.02f);
    const float v = env * pulse.next();
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addTriangleBass(StereoBuffer& out, double time, double seconds, int note, float gain) {
  const float step = midiToHz(note) / static_cast<float>(out.rate);
  float phase = 0;
  const auto hold = static_cast<float>(seconds);
  renderVoice(out, time, seconds + 0.005, [&](std::size_t f, float t) {
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    // The floor cuts the triangle into sixteen levels, -8 to 7 over 7.5: at phase 0.3 the plain
    // value 0.2 becomes 1.5, then 1, then 0.133.
    const float tri = std::floor((phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase) * 7.5f) / 7.5f;
    // Only the 3 ms edges are shaped, against clicks.
    const float env = std::min(1.0f, t * 330.0f) * released(t, hold, 0.005f);
    const float v = gain * env * tri;
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addRoundBass(StereoBuffer& out, double time, double seconds, int note, float gain) {
  const float step = midiToHz(note) / static_cast<float>(out.rate);
  float phase = 0;
  const auto hold = static_cast<float>(seconds);
  renderVoice(out, time, seconds + 0.08, [&](std::size_t f, float t) {
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    const float x = 1.6f * (SineTable::at(phase) + 0.2f * SineTable::at(2.0f * phase));
    // Soft saturation: an x of 1.6 comes out as 0.615, and no input reaches 1, so the gain bounds
    // the output.
    const float shaped = x / (1.0f + std::abs(x));
    const float env = std::min(1.0f, t * 120.0f) * released(t, hold, 0.08f);
    const float v = gain * env * shaped;
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addSynthBass(StereoBuffer& out, double time, double seconds, int note, float gain, float cutoff, float envelope) {
  const float hz = midiToHz(note);
  Saw saw(hz, out.rate);
  const float step = hz / static_cast<float>(out.rate);
  float phase = 0;
  StateVariableFilter filter;
  const auto hold = static_cast<float>(seconds);
  int n = 0;
  renderVoice(out, time, seconds + 0.03, [&](std::size_t f, float t) {
    // The count starts at 0, so the cutoff is set before the first sample passes. With cutoff 300
    // and envelope 1200 it starts at 1500 Hz and is near 741 Hz after 0.1 s.
    if (n++ % kFilterUpdate == 0) filter.set(cutoff + envelope * std::exp(-t * 10.0f), 0.25f, out.rate);
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    const float env = std::min(1.0f, t * 200.0f) * released(t, hold, 0.03f);
    const float v = gain * env * (0.6f * filter.step(saw.next()).low + 0.5f * SineTable::at(phase));
    out.left[f] += v;
    out.right[f] += v;
  });
}

void addBreakPad(StereoBuffer& out, double time, double seconds, int note, float gain, float attack) {
  const float hz = midiToHz(note);
  Saw left(hz, out.rate, 0.0f);
  Saw right(hz, out.rate, 0.33f);
  StateVariableFilter lowLeft, lowRight;
  lowLeft.set(1300.0f, 0.0f, out.rate);
  lowRight.set(1300.0f, 0.0f, out.rate);
  const auto hold = static_cast<float>(seconds);
  constexpr float kRelease = 0.6f;  // seconds: crossfades into the next chord's rise
  renderVoice(out, time, seconds + kRelease, [&](std::size_t f, float t) {
    // When the next chord starts as this hold ends and its attack is also 0.6 s, the two ramps add
    // up to 1 throughout.
    const float env = gain * std::min(1.0f, t / attack) * released(t, hold, kRelease);
    out.left[f] += env * lowLeft.step(left.next()).low;
    out.right[f] += env * lowRight.step(right.next()).low;
  });
}

void addSoftBell(StereoBuffer& out, double time, int note, float gain, float pan) {
  const float step = midiToHz(note) / static_cast<float>(out.rate);
  const Pan p = panned(gain, pan);
  float phase = 0;
  // A bell has no hold or release; by 2.8 s its main decay is down to about 0.002.
  renderVoice(out, time, 2.8, [&](std::size_t f, float t) {
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
    // The partial at 2.76 times the pitch is what makes it a bell.
    const float v = std::min(1.0f, t * 80.0f) * std::exp(-t * 2.2f) *
                    (SineTable::at(phase) + 0.25f * std::exp(-t * 3.0f) * SineTable::at(2.76f * phase));
    out.left[f] += p.left * v;
    out.right[f] += p.right * v;
  });
}

void addRiser(StereoBuffer& out, double time, double seconds, float gain, NoiseSource& noise) {
  StateVariableFilter left, right;
  const auto length = static_cast<float>(seconds);
  int n = 0;
  renderVoice(out, time, seconds, [&](std::size_t f, float t) {
    // Runs from 0 to 1 over the riser, so seconds must be above zero.
    const float x = t / length;
    if (n++ % kFilterUpdate == 0) {
      // A power of x gives every octave the same time: halfway up the cutoff is about 1.9 kHz, not
      // the 4.6 kHz of a straight line.
      const float cutoff = 400.0f * std::pow(22.0f, x);  // 400 Hz to 8.8 kHz
      left.set(cutoff, 0.5f, out.rate);
      right.set(cutoff, 0.5f, out.rate);
    }
    // Rising with the square of the time, and a quick fade in the last 50 ms
    // so the downbeat after it is clean.
    const float env = gain * x * x * std::min(1.0f, (length - t) * 20.0f);
    // Each channel draws its own noise value, which makes the sweep wide. That takes two values a
    // sample from the shared source, so a change of length also changes the noise that later
    // voices get from it.
    out.left[f] += env * left.step(noise.next()).band;
    out.right[f] += env * right.step(noise.next()).band;
  });
}

}  // namespace beatclimb::synth
