#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The debug log: plain text lines that nothing in the game reads back.
// Quiet by default; the executable turns it on for --verbose (the user's
// standard error, also while StderrCapture holds fd 2) or points it at a
// file, and tests capture it to check what was written. Any thread may
// write; the sink sees one whole line at a time.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void write(std::string_view line);

  static void toStderr();
  // Appends to the file; returns false (and stays as it was) when it cannot be opened.
  static bool toFile(const std::string& path);
  static void toSink(Sink sink);
  static void quiet();

  static bool enabled();
};

}  // namespace platform
