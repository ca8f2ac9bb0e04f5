#pragma once

#include <optional>
#include <string>

namespace beatclimb {

// The whole numbers the run screens show and read back: the distance in its
// text, the running total of the end screen.
class ScoreText {
 public:
  ScoreText() = delete;

  // Truncated towards zero; NaN reads as 0 and values past int's range
  // saturate, so no count can turn into an undefined conversion.
  static int truncate(float value);
  // Rounded to the nearest whole number, halves to the even neighbour.
  static int roundHalfEven(float value);
  // The integer a text holds ("120", "-3"), or none when the text is anything
  // else (empty, "12 %", "1.5").
  static std::optional<int> parse(const std::string& text);
};

}  // namespace beatclimb
