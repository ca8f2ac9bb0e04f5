#include "app/ProgressDisplay.h"

#include <algorithm>

#include "app/DisplayText.h"

namespace beatclimb {

void ProgressDisplay::show(int index, int count, const std::string& name, float progress) {
  if (!enabled_) return;
  const int percent = static_cast<int>(std::clamp(progress, 0.0f, 1.0f) * 100.0f);
  std::string line = "[" + std::to_string(index) + "/" + std::to_string(count) + "] " + displayText(name) + "  " +
                     std::to_string(percent) + "%";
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
