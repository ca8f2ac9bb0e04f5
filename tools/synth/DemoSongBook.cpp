#include "synth/DemoSongBook.h"

#include <vector>

namespace beatclimb::synth {
namespace {

using Q = ChordQuality;
using S = DemoSection;

// The tunes are written for their chords: strong beats on chord tones, the
// hooks built from one motif moved down the scale with the harmony. Tunes
// stay at or above B4 (B5 in breaks); see DemoStyleSheet for why. They are
// laid out as a score, one bar a line.
// clang-format off

// House in A minor: a syncopated hook falling through F, G, Em, Am.
DemoSong neonStairs() {
  return {
      .title = "Neon Stairs",
      .style = DemoStyle::House,
      .bpm = 124,
      .leadTonic = 69,  // A4
      .scale = kAeolian,
      .verseChords = {{0, Q::Minor}, {8, Q::Major}, {3, Q::Major}, {10, Q::Major}},   // Am F C G
      .chorusChords = {{8, Q::Major}, {10, Q::Major}, {7, Q::Minor}, {0, Q::Minor}},  // F G Em Am
      .breakChords = {{8, Q::Major}, {3, Q::Major}, {10, Q::Major}, {0, Q::Minor}},   // F C G Am
      .verseTune = {". . 7 . . . 7 . 6 . 4 . . . . .",
                    ". . 5 . . . 5 . 4 . 2 . . . . .",
                    ". . 4 . . . 4 . 2 . 4 . 6 . . .",
                    "8 - - - 6 - - - . . . . . . . ."},
      .chorusTune = {"4 . 5 . 4 . 2 - . . 7 . 5 - - -",
                     "3 . 4 . 3 . 1 - . . 6 . 3 - - -",
                     "4 . 6 . 4 . 1 - . . 6 . 8 . 7 -",
                     "7 - - - 4 - 2 - - - - - . . . .",
                     "4 . 5 . 4 . 2 - . . 7 . 5 - - -",
                     "3 . 4 . 3 . 1 - . . 6 . 3 - - -",
                     "4 . 6 . 4 . 1 - . . 6 . 8 . 7 -",
                     "7 - 6 - 4 - 2 - 4 - - - - - . ."},
      .breakTune = {"9 - - - - - - - 12 - - - - - - -",
                    "11 - - - - - - - 9 - - - - - - -",
                    "10 - - - - - - - 8 - - - 10 - - -",
                    "9 - - - - - - - - - - - . . . ."},
      .sections = {{S::Intro, 4}, {S::Verse, 8}, {S::Chorus, 8}, {S::Verse, 8},
                   {S::Break, 8}, {S::Chorus, 8}, {S::Chorus, 8}, {S::Outro, 4}},
      .seed = 11,
  };
}

// Lo-fi in F major: ninth chords on a ii-V-I, a flute that takes its time.
DemoSong paperLanterns() {
  return {
      .title = "Paper Lanterns",
      .style = DemoStyle::LoFi,
      .bpm = 86,
      .leadTonic = 65,  // F4
      .scale = kIonian,
      .verseChords = {{2, Q::Minor9}, {7, Q::Dominant7}, {0, Q::Major9}, {9, Q::Minor7}},   // Gm9 C7 Fmaj9 Dm7
      .chorusChords = {{5, Q::Major7}, {4, Q::Minor7}, {9, Q::Minor7}, {7, Q::Dominant7}},  // Bbmaj7 Am7 Dm7 C7
      .breakChords = {{5, Q::Major7}, {5, Q::Major7}, {0, Q::Major7}, {0, Q::Major7}},      // Bbmaj7 Fmaj7
      .verseTune = {". . . . 9 . 8 - 7 . . . 5 - . .",
                    ". . . . 6 . 7 . 8 - - - 6 - . .",
                    "4 - . . 6 - 7 - 9 - - - - - . .",
                    ". . 7 . 9 . 7 . 5 - - - - - - -"},
      .chorusTune = {"10 - 9 - 7 - 5 - . . 7 . 9 - - -",
                     "8 - 6 - 4 - 6 - . . . . 9 - - -",
                     "12 - 11 - 9 - 7 - . . 9 . 11 - 12 -",
                     "11 - - - 10 - 8 - - - - - . . . .",
                     "10 - 9 - 7 - 5 - . . 7 . 9 - - -",
                     "8 - 6 - 4 - 6 - . . . . 9 - - -",
                     "12 - 11 - 9 - 7 - . . 9 . 11 - 12 -",
                     "11 - 10 - 8 - 6 - 7 - - - - - . ."},
      .breakTune = {"12 - - - - - - - 14 - - - - - - -",
                    "13 - - - - - - - 12 - - - - - - -",
                    "11 - - - - - - - 13 - - - - - - -",
                    "14 - - - - - - - - - - - . . . ."},
      .sections = {{S::Intro, 2}, {S::Verse, 8}, {S::Chorus, 8}, {S::Break, 4},
                   {S::Verse, 8}, {S::Chorus, 8}, {S::Outro, 2}},
      .seed = 23,
  };
}

// Chiptune in C major: a bouncing verse, a fanfare of a chorus, the last
// chorus a whole step up.
DemoSong pixelHarbour() {
  return {
      .title = "Pixel Harbour",
      .style = DemoStyle::Chiptune,
      .bpm = 150,
      .leadTonic = 72,  // C5
      .scale = kIonian,
      .verseChords = {{9, Q::Minor}, {5, Q::Major}, {0, Q::Major}, {7, Q::Major}},   // Am F C G
      .chorusChords = {{0, Q::Major}, {7, Q::Major}, {9, Q::Minor}, {5, Q::Major}},  // C G Am F
      .breakChords = {{5, Q::Major}, {7, Q::Major}, {4, Q::Minor}, {9, Q::Minor}},   // F G Em Am
      .verseTune = {"5 . 4 . 2 . 4 . 5 - - - 7 - 5 -",
                    "3 . 2 . 0 . 2 . 3 - - - 5 - 3 -",
                    "2 . 4 . 7 . 4 . 2 . 4 . 7 - 9 -",
                    "8 - - - 6 - - - 4 - - - . . . ."},
      .chorusTune = {"7 - - - 4 - 7 - 9 - 8 - 7 - 4 -",
                     "6 - - - 4 - 6 - 8 - 7 - 6 - 4 -",
                     "5 - - - 2 - 5 - 7 - 6 - 5 - 7 -",
                     "8 - - - - - 7 - 5 - - - 3 - - -",
                     "7 - - - 4 - 7 - 9 - 8 - 7 - 4 -",
                     "6 - - - 4 - 6 - 8 - 7 - 6 - 4 -",
                     "5 - - - 2 - 5 - 7 - 6 - 5 - 7 -",
                     "5 - 7 - 8 - 9 - 10 - - - - - . ."},
      .breakTune = {"10 - - - - - - - 9 - - - - - - -",
                    "8 - - - - - - - 6 - - - - - - -",
                    "7 - - - - - - - 9 - - - - - - -",
                    "7 - - - - - - - - - - - . . . ."},
      .sections = {{S::Intro, 4}, {S::Verse, 8}, {S::Chorus, 8}, {S::Break, 8},
                   {S::Verse, 8}, {S::Chorus, 8}, {S::Chorus, 8, 2}, {S::Outro, 4, 2}},
      .seed = 37,
  };
}

// Synthwave in D minor: pulsing eighths, a gated snare, a lead that glides
// up to the major V at the end of each phrase.
DemoSong velvetHighway() {
  return {
      .title = "Velvet Highway",
      .style = DemoStyle::Synthwave,
      .bpm = 104,
      .leadTonic = 74,  // D5
      .scale = kAeolian,
      .verseChords = {{0, Q::Minor}, {8, Q::Major}, {5, Q::Minor}, {7, Q::Major}},    // Dm Bb Gm A
      .chorusChords = {{8, Q::Major}, {3, Q::Major}, {10, Q::Major}, {7, Q::Major}},  // Bb F C A
      .breakChords = {{8, Q::Major}, {8, Q::Major}, {5, Q::Minor},  // Bb Bb Gm Gm A A
                      {5, Q::Minor}, {7, Q::Major}, {7, Q::Major}},
      .verseTune = {"4 - - - - - 2 - 4 - - - 7 - - -",
                    "5 - - - - - 4 - 2 - - - 0 - - -",
                    "3 - - - 5 - 7 - 8 - - - 7 - 5 -",
                    "4 - - - - - - - 6# - - - 4 - - -"},
      .chorusTune = {"7 - 5 - 4 - 2 - . . 4 - 5 - 7 -",
                     "9 - 7 - 6 - 4 - . . 2 - 4 - - -",
                     "8 - 6 - 3 - 1 - . . 3 - 6 - 8 -",
                     "7 - - - 6# - - - 4 - - - - - - -",
                     "7 - 5 - 4 - 2 - . . 4 - 5 - 7 -",
                     "9 - 7 - 6 - 4 - . . 2 - 4 - - -",
                     "8 - 6 - 3 - 1 - . . 3 - 6 - 8 -",
                     "4 - 6# - 8 - - - 11 - - - - - . ."},
      .breakTune = {"7 - - - - - - - 9 - - - - - - -",
                    "8 - - - - - - - 7 - - - - - - -",
                    "10 - - - - - - - 7 - - - - - - -",
                    "9 - - - - - - - 10 - - - - - - -",
                    "8 - - - - - - - 6# - - - - - - -",
                    "11 - - - - - - - - - - - . . . ."},
      .sections = {{S::Intro, 4}, {S::Verse, 8}, {S::Chorus, 8}, {S::Verse, 8},
                   {S::Break, 6}, {S::Chorus, 8}, {S::Outro, 4}},
      .seed = 41,
  };
}

// clang-format on

}  // namespace

std::span<const DemoSong> DemoSongBook::songs() {
  static const std::vector<DemoSong> kSongs = {neonStairs(), paperLanterns(), pixelHarbour(), velvetHighway()};
  return kSongs;
}

const DemoSong* DemoSongBook::find(std::string_view title) {
  for (const DemoSong& song : songs()) {
    if (song.title == title) return &song;
  }
  return nullptr;
}

}  // namespace beatclimb::synth
