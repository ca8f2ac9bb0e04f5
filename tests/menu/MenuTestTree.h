#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/LogCapture.h"

namespace testing_support {

// A file of a song tree; the song search never opens what it lists.
inline void touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// "f7": names of many folders. Appended, not added: g++ 12 sees a false
// overlap (-Wrestrict) in a literal + a temporary string.
inline std::string numbered(const char* prefix, int i) {
  std::string name = prefix;
  name += std::to_string(i);
  return name;
}

// Paths relative to root, for readable expectations.
inline std::vector<std::string> relativeTo(const std::filesystem::path& root, const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  for (const std::string& p : paths) out.push_back(std::filesystem::path(p).lexically_relative(root).string());
  return out;
}


}  // namespace testing_support
