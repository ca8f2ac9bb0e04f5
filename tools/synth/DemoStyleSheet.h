#pragma once

#include <string_view>

#include "synth/DemoSong.h"
#include "synth/LeadLine.h"

namespace beatclimb::synth {

// One bar of each drum of a section, as parseDrumBar reads it; empty when
// that drum does not play. snare is the clap in the house kit.
struct DrumBars {
  std::string_view kick;
  std::string_view snare;
  std::string_view hat;
  std::string_view openHat;
  std::string_view shaker;
  std::string_view ride;
};

// The chords of a section: a rhythm ("x" strikes, "-" holds, "." rests) and
// the lowest note of their voicing (DemoBand::voicing).
struct KeysPart {
  std::string_view rhythm;
  int low;  // MIDI
};

// What a style plays and how it is mixed.
//
// The level reads fast runs of beats in the bass band (86 to 387 Hz) as
// launch chains, so outside fills everything that starts a sound there (kick,
// snare, bass, chords voiced below kLowestFreeNote) starts on a multiple of
// bassGridSteps sixteenths, chosen per tempo so that two such onsets are
// always more than a quarter of a second apart.
struct DemoStyleSheet {
  DrumBars intro, verse, chorus, outro;
  std::string_view verseBass, chorusBass;  // semitones above the chord root (parseSemitoneBar)
  int bassLow;                             // MIDI: the bass root is the lowest at or above it
  KeysPart verseKeys, chorusKeys;
  int bassGridSteps;
  double swing;  // share of a sixteenth the off sixteenths are late
  LeadSound verseLead, chorusLead;
  float reverbSeconds;            // decay to -60 dB
  float musicReverb, leadReverb;  // send levels
  double delayBeats;
  float delayFeedback, delayWet;
  float duck;      // how far each kick pushes the chords down, 0 to 1
  float loudness;  // dBFS RMS of the choruses after mastering
  float breakPad;  // gain of each pad voice in a break, set so the break sits about 9 dB under the choruses
};

// The lowest note a tune or an arpeggio may use off the bass grid: B4, two
// analysis bins clear of the bass band's top, so its window leakage stays out.
inline constexpr int kLowestFreeNote = 71;
// And in a break, clear of the low midrange too (B5), so the break's tune
// leaves the level's quiet test alone.
inline constexpr int kLowestBreakNote = 83;

const DemoStyleSheet& demoStyleSheet(DemoStyle style);

// How hard drums and bass play in a section, 1 in a chorus: the verse sits
// a little back, so that the chorus lifts.
inline float sectionLevel(DemoSection section) {
  switch (section) {
    case DemoSection::Chorus:
      return 1.0f;
    case DemoSection::Verse:
      return 0.75f;  // -2.5 dB
    default:
      return 0.7f;  // -3 dB
  }
}

}  // namespace beatclimb::synth
