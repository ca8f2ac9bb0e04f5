/*
 * Renders a monophonic lead into both channels of a stereo buffer, adding to what is there. One
 * loop walks the notes in order and runs each up to the next note's start or the end of its own
 * release. Oscillator phase, filter, pitch and envelope level live outside that loop, so they
 * carry over from note to note; this is what makes glides and click-free retriggers possible.
 * Pitch and cutoff change at control steps, the envelope at each sample.
 */
#include "synth/LeadLine.h"

#include <algorithm>
#include <cmath>

#include "synth/Filters.h"
#include "synth/Oscillators.h"
#include "synth/SineTable.h"

namespace beatclimb::synth {
namespace {

constexpr int kControlRate = 16;  // samples between pitch and filter updates

// The oscillator of one timbre, with its pitch set from outside.
class LeadOscillator {
 public:
  LeadOscillator(const LeadSound& sound, int rate)
      : sound_(sound), rate_(rate), one_(0, rate), two_(0, rate, 0.43f), pulse_(0, rate, sound.duty) {}

  void setHz(float hz) {
    const float step = hz / static_cast<float>(rate_);
    step_ = step;
    one_.setStep(step);
    two_.setStep(step * 1.0046f);  // 8 cents
    pulse_.setStep(step);
  }

  float next() {
    switch (sound_.wave) {
      case LeadWave::Saw:
        return 0.5f * (one_.next() + two_.next());
      case LeadWave::Pulse:
        return pulse_.next();
      case LeadWave::Flute: {
        phase_ += step_;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return SineTable::at(phase_) + 0.12f * SineTable::at(2.0f * phase_) + 0.04f * SineTable::at(3.0f * phase_);
      }
    }
    return 0;
  }

 private:
  // Held by reference, so the sound must outlive the oscillator.
  const LeadSound& sound_;
  int rate_;
  Saw one_;
  Saw two_;
  Pulse pulse_;
  float step_ = 0;
  float phase_ = 0;
};

}  // namespace

void addLeadLine(StereoBuffer& out, const std::vector<LeadNote>& notes, const LeadSound& sound) {
  if (notes.empty()) return;
  LeadOscillator osc(sound, out.rate);
  StateVariableFilter filter;
  const float dt = 1.0f / static_cast<float>(out.rate);
  // The share of the remaining distance covered per control step: after glide seconds the pitch is
  // about 63% of the way. A coefficient of 1 arrives at once.
  const float glideCoef = sound.glide > 0 ? 1.0f - std::exp(-dt * kControlRate / sound.glide) : 1.0f;
  // A quarter of the release is the time constant, so the level is down to e^-4, about 2%, after
  // release seconds.
  const float releaseFade = std::exp(-dt / (sound.release / 4));
  const float decayFade = std::exp(-dt / std::max(sound.decay / 4, 1e-3f));
  float pitch = static_cast<float>(notes.front().note);  // MIDI, fractional while gliding
  float level = 0;                                       // the amplitude envelope, carried across notes

  for (std::size_t i = 0; i < notes.size(); ++i) {
    const LeadNote& note = notes[i];
    // The tolerance lets notes that meet exactly count as tied despite rounding.
    const bool tied = i > 0 && notes[i - 1].start + notes[i - 1].length >= note.start - 1e-6;
    const double nextStart = i + 1 < notes.size() ? notes[i + 1].start : note.start + note.length + sound.release * 6;
    const double end = std::min(nextStart, note.start + note.length + sound.release * 6);
    const std::size_t first = out.frameAt(note.start);
    const std::size_t last = std::min(out.frameAt(end), out.frames());
    const auto hold = static_cast<float>(note.length);
    const auto target = static_cast<float>(note.note);
    if (!tied || sound.glide <= 0) pitch = target;
    const float peak = note.velocity;
    // A retrigger rises from wherever the last note's release has got to: no click.
    const float attackLevel = level;
    for (std::size_t f = first, n = 0; f < last; ++f, ++n) {
      const float t = static_cast<float>(n) * dt;
      if (n % kControlRate == 0) {
        pitch += (target - pitch) * glideCoef;
        // Vibrato comes in gradually after the delay, as a player adds it.
        const float depth = sound.vibratoCents * std::clamp((t - sound.vibratoDelay) * 3.0f, 0.0f, 1.0f);
        // The phase runs on the buffer's frame count, so a new note does not restart it.
        const float vibrato = depth / 100.0f * SineTable::at(sound.vibratoHz * static_cast<float>(f) * dt);
        osc.setHz(440.0f * std::exp2((pitch + vibrato - 69.0f) / 12.0f));
        if (sound.cutoff > 0) {
          const float sweep = tied ? 0.0f : sound.cutoffEnvelope * std::exp(-t / std::max(sound.decay, 0.01f));
          filter.set(sound.cutoff + sweep, 0.2f, out.rate);
        }
      }
      // Tested first, so a note shorter than its attack releases from the level it has reached.
      if (t >= hold) {
        level *= releaseFade;
      } else if (!tied && t < sound.attack) {
        level = attackLevel + (peak - attackLevel) * t / sound.attack;
      } else {
        // A tied note skips the attack and drifts from the current level to its own floor:
        // velocity 0.5 with sustain 0.7 settles at 0.35.
        const float floor = peak * sound.sustain;
        level = floor + (level - floor) * decayFade;
      }
      const float x = osc.next();
      const float y = sound.cutoff > 0 ? filter.step(x).low : x;
      const float v = sound.gain * level * y;
      out.left[f] += v;
      out.right[f] += v;
    }
  }
}

}  // namespace beatclimb::synth
