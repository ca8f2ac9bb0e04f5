#include "synth/SongPlan.h"

#include <cmath>

#include "synth/SynthRandom.h"

namespace beatclimb::synth {
namespace {

// Natural minor, in semitones above the tonic.
constexpr std::array<int, 7> kMinorScale = {0, 2, 3, 5, 7, 8, 10};

// Scale degrees (0 = i) of four-chord progressions that sound like pop in a
// minor key; each chord lasts two bars, so a progression spans eight.
constexpr std::array<std::array<int, 4>, 5> kProgressions = {{
    {0, 5, 2, 6},  // i  VI  III VII
    {0, 3, 6, 2},  // i  iv  VII III
    {5, 6, 0, 0},  // VI VII i   i
    {0, 6, 5, 6},  // i  VII VI  VII
    {3, 0, 6, 5},  // iv i   VII VI
}};
constexpr int kBarsPerChord = 2;

std::array<int, 3> triad(int keyRoot, int degree) {
  std::array<int, 3> notes{};
  for (int i = 0; i < 3; ++i) {
    const int step = degree + 2 * i;
    notes[static_cast<std::size_t>(i)] = keyRoot + kMinorScale[static_cast<std::size_t>(step % 7)] + 12 * (step / 7);
  }
  return notes;
}

struct Section {
  SectionKind kind;
  int bars;
};

// Intro, then rounds of groove, drop and break with a little variety, then an
// outro. Breaks last three or four bars (at least six seconds at 120 BPM) so
// each gives the level a levitation stretch.
std::vector<Section> arrange(int totalBars, SynthRandom& random) {
  std::vector<Section> sections;
  int used = 0;
  const auto add = [&](SectionKind kind, int bars) {
    bars = std::min(bars, totalBars - used);
    if (bars > 0) sections.push_back({kind, bars});
    used += bars;
  };
  const int outroBars = totalBars >= 24 ? 4 : 0;
  add(SectionKind::Intro, totalBars >= 16 ? 4 : 0);
  while (used < totalBars - outroBars) {
    const int left = totalBars - outroBars;
    const auto addCapped = [&](SectionKind kind, int bars) {
      if (used < left) add(kind, std::min(bars, left - used));
    };
    addCapped(SectionKind::Groove, random.chance(0.5) ? 8 : 4);
    addCapped(SectionKind::Drop, random.chance(0.6) ? 8 : 12);
    addCapped(SectionKind::Break, random.chance(0.5) ? 4 : 3);
  }
  add(SectionKind::Outro, outroBars);
  return sections;
}

}  // namespace

SongPlan makeSongPlan(double seconds, std::uint64_t seed) {
  SynthRandom random(seed);
  SongPlan plan;
  plan.seed = seed;
  plan.bpm = 118 + random.range(0, 7);     // 118 to 124
  plan.keyRoot = 52 + random.range(0, 8);  // E3 to B3
  const auto& progression = kProgressions[static_cast<std::size_t>(random.range(0, kProgressions.size()))];
  const int totalBars = std::max(1, static_cast<int>(std::ceil(seconds / plan.barSeconds())));

  for (const Section& section : arrange(totalBars, random)) {
    for (int i = 0; i < section.bars; ++i) {
      Bar bar;
      bar.section = section.kind;
      bar.firstOfSection = i == 0;
      const int index = static_cast<int>(plan.bars.size());
      const int degree = progression[static_cast<std::size_t>((index / kBarsPerChord) % 4)];
      bar.chord = triad(plan.keyRoot, degree);
      const bool drums = section.kind == SectionKind::Groove || section.kind == SectionKind::Drop;
      const bool lastOfSection = i == section.bars - 1;
      const bool endOfPhrase = i % 4 == 3;
      // Every section with drums ends on a fill; inside one, about half the
      // phrases do, so the level gets a launch group every few bars.
      if (drums && (lastOfSection || (endOfPhrase && random.chance(0.5)))) {
        bar.fill = random.chance(0.5) ? FillKind::TomRoll : FillKind::SnareRoll;
      }
      plan.bars.push_back(bar);
    }
  }
  return plan;
}

}  // namespace beatclimb::synth
