#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace beatclimb::synth {

// The band a demo song is played by: its drum kit and patterns, bass, keys
// and lead sounds.
enum class DemoStyle {
  House,      // four-on-the-floor, octave bass, stabs and a pumping saw pad
  LoFi,       // swung boom-bap, round bass, electric piano, a breathy flute
  Chiptune,   // noise drums, triangle bass, fast pulse arpeggios
  Synthwave,  // gated snare, pulsing eighth bass, saw pad, gliding lead
};

enum class DemoSection {
  Intro,   // thin: part of the kit, the chords
  Verse,   // the groove and a quieter tune
  Chorus,  // everything, loud: the hook
  Break,   // no drums, no bass: pad, bells and air, so the level levitates
  Outro,   // the groove thinning out and fading
};

enum class ChordQuality { Major, Minor, Major7, Minor7, Dominant7, Major9, Minor9 };

struct Chord {
  int root;  // semitones above the key's tonic
  ChordQuality quality;
};

struct SectionSpan {
  DemoSection kind;
  int bars;
  int transpose = 0;  // semitones; a last chorus a step up
};

// A demo song as written: everything but the sounds, which its style gives.
//
// Tunes are written one bar per string, sixteen space-separated steps: a
// number starts a note on that scale degree above the lead tonic (7 is the
// octave, negative below; a trailing # or b raises or lowers it a
// semitone), "-" holds the note before, "." is a rest.
struct DemoSong {
  std::string_view title;  // also the file name: letters, digits and spaces
  DemoStyle style;
  double bpm;
  int leadTonic;                   // MIDI note of scale degree 0 of the tunes
  std::array<int, 7> scale;        // semitones of the degrees above the tonic
  std::vector<Chord> verseChords;  // one per bar, repeated; intro and outro too
  std::vector<Chord> chorusChords;
  std::vector<Chord> breakChords;
  std::vector<std::string_view> verseTune;  // one per bar, repeated
  std::vector<std::string_view> chorusTune;
  std::vector<std::string_view> breakTune;
  std::vector<SectionSpan> sections;
  std::uint64_t seed;  // the small choices: extra fills, accents
};

inline constexpr std::array<int, 7> kIonian = {0, 2, 4, 5, 7, 9, 11};   // major
inline constexpr std::array<int, 7> kAeolian = {0, 2, 3, 5, 7, 8, 10};  // natural minor

}  // namespace beatclimb::synth
