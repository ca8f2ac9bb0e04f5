#pragma once

#include <ostream>
#include <string>

namespace beatclimb {

// One self-overwriting status line for a terminal. Disabled, it writes
// nothing, so that stderr stays clean when it is a file or a pipe.
class ProgressDisplay {
 public:
  ProgressDisplay(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}
  ~ProgressDisplay() { clear(); }
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  // progress in 0..1; redraws only when the shown percentage changes.
  void show(int index, int count, const std::string& name, float progress);
  // Any one line of status (already safe to show); redraws only when it changed.
  void showLine(std::string line);
  // Removes the line, so that a message can take its place.
  void clear();

 private:
  std::ostream& out_;
  bool enabled_;
  bool visible_ = false;
  std::string last_;
};

}  // namespace beatclimb
