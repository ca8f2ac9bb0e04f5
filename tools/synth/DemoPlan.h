#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "synth/DemoSong.h"

namespace beatclimb::synth {

struct DemoBar {
  DemoSection section;
  int indexInSection;  // 0 for the section's first bar
  int sectionBars;
  Chord chord;
  int transpose;          // semitones, from the section
  std::string_view tune;  // the lead's bar; empty when the lead rests
  // A drum fill on the last two beats: sixteen-note hits with body in the
  // bass band, which the level turns into a launch chain.
  bool fill;
};

// A demo song laid out bar by bar. The song ends a short tail after its
// last bar, for the reverb to ring out.
struct DemoPlan {
  static constexpr double kTailSeconds = 2.5;

  double bpm = 120;
  std::vector<DemoBar> bars;

  double beatSeconds() const { return 60.0 / bpm; }
  double barSeconds() const { return 4 * beatSeconds(); }
  double stepSeconds() const { return beatSeconds() / 4; }
  double barStart(std::size_t bar) const { return static_cast<double>(bar) * barSeconds(); }
  double seconds() const { return barStart(bars.size()) + kTailSeconds; }
  // Start and end of every run of bars of one kind, in song seconds.
  std::vector<std::pair<double, double>> spans(DemoSection kind) const;
};

DemoPlan makeDemoPlan(const DemoSong& song);

}  // namespace beatclimb::synth
