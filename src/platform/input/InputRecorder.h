#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "platform/input/InputEvent.h"

namespace platform {

// Writes every input event a run receives, with the frame it was taken in,
// to a text file (InputEventFormat) that InputReplay reads back. Each frame's
// lines are flushed when the frame's events are in, so a run that crashes
// leaves its input up to the last frame it read.
//
//   std::string error;
//   if (auto recorder = platform::InputRecorder::open(path, &error))
//     input.setRecorder(std::move(recorder));
class InputRecorder {
 public:
  // nullptr, with "input: <path>: <reason>" in *error, when the file cannot be written.
  static std::unique_ptr<InputRecorder> open(const std::string& path, std::string* error);

  void record(std::uint64_t frame, const InputEvent& event);
  // Ends the frame's writes; on the first failure logs why and records nothing more.
  void endFrame();
  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }
  std::uint64_t eventsRecorded() const { return events_; }

 private:
  InputRecorder(std::string path, std::ofstream out) : path_(std::move(path)), out_(std::move(out)) {}

  std::string path_;
  std::ofstream out_;
  std::uint64_t events_ = 0;
  bool pending_ = false;
  bool ok_ = true;
};

}  // namespace platform
