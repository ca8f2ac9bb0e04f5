#include "app/ProgressDisplay.h"

#include <algorithm>

#include "app/DisplayText.h"

namespace beatclimb {

void ProgressDisplay::show(int index, int count, const std::string& name, float progress) {
  if (!enabled_) return;
  const int percent = static_cast<int>(std::clamp(progress, 0.0f, 1.0f) * 100.0f);
  // Appended piece by piece: g++ 12 sees a false overlap (-Wrestrict) in a
  // chain of operator+ that starts with a string literal.
  std::string line = "[";
  line += std::to_string(index);
  line += '/';
  line += std::to_string(count);
  line += "] ";
  line += displayText(name);
  line += "  ";
  line += std::to_string(percent);
  line += '%';
  showLine(std::move(line));
}

void ProgressDisplay::showLine(std::string line) {
  if (!enabled_) return;
  if (visible_ && line == last_) return;
  // Carriage return and erase-to-end-of-line: the shorter next line leaves no tail.
  out_ << "\r\x1b[K" << line << std::flush;
  last_ = std::move(line);
  visible_ = true;
}

void ProgressDisplay::clear() {
  if (!enabled_ || !visible_) return;
  out_ << "\r\x1b[K" << std::flush;
  visible_ = false;
}

}  // namespace beatclimb
