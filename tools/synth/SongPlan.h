#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace beatclimb::synth {

// How dense and loud a stretch of the song is.
enum class SectionKind {
  Intro,   // pad and soft hats
  Groove,  // four-on-the-floor kick, hats, bass, pad
  Drop,    // everything, loud: snare, sixteenth hats, bass, stabs, arpeggio
  Break,   // pad, air and a soft bell melody; no drums, so the level levitates
  Outro,   // pad fading out
};

// A drum fill in the last two beats of a bar: a run of sixteenth-note hits
// with low body, which the beat detector sees as a burst of fast bass onsets.
enum class FillKind { None, TomRoll, SnareRoll };

struct Bar {
  SectionKind section = SectionKind::Groove;
  std::array<int, 3> chord{};  // MIDI notes of the triad, root first
  FillKind fill = FillKind::None;
  bool firstOfSection = false;
};

// The arrangement of a whole song, bar by bar; everything random about the
// song is decided here, from the seed, so rendering is a pure function of it.
struct SongPlan {
  double bpm = 120;
  int keyRoot = 57;  // MIDI note of the key's tonic (A3)
  std::vector<Bar> bars;
  std::uint64_t seed = 0;

  double beatSeconds() const { return 60.0 / bpm; }
  double barSeconds() const { return 4 * beatSeconds(); }
};

SongPlan makeSongPlan(double seconds, std::uint64_t seed);

}  // namespace beatclimb::synth
