/*
 * Holds the arrangement and mix settings of the four demo styles and hands them out by reference.
 * Each builder starts from an empty sheet and fills the same fields: drum, bass and key patterns,
 * two lead sounds, then effect and level numbers. DemoKit plays the drum strings, while
 * DemoMix::mixdown reads the reverb, delay, ducking and loudness values. Patterns divide a bar
 * into sixteen steps, but the tempo that sets a step's length comes from the song. The rhythms
 * therefore suit only tempos near the one named above each builder, and a change of bpm means
 * checking the note spacing again.
 */
#include "synth/DemoStyleSheet.h"

namespace beatclimb::synth {
namespace {

// 124 BPM: an eighth is 0.24 s, too close for two bass-band onsets, so the
// bass moves in quarters under the four-on-the-floor kick.
DemoStyleSheet house() {
  DemoStyleSheet s{};
  // Five strings leave the sixth pattern empty, and DemoKit::playBar skips an empty pattern, so
  // that instrument rests. The kick written here is also held back for the first half of a house
  // intro: with four bars it enters on the third.
  s.intro = {"X...x...X...x...", "", "..x...x...x...x.", "", "oxoxoxoxoxoxoxox"};
  s.verse = {"X...x...X...x...", "....X.......X...", "..x...x...x...x.", "", "o.o.o.o.o.o.o.o."};
  // In a bar with a fill, playBar stops the kick and snare strings after their first eight steps,
  // while the other patterns run to the end of the bar.
  s.chorus = {"X...x...X...x...", "....X.......X...", "xoxoxoxoxoxoxoxo", "..x...x...x...x.", "", "x...x...x...x..."};
  s.outro = {"X...x...X...x...", "", "..x...x...x...x.", "", "o.o.o.o.o.o.o.o."};
  s.verseBass = "0 - - . 12 - - . 0 - - . 12 - - .";
  s.chorusBass = "0 - - . 12 - - . 7 - - . 12 - - .";
  // MIDI note 33 is 55 Hz, about an octave above the 28 Hz high-pass in DemoMix. A lower value
  // would lose more of its level there.
  s.bassLow = 33;                                                      // A1
  s.verseKeys = {". . x . . . x . . . x . . . x .", kLowestFreeNote};  // offbeat stabs, voiced high
  s.chorusKeys = {"x - - - - - - - - - - - - - - -", 64};              // the pumping pad, struck once a bar
  // Matches the patterns above: each bass note and kick starts on step 0, 4, 8 or 12. Keep the two
  // in agreement when editing either.
  s.bassGridSteps = 4;
  s.swing = 0;
  // Designated initializers must follow the order in which the struct declares its members, or the
  // code doesn't compile.
  s.verseLead = {.wave = LeadWave::Pulse,
                 .duty = 0.5f,
                 .gain = 0.2f,
                 .attack = 0.003f,
                 .decay = 0.18f,
                 .sustain = 0.15f,
                 .release = 0.1f,
                 .cutoff = 1800,
                 .cutoffEnvelope = 3500,
                 .glide = 0,
                 .vibratoHz = 5.5f,
                 .vibratoCents = 0,
                 .vibratoDelay = 0.25f};
  s.chorusLead = {.wave = LeadWave::Saw,
                  .duty = 0.5f,
                  .gain = 0.38f,
                  .attack = 0.006f,
                  .decay = 0.4f,
                  .sustain = 0.75f,
                  .release = 0.15f,
                  .cutoff = 2600,
                  .cutoffEnvelope = 2600,
                  .glide = 0.03f,
                  .vibratoHz = 5.5f,
                  .vibratoCents = 12,
                  .vibratoDelay = 0.3f};
  s.reverbSeconds = 1.8f;
  s.musicReverb = 0.15f;
  s.leadReverb = 0.25f;
  // Three sixteenths, 0.363 s at 124 BPM. The echo of a note on an even step lands on an odd one,
  // between the eighths.
  s.delayBeats = 0.75;
  s.delayFeedback = 0.35f;
  s.delayWet = 0.25f;
  // Deep enough to make the held chorus pad pump. Some 4 ms after a kick the music bus is at 1 -
  // 0.6 * 0.96 = 0.42 of its level, after 0.11 s at 0.78, and by the next beat (0.48 s) at 0.99.
  // The verse stabs come two steps after a kick, when the gain is already back to about 0.93.
  s.duck = 0.6f;
  // Decibels of mean square over the loud spans: mixdown aims for 10^(-0.95) = 0.112. A higher
  // figure drives the limiter harder and does not raise the 0.8 peak ceiling.
  s.loudness = -9.5f;
  s.breakPad = 0.035f;
  return s;
}

// 86 BPM: an eighth is 0.35 s, so kick, snare, bass and piano may all sit
// on eighths; the swing moves only the sixteenths between them.
DemoStyleSheet lofi() {
  DemoStyleSheet s{};
  s.intro = {"", "", "x.o.x.o.x.o.x.oo", "", "..o...o...o...o."};
  // These drums use even steps only, so the swing leaves them straight. In the chorus the hats
  // also fill the odd steps, and there it is heard.
  s.verse = {"X.....x...x.....", "....X.......X...", "x.o.x.o.x.o.x.o.", "", ""};
  s.chorus = {"X.....x...x...x.", "....X.......X...", "xoxoxoxoxoxoxoxo", "..............x.", "", "x.o.x.o.x.o.x.o."};
  s.outro = {"X.....x...x.....", "", "x.o.x.o.x.o.x.o.", "", ""};
  s.verseBass = "0 - - - - - 7 - - - 12 - - - . .";
  s.chorusBass = "0 - - - - - 12 - - - 7 - 12 - . .";
  s.bassLow = 36;  // C2
  s.verseKeys = {"x - - - - - x - - - - - - - - -", 55};
  s.chorusKeys = {"x - - - - - x - - - x - - - - -", 55};
  s.bassGridSteps = 2;
  // A fraction of a step, added by DemoKit::stepTime to odd steps only. At 86 BPM a step is 0.174
  // s, so those hits come 0.049 s late.
  s.swing = 0.28;
  s.verseLead = {.wave = LeadWave::Flute,
                 .duty = 0.5f,
                 .gain = 0.17f,
                 .attack = 0.06f,
                 .decay = 0.5f,
                 .sustain = 0.8f,
                 .release = 0.2f,
                 .cutoff = 0,
                 .cutoffEnvelope = 0,
                 .glide = 0.04f,
                 .vibratoHz = 5.0f,
                 .vibratoCents = 18,
                 .vibratoDelay = 0.3f};
  s.chorusLead = {.wave = LeadWave::Flute,
                  .duty = 0.5f,
                  .gain = 0.2f,
                  .attack = 0.05f,
                  .decay = 0.5f,
                  .sustain = 0.8f,
                  .release = 0.2f,
                  .cutoff = 0,
                  .cutoffEnvelope = 0,
                  .glide = 0.04f,
                  .vibratoHz = 5.0f,
                  .vibratoCents = 20,
                  .vibratoDelay = 0.25f};
  s.reverbSeconds = 1.4f;
  s.musicReverb = 0.22f;
  s.leadReverb = 0.3f;
  s.delayBeats = 0.5;
  s.delayFeedback = 0.3f;
  s.delayWet = 0.18f;
  // With a depth of 0 DemoMix::duck returns at once, and the keys hold their level through the
  // kicks.
  s.duck = 0;
  s.loudness = -12.0f;  // the quietest style, as lo-fi is
  s.breakPad = 0.03f;
  return s;
}

// 150 BPM: even eighths (0.2 s) are too close, so everything low keeps to
// quarters while the arpeggios and the lead run in sixteenths above it.
DemoStyleSheet chiptune() {
  DemoStyleSheet s{};
  s.intro = {"X.......X.......", "", "x.x.x.x.x.x.x.x.", "", ""};
  s.verse = {"X.......X.......", "....X.......X...", "x.x.x.x.x.x.x.x.", "", ""};
  // The kick doubles from two to four hits a bar, which are still 0.4 s apart at 150 BPM.
  s.chorus = {"X...X...X...X...", "....X.......X...", "xoxoxoxoxoxoxoxo", "", "", "..x...x...x...x."};
  s.outro = {"X.......X.......", "", "x.x.x.x.x.x.x.x.", "", ""};
  s.verseBass = "0 - . . 12 - . . 0 - . . 12 - . .";
  s.chorusBass = "0 - . . 12 - . . 7 - . . 12 - . .";
  s.bassLow = 36;                                          // C2
  s.verseKeys = {"x x x x x x x x x x x x x x x x", 72};   // a sixteenth arpeggio
  s.chorusKeys = {"x - - - x - - - x - - - x - - -", 72};  // the fast chip chord
  // Kick and bass start on multiples of four steps. A start two steps after another would bring
  // back the 0.2 s gap that this style avoids.
  s.bassGridSteps = 4;
  s.swing = 0;
  s.verseLead = {.wave = LeadWave::Pulse,
                 .duty = 0.5f,
                 .gain = 0.11f,
                 .attack = 0.002f,
                 .decay = 0.15f,
                 .sustain = 0.6f,
                 .release = 0.05f,
                 .cutoff = 0,
                 .cutoffEnvelope = 0,
                 .glide = 0,
                 .vibratoHz = 6.0f,
                 .vibratoCents = 0,
                 .vibratoDelay = 0.2f};
  s.chorusLead = {.wave = LeadWave::Pulse,
                  .duty = 0.25f,
                  .gain = 0.12f,
                  .attack = 0.002f,
                  .decay = 0.2f,
                  .sustain = 0.7f,
                  .release = 0.05f,
                  .cutoff = 0,
                  .cutoffEnvelope = 0,
                  .glide = 0,
                  .vibratoHz = 6.0f,
                  .vibratoCents = 25,
                  .vibratoDelay = 0.15f};
  s.reverbSeconds = 0.9f;
  s.musicReverb = 0.08f;
  s.leadReverb = 0.12f;
  s.delayBeats = 0.5;
  s.delayFeedback = 0.3f;
  s.delayWet = 0.2f;
  s.duck = 0;
  s.loudness = -10.5f;
  s.breakPad = 0.03f;
  return s;
}

// 104 BPM: an eighth is 0.29 s, so the bass can pulse in eighths.
DemoStyleSheet synthwave() {
  DemoStyleSheet s{};
  s.intro = {"X.......X.......", "", "", "", "x.x.x.x.x.x.x.x."};
  // The kicks on steps 8 and 10 are the closest pair in this bar, 0.29 s apart at 104 BPM.
  s.verse = {"X.......X.x.....", "....X.......X...", "x.x.x.x.x.x.x.x.", "", ""};
  s.chorus = {"X.......X.x.....", "....X.......X...", "xoxoxoxoxoxoxoxo", "", "..x...x...x...x.", "x...x...x...x..."};
  s.outro = {"X.......X.......", "", "x.x.x.x.x.x.x.x.", "", ""};
  // The rest after each note separates the pulses: one step of sound, then one of silence, 0.144 s
  // each.
  s.verseBass = "0 . 0 . 0 . 0 . 0 . 0 . 0 . 0 .";
  s.chorusBass = "0 . 0 . 0 . 0 . 0 . 0 . 12 . 0 .";
  s.bassLow = 38;  // D2
  s.verseKeys = {"x - - - - - - - - - - - - - - -", 62};
  s.chorusKeys = {"x - - - - - - - - - - - - - - -", 62};
  s.bassGridSteps = 2;
  s.swing = 0;
  s.verseLead = {.wave = LeadWave::Pulse,
                 .duty = 0.5f,
                 .gain = 0.11f,
                 .attack = 0.01f,
                 .decay = 0.3f,
                 .sustain = 0.7f,
                 .release = 0.2f,
                 .cutoff = 1700,
                 .cutoffEnvelope = 1400,
                 .glide = 0.06f,
                 .vibratoHz = 5.0f,
                 .vibratoCents = 10,
                 .vibratoDelay = 0.3f};
  s.chorusLead = {.wave = LeadWave::Saw,
                  .duty = 0.5f,
                  .gain = 0.3f,
                  .attack = 0.008f,
                  .decay = 0.4f,
                  .sustain = 0.75f,
                  .release = 0.25f,
                  .cutoff = 3000,
                  .cutoffEnvelope = 2000,
                  .glide = 0.05f,
                  .vibratoHz = 5.0f,
                  .vibratoCents = 14,
                  .vibratoDelay = 0.3f};
  s.reverbSeconds = 2.6f;
  s.musicReverb = 0.25f;
  s.leadReverb = 0.35f;
  s.delayBeats = 0.75;
  s.delayFeedback = 0.45f;
  s.delayWet = 0.3f;
  // Half the house depth: the pad dips to about 0.71 and is back at 0.98 two steps later, in time
  // for the second of two close kicks.
  s.duck = 0.3f;
  s.loudness = -10.0f;
  s.breakPad = 0.028f;
  return s;
}

}  // namespace

// All four sheets are built on the first call, whichever style is asked for, and live until the
// program ends. DemoKit keeps the returned reference as a member, so a sheet must not become a
// local or a temporary.
const DemoStyleSheet& demoStyleSheet(DemoStyle style) {
  static const DemoStyleSheet kHouse = house();
  static const DemoStyleSheet kLofi = lofi();
  static const DemoStyleSheet kChiptune = chiptune();
  static const DemoStyleSheet kSynthwave = synthwave();
  switch (style) {
    case DemoStyle::House:
      return kHouse;
    case DemoStyle::LoFi:
      return kLofi;
    case DemoStyle::Chiptune:
      return kChiptune;
    case DemoStyle::Synthwave:
      return kSynthwave;
  }
  // Reached only by a value outside the enumerators. With no default in the switch, a compiler can
  // warn when a new style has no case.
  return kHouse;
}

}  // namespace beatclimb::synth
