/*
 * Turns the bars of a song plan into notes and adds them to the mix. For each bar, playBar()
 * either hands over to the break or runs bass, chords, arpeggio and tune in turn; each reads a
 * step pattern, places it in time with stepTime() and fits the chord into its own register. Lead
 * notes are not sounded at once but gathered in two lists, which finish() plays. Bars must come in
 * ascending order, because a tune bar may lengthen the last note of the one before, and finish()
 * belongs after the last bar.
 */
#include "synth/DemoBand.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "synth/KeyVoices.h"
#include "synth/StepPattern.h"
#include "synth/Voices.h"

namespace beatclimb::synth {
namespace {

constexpr int kFillFrom = 8;  // step: the fill's beats, where nothing else may start low

// Semitones above the chord's root. The root must be listed as 0, since voicing() recognises it by
// that value. In the ninth chords 14 is the second an octave up.
std::vector<int> intervals(ChordQuality quality) {
  switch (quality) {
    case ChordQuality::Major:
      return {0, 4, 7};
    case ChordQuality::Minor:
      return {0, 3, 7};
    case ChordQuality::Major7:
      return {0, 4, 7, 11};
    case ChordQuality::Minor7:
      return {0, 3, 7, 10};
    case ChordQuality::Dominant7:
      return {0, 4, 7, 10};
    case ChordQuality::Major9:
      return {0, 4, 11, 14};
    case ChordQuality::Minor9:
      return {0, 3, 10, 14};
  }
  // Reached when no case matched; the chord then sounds as a major triad, so callers never get an
  // empty list.
  return {0, 4, 7};
}

// In C++ the remainder keeps the sign of the dividend, so a second round is needed: -3 gives -3,
// then 9.
int pitchClass(int note) { return ((note % 12) + 12) % 12; }

// The lowest note at or above low with the pitch class of pc.
int atOrAbove(int pc, int low) { return low + pitchClass(pc - low); }

}  // namespace

// Song, plan and mix are held by reference and must outlive the band. The noise seed depends on
// the song's seed alone, in unsigned arithmetic that may wrap.
DemoBand::DemoBand(const DemoSong& song, const DemoPlan& plan, DemoMix& mix)
    : song_(song),
      sheet_(demoStyleSheet(song.style)),
      plan_(plan),
      mix_(mix),
      noise_(static_cast<std::uint32_t>(song.seed) * 747796405u + 11u) {}

// Each tone is moved by octaves on its own, so the chord may come out inverted. A major chord on
// pitch class 0 with low 55 and no split gives 60, 64 and 55, sorted to 55, 60, 64.
std::vector<int> DemoBand::voicing(const Chord& chord, int tonicPitchClass, int low, bool rootAlone) {
  std::vector<int> notes;
  const bool split = rootAlone && low < kLowestFreeNote;
  for (int i : intervals(chord.quality)) {
    const int pc = tonicPitchClass + chord.root + i;
    notes.push_back(atOrAbove(pc, split && i != 0 ? kLowestFreeNote : low));
  }
  // The walking patterns and the stab panning go by index and count on the lowest note being
  // first.
  std::sort(notes.begin(), notes.end());
  return notes;
}

// Swing delays the odd steps and leaves the even ones on the grid: with a swing of 0.2, step 3
// sounds 3.2 steps into the bar.
double DemoBand::stepTime(std::size_t bar, int step) const {
  const double swing = (step % 2 == 1) ? sheet_.swing * plan_.stepSeconds() : 0.0;
  return plan_.barStart(bar) + step * plan_.stepSeconds() + swing;
}

// The result lies between low and low + 11, so a transposition changes the note but not the
// register. A sum of 69 with low 28 gives 33.
int DemoBand::root(const DemoBar& bar, int low) const {
  return atOrAbove(song_.leadTonic + bar.chord.root + bar.transpose, low);
}

void DemoBand::bass(std::size_t bar) {
  const DemoBar& b = plan_.bars[bar];
  if (b.section == DemoSection::Break || b.section == DemoSection::Intro) return;
  const auto line = parseSemitoneBar(b.section == DemoSection::Chorus ? sheet_.chorusBass : sheet_.verseBass);
  // The sheet's patterns must parse: the result is used right away, and the assert is gone in
  // builds with NDEBUG.
  assert(line);
  const int base = root(b, sheet_.bassLow);
  const float level = sectionLevel(b.section);
  for (const StepNote& n : line->notes) {
    // Leaves the loop instead of skipping one note, which relies on the notes being in step order.
    // A note that starts before the fill keeps its full length.
    if (b.fill && n.step >= kFillFrom) break;
    const double t = stepTime(bar, n.step);
    const double length = n.length * plan_.stepSeconds() * 0.9;
    const int note = base + n.semitones;
    switch (song_.style) {
      case DemoStyle::House:
        addSynthBass(mix_.main, t, length, note, 0.3f * level, 260, 900);
        break;
      case DemoStyle::LoFi:
        addRoundBass(mix_.main, t, length, note, 0.3f * level);
        break;
      case DemoStyle::Chiptune:
        addTriangleBass(mix_.main, t, length, note, 0.3f * level);
        break;
      case DemoStyle::Synthwave:
        // Shorter again than the common 0.9, so a note sounds for 0.72 of its written length.
        addSynthBass(mix_.main, t, length * 0.8, note, 0.26f * level, 320, 1500);
        break;
    }
  }
}

void DemoBand::keys(std::size_t bar) {
  const DemoBar& b = plan_.bars[bar];
  const bool chorus = b.section == DemoSection::Chorus;
  // The house intro and outro hold the chorus pad, quieter, instead of stabs.
  const bool housePad = song_.style == DemoStyle::House && b.section != DemoSection::Verse;
  const KeysPart& part = chorus || housePad ? sheet_.chorusKeys : sheet_.verseKeys;
  const auto strikes = parseStrikeBar(part.rhythm);
  assert(strikes);
  // The transposition goes into the chord's root, so the quality stays as it is. All strikes of
  // the bar share this one voicing.
  const std::vector<int> notes = voicing({b.chord.root + b.transpose, b.chord.quality}, song_.leadTonic, part.low);
  const bool low = part.low < kLowestFreeNote;
  for (const StepNote& strike : *strikes) {
    const int step = strike.step;
    const int steps = strike.length;
    // Only a part that reaches into the low range makes room for the fill; higher chords play on
    // through it.
    if (b.fill && low && step >= kFillFrom) break;
    const double t = stepTime(bar, step);
    const double length = steps * plan_.stepSeconds();
    switch (song_.style) {
      case DemoStyle::House:
        for (std::size_t i = 0; i < notes.size(); ++i) {
          // Spreads the chord by index: a triad gets -0.5, 0 and 0.5. Only the stabs use it.
          const float pan = 0.5f * (static_cast<float>(i) - 1.0f);
          if (chorus || housePad) {
            addSupersaw(mix_.music, t, length, notes[i], chorus ? 0.08f : 0.05f, 0.02f, chorus ? 4500.0f : 1600.0f);
          } else {
            addStab(mix_.music, t, notes[i], 0.09f, pan);
          }
        }
        break;
      case DemoStyle::LoFi:
        for (int n : notes) addElectricPiano(mix_.music, t, length, n, 0.12f, 1.0f);
        break;
      case DemoStyle::Chiptune:
        if (chorus) {
          addChipChord(mix_.music, t, length * 0.95, notes, 0.1f, 50.0f);
        } else {
          // One chord tone per sixteenth, up and back down over two octaves.
          static constexpr int kWalk[8] = {0, 1, 2, 3, 4, 3, 2, 1};
          const int i = kWalk[step % 8];
          // Indexes past the chord's end start over an octave higher. For a triad, 3 is the lowest
          // note plus 12 and 4 the second plus 12; for four notes, 3 is still the top one.
          const int n = notes[static_cast<std::size_t>(i) % notes.size()] + 12 * (i / static_cast<int>(notes.size()));
          const int one[1] = {n};
          addChipChord(mix_.music, t, length * 0.6, one, 0.08f, 1.0f);
        }
        break;
      case DemoStyle::Synthwave:
        for (int n : notes) addSupersaw(mix_.music, t, length, n, chorus ? 0.08f : 0.06f, 0.12f, 2200.0f);
        break;
    }
  }
}

// Sounds on every step of each synthwave bar outside breaks and does not stop for a fill.
void DemoBand::arpeggio(std::size_t bar) {
  if (song_.style != DemoStyle::Synthwave) return;
  const DemoBar& b = plan_.bars[bar];
  const std::vector<int> notes = voicing({b.chord.root + b.transpose, b.chord.quality}, song_.leadTonic, 74);
  static constexpr int kUpDown[8] = {0, 1, 2, 3, 2, 1, 0, 1};
  for (int s = 0; s < kStepsPerBar; ++s) {
    const int i = kUpDown[s % 8];
    const int n = notes[static_cast<std::size_t>(i) % notes.size()] + 12 * (i / static_cast<int>(notes.size()));
    const float gain = b.section == DemoSection::Chorus ? 0.07f : 0.055f;
    // Every fourth step is a fifth louder, 0.07 becoming 0.084 in a chorus, and the notes
    // alternate between the two sides.
    addPluck(mix_.lead, stepTime(bar, s), n, s % 4 == 0 ? gain * 1.2f : gain, s % 2 == 0 ? -0.4f : 0.4f);
  }
}

void DemoBand::tune(std::size_t bar) {
  const DemoBar& b = plan_.bars[bar];
  const bool chorus = b.section == DemoSection::Chorus;
  std::vector<LeadNote>& line = chorus ? chorusLine_ : verseLine_;
  // Has to come before the hold is applied. The list may still end with a note from an earlier
  // section of the same kind, which would otherwise be lengthened.
  if (b.indexInSection == 0) open_ = false;
  if (b.tune.empty()) {
    // A bar without a tune ends the line, so a hold in the next bar cannot reach back across the
    // silence.
    open_ = false;
    return;
  }
  const auto parsed = parseTuneBar(b.tune, song_.scale);
  assert(parsed);
  // A hold at the start of the bar extends the note already stored. Without an open note it adds
  // nothing.
  if (open_ && parsed->leadingHold > 0 && !line.empty())
    line.back().length += parsed->leadingHold * plan_.stepSeconds();
  const LeadSound& sound = chorus ? sheet_.chorusLead : sheet_.verseLead;
  for (std::size_t i = 0; i < parsed->notes.size(); ++i) {
    const StepNote& n = parsed->notes[i];
    const int note = song_.leadTonic + n.semitones + b.transpose;
    const double t = stepTime(bar, n.step);
    double length = n.length * plan_.stepSeconds();
    // Detached unless the lead slides: a slide joins neighbours a step apart.
    const bool next = i + 1 < parsed->notes.size() && parsed->notes[i + 1].step == n.step + n.length;
    // A slide needs a gliding sound, a next note that starts just where this one ends, and at most
    // two semitones between them.
    const bool slide = sound.glide > 0 && next && std::abs(parsed->notes[i + 1].semitones - n.semitones) <= 2;
    // The last note of a bar has no next one and is shortened too. A 4-step note lasts 3.4 steps,
    // and a 4-step hold in the next bar makes it 7.4.
    if (!slide) length *= 0.85;
    const float velocity = n.step % 4 == 0 ? 1.0f : 0.85f;
    line.push_back({t, length, note, velocity});
  }
  // True when the last note ends exactly on the bar line. A bar with nothing but a hold has no
  // notes and closes the line, so a tie crosses one bar line at most.
  open_ = !parsed->notes.empty() && parsed->notes.back().step + parsed->notes.back().length == kStepsPerBar;
}

void DemoBand::breakBar(std::size_t bar) {
  const DemoBar& b = plan_.bars[bar];
  const double t0 = plan_.barStart(bar);
  const double barLength = plan_.barSeconds();
  // The pad rises too slowly to make onsets, so it may sit close and low.
  for (int n : voicing({b.chord.root + b.transpose, b.chord.quality}, song_.leadTonic, 55, false))
    addBreakPad(mix_.music, t0, barLength, n, sheet_.breakPad, 1.2f);
  // The air is laid down once, from the first bar, for the whole section: four bars of 2 s make
  // one sound of 8 s.
  if (b.indexInSection == 0) {
    const double end = t0 + b.sectionBars * barLength;
    addAir(mix_.main, t0, end, 0.025f, noise_);
  }
  if (b.tune.empty()) return;
  const auto parsed = parseTuneBar(b.tune, song_.scale);
  assert(parsed);
  for (const StepNote& n : parsed->notes) {
    const int note = song_.leadTonic + n.semitones + b.transpose;
    const double t = stepTime(bar, n.step);
    if (song_.style == DemoStyle::LoFi) {
      // Goes into the verse list at full length, so finish() plays it with the verse lead.
      verseLine_.push_back({t, n.length * plan_.stepSeconds(), note, 0.8f});
    } else {
      const float pan = n.step < 8 ? -0.3f : 0.3f;
      addSoftBell(mix_.main, t, note, 0.08f, pan);
      // The reverb copy goes to the opposite side of the dry bell.
      addSoftBell(mix_.reverbSend, t, note, 0.06f, -pan);
    }
  }
}

void DemoBand::playBar(std::size_t bar) {
  const DemoBar& b = plan_.bars[bar];
  // The build into a chorus: a riser over the bar before it.
  const bool beforeChorus = bar + 1 < plan_.bars.size() && plan_.bars[bar + 1].section == DemoSection::Chorus &&
                            b.section != DemoSection::Chorus;
  // Stands before the break check, so a break that leads into a chorus gets its riser as well.
  if (beforeChorus && (song_.style == DemoStyle::House || song_.style == DemoStyle::Synthwave))
    addRiser(mix_.main, plan_.barStart(bar), plan_.barSeconds(), 0.05f, noise_);
  if (b.section == DemoSection::Break) {
    breakBar(bar);
    return;
  }
  bass(bar);
  keys(bar);
  arpeggio(bar);
  tune(bar);
}

// Call once: the lists are not emptied, so a second call would add the leads again.
void DemoBand::finish() {
  addLeadLine(mix_.lead, verseLine_, sheet_.verseLead);
  addLeadLine(mix_.lead, chorusLine_, sheet_.chorusLead);
}

}  // namespace beatclimb::synth
