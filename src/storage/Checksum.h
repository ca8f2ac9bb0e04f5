#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace beatclimb {

// A 64-bit XXH3 checksum, fed in pieces. XXH3 runs at many gigabytes a
// second, so checking a song's 20 MB of cache files costs a millisecond or
// two; it finds damage and foreign files, and is no defence against someone
// who forges a file on purpose (nothing in a local cache could be).
class Checksum {
 public:
  Checksum();
  ~Checksum();
  Checksum(Checksum&&) noexcept;
  Checksum& operator=(Checksum&&) noexcept;

  void add(std::span<const std::uint8_t> bytes);
  std::uint64_t value() const;

  static std::uint64_t of(std::span<const std::uint8_t> bytes);

  // Sixteen lower-case hex digits, and back.
  static std::string hex(std::uint64_t value);
  static std::optional<std::uint64_t> parseHex(std::string_view text);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace beatclimb
