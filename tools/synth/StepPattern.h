#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace beatclimb::synth {

inline constexpr int kStepsPerBar = 16;  // sixteenth notes

// One note of a bar written in steps.
struct StepNote {
  int step;       // 0 to 15
  int length;     // steps, the start included
  int semitones;  // above the line's reference note
};

struct StepLine {
  std::vector<StepNote> notes;
  int leadingHold = 0;  // "-" steps before the bar's first note or rest: a tie from the bar before
};

// A bar of a tune (see DemoSong): scale degrees become semitones through
// scale. Nothing for a bar that is not sixteen valid steps.
std::optional<StepLine> parseTuneBar(std::string_view bar, const std::array<int, 7>& scale);
// The same with plain semitones for the numbers (bass lines, above the chord root).
std::optional<StepLine> parseSemitoneBar(std::string_view bar);

// A chord rhythm: "x" strikes, "-" holds, "." rests; the notes' semitones are 0.
std::optional<std::vector<StepNote>> parseStrikeBar(std::string_view bar);

// A drum bar: sixteen characters, "X" accent, "x" hit, "o" ghost, "." rest.
// The gain of each step (1, 0.75, 0.4 or 0); nothing for a bad bar.
std::optional<std::array<float, kStepsPerBar>> parseDrumBar(std::string_view bar);

}  // namespace beatclimb::synth
