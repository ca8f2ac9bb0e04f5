/*
 * Creates the recording file and appends a line of text per event. record() leaves its lines in
 * the stream's buffer and marks the frame pending. endFrame() must follow, as it flushes them and
 * stops recording for good on a write error.
 */
#include "platform/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/input/InputEventFormat.h"

namespace platform {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Flushed at once so that a failing write is reported by open() itself.
  if (out) out << InputEventFormat::kHeader << '\n' << std::flush;
  if (!out) {
    if (error) *error = "input: " + path + ": cannot write (" + std::strerror(errno) + ")";
    return nullptr;
  }
  return std::unique_ptr<InputRecorder>(new InputRecorder(path, std::move(out)));
}

void InputRecorder::record(std::uint64_t frame, const InputEvent& event) {
  if (!ok_) return;
  out_ << InputEventFormat::format(frame, event) << '\n';
  ++events_;
  pending_ = true;
}

void InputRecorder::endFrame() {
  if (!ok_ || !pending_) return;
  pending_ = false;
  out_.flush();
  if (!out_) {
    ok_ = false;
    Log::error("input: " + path_ + ": write failed; recording stopped");
  }
}

}  // namespace platform
