#include "synth/SongSynth.h"

#include <algorithm>
#include <cmath>

#include "synth/StereoBuffer.h"
#include "synth/SynthRandom.h"
#include "synth/Voices.h"

namespace beatclimb::synth {
namespace {

constexpr int kStepsPerBeat = 4;  // sixteenth notes
// Fills fall on the last two beats of a bar: eight sixteenths.
constexpr int kFillSteps = 8;
// Pitches of a tom fill, falling through the bass band (86 to 387 Hz) so each
// hit also lights bins the previous one left dark.
constexpr float kTomFill[kFillSteps] = {340, 290, 250, 215, 185, 160, 135, 115};

struct SectionMix {
  float pad;       // per pad voice
  double padRise;  // seconds
  bool kick;
  bool snare;
  int hatsPerBeat;  // 0, 2 or 4
  float hat;
  bool bass;
  bool stabs;
  bool arpeggio;
  bool bells;
};

SectionMix mixFor(SectionKind kind) {
  switch (kind) {
    case SectionKind::Intro:
      return {0.05f, 1.0, false, false, 2, 0.05f, false, false, false, false};
    case SectionKind::Groove:
      return {0.045f, 0.2, true, false, 2, 0.09f, true, false, false, false};
    case SectionKind::Drop:
      return {0.04f, 0.1, true, true, 4, 0.08f, true, true, true, false};
    case SectionKind::Break:
      return {0.06f, 1.5, false, false, 0, 0.0f, false, false, false, true};
    case SectionKind::Outro:
      return {0.05f, 1.0, false, false, 0, 0.0f, false, false, false, false};
  }
  return {};
}

// Bar times come from the tempo, so the song drifts from whole frames; a hit
// lands on the sample nearest its beat.
class Arranger {
 public:
  Arranger(const SongPlan& plan, StereoBuffer& out)
      : plan_(plan),
        out_(out),
        random_(plan.seed ^ 0xA5A5A5A5ull),
        noise_(static_cast<std::uint32_t>(plan.seed) * 2654435761u + 1u) {}

  void run() {
    for (std::size_t b = 0; b < plan_.bars.size(); ++b) {
      barDrums(b);
      barTones(b);
    }
    pads();
    air();
  }

 private:
  double barStart(std::size_t b) const { return static_cast<double>(b) * plan_.barSeconds(); }
  double step() const { return plan_.beatSeconds() / kStepsPerBeat; }

  // The game reads the song in blocks of 1024 samples. A hit that starts
  // half-way into a block spreads its rise over two blocks and may not stand
  // out from its neighbours; moved to the nearest block start (at most 12 ms
  // at 44.1 kHz, a drummer's looseness) it rises in one.
  double onAnalysisFrame(double seconds) const {
    constexpr double kAnalysisFrame = 1024;  // samples
    return std::round(seconds * out_.rate / kAnalysisFrame) * kAnalysisFrame / out_.rate;
  }

  void barDrums(std::size_t b) {
    const Bar& bar = plan_.bars[b];
    const SectionMix mix = mixFor(bar.section);
    const double t0 = barStart(b);
    const double beat = plan_.beatSeconds();
    const bool outroHats = bar.section == SectionKind::Outro && bar.firstOfSection;
    for (int i = 0; i < 4; ++i) {
      const double t = t0 + i * beat;
      // The fill takes the place of the kick on its beats: a kick's thump
      // would raise the local average that each fill hit has to stand out from.
      const bool fillBeat = bar.fill != FillKind::None && i >= 2;
      if (mix.kick && !fillBeat) addKick(out_, t, bar.section == SectionKind::Drop ? 0.9f : 0.8f);
      if (mix.snare && (i == 1 || i == 3)) addSnare(out_, t, 0.45f, noise_);
      if (mix.hatsPerBeat == 2 || outroHats) {
        addHat(out_, t + beat / 2, mix.hat > 0 ? mix.hat * 1.4f : 0.04f, 0.05f, 0.3f, noise_);
        addHat(out_, t, mix.hat > 0 ? mix.hat * 0.7f : 0.02f, 0.02f, 0.3f, noise_);
      } else if (mix.hatsPerBeat == 4) {
        for (int s = 0; s < kStepsPerBeat; ++s) {
          const bool offbeat = s == 2;
          addHat(out_, t + s * step(),
                 mix.hat * (offbeat  ? 1.6f
                            : s == 0 ? 1.0f
                                     : 0.6f),
                 offbeat ? 0.12f : 0.03f, 0.3f, noise_);
        }
      }
    }
    if (bar.fill == FillKind::None) return;
    const double fillStart = t0 + 2 * beat;
    for (int s = 0; s < kFillSteps; ++s) {
      const double t = onAnalysisFrame(fillStart + s * step());
      const float swell = 0.75f + 0.2f * static_cast<float>(s) / (kFillSteps - 1);
      if (bar.fill == FillKind::TomRoll) {
        addTom(out_, t, kTomFill[s], swell);
      } else {
        addSnare(out_, t, 0.5f * swell, noise_);
        addTom(out_, t, 240.0f - 12.0f * static_cast<float>(s), 0.6f * swell);
      }
    }
  }

  void barTones(std::size_t b) {
    const Bar& bar = plan_.bars[b];
    const SectionMix mix = mixFor(bar.section);
    const double t0 = barStart(b);
    const double beat = plan_.beatSeconds();
    const int root = bar.chord[0];
    if (mix.bass) {
      // On the beats only, under the kick: the bass adds no onsets between
      // kicks that could run together with them into a false fill.
      for (int i = 0; i < 4; ++i) {
        const int note = root - 12 + (bar.section == SectionKind::Drop && i % 2 == 1 ? 12 : 0);
        addBass(out_, t0 + i * beat, beat * 0.85, note, 0.28f);
      }
    }
    if (mix.stabs) {
      // Offbeat stabs two octaves up, clear of the bass band.
      for (int i = 0; i < 4; ++i) {
        if (i == 3 && bar.fill != FillKind::None) continue;
        for (int n = 0; n < 3; ++n)
          addStab(out_, t0 + i * beat + beat / 2, bar.chord[static_cast<std::size_t>(n)] + 24, 0.05f, 0.4f * (n - 1));
      }
    }
    if (mix.arpeggio) {
      static constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int s = 0; s < 4 * kStepsPerBeat; ++s) {
        const int tone = bar.chord[static_cast<std::size_t>(kPattern[s % 8])] + 24 + (s >= 8 ? 12 : 0);
        addPluck(out_, t0 + s * step(), tone, s % 4 == 0 ? 0.06f : 0.04f, s % 2 == 0 ? -0.5f : 0.5f);
      }
    }
    if (mix.bells) {
      // A sparse tune of chord tones at C6 or above: above the low bands, so
      // the passage stays quiet for the beat detector.
      for (int i = 0; i < 4; i += 1) {
        if (!random_.chance(i == 0 ? 0.9 : 0.45)) continue;
        int note = bar.chord[static_cast<std::size_t>(random_.range(0, 3))] + 24;
        while (note < 84) note += 12;
        addBell(out_, t0 + i * beat, note, 0.05f, random_.chance(0.5) ? -0.3f : 0.3f);
      }
    }
  }

  // One pad chord per run of bars with the same chord and section.
  void pads() {
    std::size_t first = 0;
    for (std::size_t b = 1; b <= plan_.bars.size(); ++b) {
      const bool ends = b == plan_.bars.size() || plan_.bars[b].chord != plan_.bars[first].chord ||
                        plan_.bars[b].section != plan_.bars[first].section;
      if (!ends) continue;
      const Bar& bar = plan_.bars[first];
      const SectionMix mix = mixFor(bar.section);
      const double t = barStart(first);
      const double length = barStart(b) - t;
      for (int n = 0; n < 3; ++n) addPad(out_, t, length, bar.chord[static_cast<std::size_t>(n)], mix.pad, mix.padRise);
      first = b;
    }
  }

  // A faint bed of air under the quiet passages: it keeps their spectrum
  // moving evenly, so codec noise in an otherwise still passage is not taken
  // for onsets.
  void air() {
    for (std::size_t b = 0; b < plan_.bars.size(); ++b) {
      const SectionKind kind = plan_.bars[b].section;
      if (kind != SectionKind::Break && kind != SectionKind::Intro && kind != SectionKind::Outro) continue;
      if (b > 0 && plan_.bars[b - 1].section == kind) continue;
      std::size_t end = b;
      while (end < plan_.bars.size() && plan_.bars[end].section == kind) ++end;
      addAir(out_, barStart(b), barStart(end), 0.012f, noise_);
    }
  }

  const SongPlan& plan_;
  StereoBuffer& out_;
  SynthRandom random_;
  NoiseSource noise_;
};

// Soft saturation (a rational tanh) with a fade at both ends: peaks bend
// instead of clipping, and the song neither starts nor stops with a click.
void master(StereoBuffer& buffer, std::vector<float>& interleaved) {
  const std::size_t frames = buffer.frames();
  const auto fade = static_cast<std::size_t>(buffer.rate) * 2;
  interleaved.resize(frames * 2);
  const auto shape = [](float x) {
    x = std::clamp(x * 0.9f, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
  };
  for (std::size_t n = 0; n < frames; ++n) {
    float gain = 1.0f;
    if (n < buffer.rate / 50u) gain = static_cast<float>(n) / static_cast<float>(buffer.rate / 50u);
    if (frames - n < fade) gain = static_cast<float>(frames - n) / static_cast<float>(fade);
    interleaved[2 * n] = gain * shape(buffer.left[n]);
    interleaved[2 * n + 1] = gain * shape(buffer.right[n]);
  }
}

}  // namespace

SongSynth::SongSynth(SynthOptions options) : options_(options), plan_(makeSongPlan(options.seconds, options.seed)) {}

std::vector<float> SongSynth::render() const {
  const auto frames = static_cast<std::size_t>(std::max(0.0, options_.seconds) * options_.rate);
  StereoBuffer buffer(options_.rate, frames);
  Arranger(plan_, buffer).run();
  std::vector<float> interleaved;
  master(buffer, interleaved);
  return interleaved;
}

}  // namespace beatclimb::synth
