#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

// The debug log's lines while the object lives; the test main keeps the log
// quiet otherwise.
class LogCapture {
 public:
  LogCapture() {
    platform::Log::toSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { platform::Log::quiet(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int count(std::string_view line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  int countStartingWith(std::string_view prefix) const {
    int n = 0;
    for (const std::string& l : lines) n += l.starts_with(prefix) ? 1 : 0;
    return n;
  }
  bool has(std::string_view line) const { return count(line) > 0; }

  std::vector<std::string> lines;
};

}  // namespace testing_support
