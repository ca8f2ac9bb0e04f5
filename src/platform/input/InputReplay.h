#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputEventFormat.h"

namespace platform {

// A recording made by InputRecorder, fed back at the frames it was taken in.
// On the simulated clock a replay gives the frames exactly the input the
// recorded run had.
class InputReplay {
 public:
  // nullptr, with "input: <path>: <reason>" (and the line number when a
  // line is at fault) in *error, when the file cannot be read as a recording.
  static std::unique_ptr<InputReplay> load(const std::string& path, std::string* error);

  // The events recorded for this frame, in order; each frame is handed out
  // once, and frames before it that were never asked for are skipped.
  std::vector<InputEvent> take(std::uint64_t frame);
  // Every recorded event has been handed out (or skipped).
  bool finished() const { return next_ >= entries_.size(); }
  std::size_t eventCount() const { return entries_.size(); }
  std::uint64_t lastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }

 private:
  explicit InputReplay(std::vector<InputEventFormat::Entry> entries) : entries_(std::move(entries)) {}

  std::vector<InputEventFormat::Entry> entries_;  // in file order, frames rising
  std::size_t next_ = 0;
};

}  // namespace platform
