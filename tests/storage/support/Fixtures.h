/*
 * Locates, reads and writes whole files for the storage tests, in binary mode so that no line
 * ending is translated. The readers throw when a file cannot be opened, so a missing fixture is
 * not mistaken for an empty one.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// The reference save files written by .NET's own formatter, with their
// value listings beside them (tests/storage/fixtures/write-fixtures.sh).
inline std::string nrbfFixture(const std::string& name) { return std::string(BEATCLIMB_FIXTURES_DIR) + "/" + name; }

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter content leaves no tail of an older, longer file.
inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
