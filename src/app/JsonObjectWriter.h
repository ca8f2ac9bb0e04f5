#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace beatclimb {

// Builds one JSON object on one line, members in the order they are added.
// The command line prints one such object per song so that scripts can read
// the output line by line.
class JsonObjectWriter {
 public:
  JsonObjectWriter& string(std::string_view key, std::string_view value);
  JsonObjectWriter& integer(std::string_view key, long long value);
  JsonObjectWriter& number(std::string_view key, float value);  // null when not finite
  JsonObjectWriter& boolean(std::string_view key, bool value);
  JsonObjectWriter& null(std::string_view key);
  JsonObjectWriter& integers(std::string_view key, std::span<const int> values);
  JsonObjectWriter& numbers(std::string_view key, std::span<const float> values);
  JsonObjectWriter& booleans(std::string_view key, const std::vector<bool>& values);

  std::string str() const { return body_ + "}"; }

  // A JSON string literal, quotes included. Valid UTF-8 passes through as it
  // is; bytes that are not valid UTF-8 (file names may hold anything) become
  // U+FFFD so that the output stays valid JSON.
  static std::string quote(std::string_view text);
  // The shortest text that reads back as the same float.
  static std::string formatNumber(float value);

 private:
  void key(std::string_view name);
  std::string body_ = "{";
};

}  // namespace beatclimb
