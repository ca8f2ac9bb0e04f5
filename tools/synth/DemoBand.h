#pragma once

#include <cstddef>
#include <vector>

#include "synth/DemoMix.h"
#include "synth/DemoPlan.h"
#include "synth/DemoSong.h"
#include "synth/DemoStyleSheet.h"
#include "synth/LeadLine.h"
#include "synth/SynthRandom.h"

namespace beatclimb::synth {

// Everyone in the band but the drummer: bass, chords, the arpeggio, the lead
// and, in breaks, the pad, bells and air. Leads are collected bar by bar and
// played as whole lines at the end, so that notes tie across bar lines.
class DemoBand {
 public:
  DemoBand(const DemoSong& song, const DemoPlan& plan, DemoMix& mix);

  void playBar(std::size_t bar);
  void finish();

  // Chord tones placed in the octave from low up (ninth chords lose their
  // fifth, as a pianist would leave it out). With a low below
  // kLowestFreeNote and rootAlone, only the root stays down there and the
  // other tones go to the octave from kLowestFreeNote up: two held notes
  // close together in the bass band beat against each other, and a beat a
  // few times a second reads to the level as a run of fast beats.
  static std::vector<int> voicing(const Chord& chord, int tonicPitchClass, int low, bool rootAlone = true);

 private:
  double stepTime(std::size_t bar, int step) const;
  int root(const DemoBar& bar, int low) const;
  void bass(std::size_t bar);
  void keys(std::size_t bar);
  void arpeggio(std::size_t bar);
  void tune(std::size_t bar);
  void breakBar(std::size_t bar);

  const DemoSong& song_;
  const DemoStyleSheet& sheet_;
  const DemoPlan& plan_;
  DemoMix& mix_;
  NoiseSource noise_;
  // Lead lines by sound; a section change ends a line.
  std::vector<LeadNote> verseLine_, chorusLine_;
  bool open_ = false;  // the last tune note of the bar before runs to its end
};

}  // namespace beatclimb::synth
