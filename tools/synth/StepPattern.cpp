/*
 * Reads bars written as text into step-timed notes or per-step gains, and gives nothing for a bar
 * it can't read. Tune, semitone and strike bars share one path: the text is split at spaces, then
 * walked token by token while a note is open or closed. A scale pointer picks how numbers are
 * read: as degrees or, when null, as plain semitones. Drum bars skip that path and take one
 * character per step.
 */
#include "synth/StepPattern.h"

#include <charconv>
#include <string>

namespace beatclimb::synth {
namespace {

std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end > i) out.push_back(text.substr(i, end - i));
    i = end;
  }
  return out;
}

// A note token: a whole number with an optional trailing # or b.
std::optional<int> pitchOf(std::string_view token, const std::array<int, 7>* scale) {
  int shift = 0;
  // The size check leaves a lone "#" or "b" whole, so it fails as a number below.
  if (token.size() > 1 && (token.back() == '#' || token.back() == 'b')) {
    shift = token.back() == '#' ? 1 : -1;
    token.remove_suffix(1);
  }
  int value = 0;
  const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // from_chars stops at the first character it can't use, so without the ptr check "5x" would pass
  // as 5.
  if (ec != std::errc() || ptr != token.data() + token.size()) return std::nullopt;
  if (!scale) return value + shift;
  // Floor division, so degree -1 is the seventh below the tonic.
  const int octave = value >= 0 ? value / 7 : -((-value + 6) / 7);
  // Stays in 0 to 6 for negative values too: -8 gives octave -2 and degree 6.
  const int degree = value - 7 * octave;
  return 12 * octave + (*scale)[static_cast<std::size_t>(degree)] + shift;
}

// A bar that opens "- - 0 - . 4" gets leadingHold 2, a note at step 2 of length 2 and one at step
// 5.
std::optional<StepLine> parseBar(std::string_view bar, const std::array<int, 7>* scale) {
  const std::vector<std::string_view> steps = tokens(bar);
  if (steps.size() != kStepsPerBar) return std::nullopt;
  StepLine line;
  bool open = false;     // a note is sounding and "-" extends it
  bool started = false;  // a note or rest was seen
  for (int s = 0; s < kStepsPerBar; ++s) {
    const std::string_view token = steps[static_cast<std::size_t>(s)];
    if (token == "-") {
      if (open) {
        ++line.notes.back().length;
      } else if (!started) {
        ++line.leadingHold;
      } else {
        return std::nullopt;  // a hold after a rest holds nothing
      }
      continue;
    }
    started = true;
    if (token == ".") {
      open = false;
      continue;
    }
    const std::optional<int> pitch = pitchOf(token, scale);
    if (!pitch) return std::nullopt;
    line.notes.push_back({s, 1, *pitch});
    open = true;
  }
  return line;
}

}  // namespace

std::optional<StepLine> parseTuneBar(std::string_view bar, const std::array<int, 7>& scale) {
  return parseBar(bar, &scale);
}

std::optional<StepLine> parseSemitoneBar(std::string_view bar) { return parseBar(bar, nullptr); }

std::optional<std::vector<StepNote>> parseStrikeBar(std::string_view bar) {
  std::string numbers(bar);
  for (char& c : numbers) {
    if (c == 'x')
      c = '0';
    else if (c == '0')
      c = '?';  // only "x" strikes
  }
  auto line = parseSemitoneBar(numbers);
  // The returned notes have no place for a leading hold, so a bar that starts with "-" is refused.
  if (!line || line->leadingHold > 0) return std::nullopt;
  return std::move(line->notes);
}

std::optional<std::array<float, kStepsPerBar>> parseDrumBar(std::string_view bar) {
  if (bar.size() != kStepsPerBar) return std::nullopt;
  std::array<float, kStepsPerBar> gains{};
  for (int s = 0; s < kStepsPerBar; ++s) {
    switch (bar[static_cast<std::size_t>(s)]) {
      case 'X':
        gains[static_cast<std::size_t>(s)] = 1.0f;
        break;
      case 'x':
        gains[static_cast<std::size_t>(s)] = 0.75f;
        break;
      case 'o':
        gains[static_cast<std::size_t>(s)] = 0.4f;
        break;
      case '.':
        break;
      default:
        return std::nullopt;
    }
  }
  return gains;
}

}  // namespace beatclimb::synth
