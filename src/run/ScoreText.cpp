#include "run/ScoreText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace beatclimb {
namespace {

int saturated(float whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (whole <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

}  // namespace

int ScoreText::truncate(float value) { return saturated(std::trunc(value)); }

// nearbyint rounds in the current rounding mode, which is to-nearest-even
// unless someone changed it; the game never does.
int ScoreText::roundHalfEven(float value) { return saturated(std::nearbyint(value)); }

std::optional<int> ScoreText::parse(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace beatclimb
