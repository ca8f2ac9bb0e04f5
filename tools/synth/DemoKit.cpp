#include "synth/DemoKit.h"

#include <cassert>
#include <cmath>

#include "synth/KitVoices.h"
#include "synth/StepPattern.h"
#include "synth/Voices.h"

namespace beatclimb::synth {
namespace {

// Fills take the last two beats of a bar: eight sixteenths.
constexpr int kFillFrom = 8;  // step
// Pitches of a tom fill, falling through the bass band (86 to 387 Hz), so
// each hit also lights bins the one before left dark.
constexpr float kTomFill[8] = {340, 290, 250, 215, 185, 160, 135, 115};
constexpr double kAnalysisBlock = 1024;  // samples the game reads the song in

const DrumBars& barsFor(const DemoStyleSheet& sheet, DemoSection section) {
  switch (section) {
    case DemoSection::Intro:
      return sheet.intro;
    case DemoSection::Chorus:
      return sheet.chorus;
    case DemoSection::Outro:
      return sheet.outro;
    default:
      return sheet.verse;
  }
}

}  // namespace

DemoKit::DemoKit(DemoStyle style, const DemoPlan& plan, DemoMix& mix, std::uint64_t seed)
    : style_(style),
      sheet_(demoStyleSheet(style)),
      plan_(plan),
      mix_(mix),
      random_(seed ^ 0x6B1Dull),
      noise_(static_cast<std::uint32_t>(seed) * 2654435761u + 7u) {}

double DemoKit::stepTime(std::size_t bar, int step) const {
  const double swing = (step % 2 == 1) ? sheet_.swing * plan_.stepSeconds() : 0.0;
  return plan_.barStart(bar) + step * plan_.stepSeconds() + swing;
}

void DemoKit::kick(double t, float gain) {
  mix_.kicks.push_back(t);
  switch (style_) {
    case DemoStyle::House:
      addTunedKick(mix_.main, t, 0.85f * gain, 150, 50, 0.11f, 0.25f, noise_);
      break;
    case DemoStyle::LoFi:
      addTunedKick(mix_.main, t, 0.8f * gain, 120, 52, 0.09f, 0.1f, noise_);
      break;
    case DemoStyle::Chiptune:
      addChipKick(mix_.main, t, 0.55f * gain);
      break;
    case DemoStyle::Synthwave:
      addTunedKick(mix_.main, t, 0.85f * gain, 140, 46, 0.13f, 0.2f, noise_);
      break;
  }
}

void DemoKit::snare(double t, float gain) {
  switch (style_) {
    case DemoStyle::House:
      addClap(mix_.main, t, 0.32f * gain, 0.0f, noise_);
      addClap(mix_.reverbSend, t, 0.2f * gain, 0.0f, noise_);
      break;
    case DemoStyle::LoFi:
      addSnare(mix_.main, t, 0.38f * gain, noise_);
      addSnare(mix_.reverbSend, t, 0.2f * gain, noise_);
      break;
    case DemoStyle::Chiptune:
      addChipSnare(mix_.main, t, 0.22f * gain, noise_);
      break;
    case DemoStyle::Synthwave:
      addGatedSnare(mix_.main, t, 0.42f * gain, noise_);
      addGatedSnare(mix_.reverbSend, t, 0.35f * gain, noise_);
      break;
  }
}

void DemoKit::hat(double t, float gain, bool open) {
  // A little give in every hit, as a drummer's hand has.
  const auto feel = static_cast<float>(0.85 + 0.3 * random_.unit());
  const float pan = 0.25f;
  switch (style_) {
    case DemoStyle::Chiptune:
      addChipHat(mix_.main, t, 0.09f * gain * feel, open ? 0.12f : 0.02f, noise_);
      break;
    case DemoStyle::LoFi:
      if (open) {
        addOpenHat(mix_.main, t, 0.05f * gain * feel, 0.18f, pan, noise_);
      } else {
        addHat(mix_.main, t, 0.07f * gain * feel, 0.035f, pan, noise_);
      }
      break;
    default:
      if (open) {
        addOpenHat(mix_.main, t, 0.08f * gain * feel, 0.16f, -pan, noise_);
      } else {
        addHat(mix_.main, t, 0.09f * gain * feel, 0.03f, pan, noise_);
      }
      break;
  }
}

void DemoKit::shaker(double t, float gain) {
  const auto feel = static_cast<float>(0.8 + 0.4 * random_.unit());
  addShaker(mix_.main, t, 0.09f * gain * feel, -0.4f, noise_);
}

void DemoKit::ride(double t, float gain) {
  const auto feel = static_cast<float>(0.9 + 0.2 * random_.unit());
  if (style_ == DemoStyle::Chiptune) {
    addChipHat(mix_.main, t, 0.07f * gain * feel, 0.15f, noise_);
  } else {
    addRide(mix_.main, t, 0.11f * gain * feel, 0.35f, noise_);
  }
}

void DemoKit::crash(double t) {
  if (style_ == DemoStyle::Chiptune) {
    addChipHat(mix_.main, t, 0.1f, 0.5f, noise_);
  } else {
    addCrash(mix_.main, t, 0.11f, -0.3f, noise_);
    addCrash(mix_.reverbSend, t, 0.06f, 0.3f, noise_);
  }
}

void DemoKit::fill(std::size_t bar) {
  const DemoBar& b = plan_.bars[bar];
  // A hit that starts half-way into a block spreads its rise over two blocks
  // and may not stand out from its neighbours; moved to the nearest block
  // start (at most 12 ms at 44.1 kHz, a drummer's looseness) it rises in one.
  const auto onBlock = [&](double t) {
    const double rate = mix_.main.rate;
    return std::round(t * rate / kAnalysisBlock) * kAnalysisBlock / rate;
  };
  const bool roll = b.section == DemoSection::Break || style_ == DemoStyle::House;
  for (int s = 0; s < 8; ++s) {
    const double t = onBlock(plan_.barStart(bar) + (kFillFrom + s) * plan_.stepSeconds());
    const float swell = 0.6f + 0.4f * static_cast<float>(s) / 7.0f;
    if (roll) {
      // A snare roll building to the downbeat, a tom under each hit for body.
      const float build = b.section == DemoSection::Break ? 0.5f + 0.5f * static_cast<float>(s) / 7.0f : 1.0f;
      addSnare(mix_.main, t, 0.4f * swell * build, noise_);
      addFillTom(mix_.main, t, 240.0f - 12.0f * static_cast<float>(s), 0.5f * swell * build, 0.0f, noise_);
    } else {
      const float pan = 0.6f - 0.17f * static_cast<float>(s);  // the toms sweep across the kit
      addFillTom(mix_.main, t, kTomFill[s], 0.45f * swell, pan, noise_);
    }
  }
}

void DemoKit::playBar(std::size_t bar) {
  const DemoBar& b = plan_.bars[bar];
  if (b.fill) fill(bar);
  if (b.section == DemoSection::Break) return;
  if (b.section == DemoSection::Chorus && b.indexInSection == 0) crash(stepTime(bar, 0));

  const DrumBars& bars = barsFor(sheet_, b.section);
  // The house intro builds: its kick comes in half-way. Elsewhere the kick
  // plays from the start, and it has to: in a bar with nothing else in the
  // bass band the level hears a beat in the faintest leak of the arpeggio.
  const bool kickIn =
      style_ != DemoStyle::House || b.section != DemoSection::Intro || b.indexInSection >= b.sectionBars / 2;
  // The fill takes the place of kick and snare on its beats: their thump
  // would raise the local average that each fill hit has to stand out from.
  const int lowUntil = b.fill ? kFillFrom : kStepsPerBar;
  const float level = sectionLevel(b.section);
  const auto play = [&](std::string_view pattern, int until, auto hit) {
    if (pattern.empty()) return;
    const auto gains = parseDrumBar(pattern);
    assert(gains);
    for (int s = 0; s < until; ++s) {
      const float g = (*gains)[static_cast<std::size_t>(s)];
      if (g > 0) hit(stepTime(bar, s), g * level);
    }
  };
  if (kickIn) play(bars.kick, lowUntil, [&](double t, float g) { kick(t, g); });
  play(bars.snare, lowUntil, [&](double t, float g) { snare(t, g); });
  play(bars.hat, kStepsPerBar, [&](double t, float g) { hat(t, g, false); });
  play(bars.openHat, kStepsPerBar, [&](double t, float g) { hat(t, g, true); });
  play(bars.shaker, kStepsPerBar, [&](double t, float g) { shaker(t, g); });
  play(bars.ride, kStepsPerBar, [&](double t, float g) { ride(t, g); });
}

}  // namespace beatclimb::synth
