#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The debug log: plain text lines that nothing in the game reads back.
// Quiet by default; the executable turns it on for --verbose (the user's
// standard error, also while StderrCapture holds fd 2) or points it at a
// file, and tests capture it to check what was written. Any thread may
// write; the sink sees one whole line at a time, as the log shows it.
//
// Every line has a level, so that a failure stands out among progress lines:
// an Info line is shown exactly as written (the game's own diagnostic lines
// among them, which tests compare word for word), a warning or an error
// starts with "[warning] " or "[error] ".
class Log {
 public:
  enum class Level {
    Info,     // progress and the game's own diagnostic lines
    Warning,  // not done as asked, and the game goes on without it (a fallback, an ignored call, a missing piece)
    Error,    // an operation failed: a file, a decode, a library call
  };
  using Sink = std::function<void(std::string_view line)>;

  // An Info line.
  static void write(std::string_view line);
  static void write(Level level, std::string_view text);
  static void warning(std::string_view text) { write(Level::Warning, text); }
  static void error(std::string_view text) { write(Level::Error, text); }
  // The line as the log shows it.
  static std::string format(Level level, std::string_view text);

  static void toStderr();
  // Appends to the file; returns false (and stays as it was) when it cannot be opened.
  static bool toFile(const std::string& path);
  static void toSink(Sink sink);
  static void quiet();

  static bool enabled();
};

}  // namespace platform
