#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "storage/nrbf/FormatError.h"

namespace beatclimb::nrbf {

// Reads little-endian values from an in-memory stream. Every read checks
// the bytes that remain first, so no length taken from the stream can make
// it read or allocate past the end: a short stream throws FormatError.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  std::size_t size() const { return bytes_.size(); }

  std::uint8_t u8() {
    need(1);
    return bytes_[pos_++];
  }
  std::int32_t i32() { return read<std::int32_t>(); }
  std::int64_t i64() { return read<std::int64_t>(); }

  // Copies n bytes little-endian into the low end of a 64-bit value.
  std::uint64_t fixed(std::size_t n) {
    need(n);
    std::uint64_t v = 0;
    std::memcpy(&v, bytes_.data() + pos_, n);
    pos_ += n;
    return v;
  }

  // Skips n bytes after checking they are there; returns where they start.
  std::size_t skip(std::size_t n) {
    need(n);
    const std::size_t at = pos_;
    pos_ += n;
    return at;
  }

  // A LengthPrefixedString: returns the offset of its UTF-8 text and sets
  // length. The text must be valid UTF-8.
  std::size_t lengthPrefixed(std::size_t& length);
  std::string lengthPrefixedString();
  // The text as a view into the stream, which must outlive it.
  std::string_view lengthPrefixedView();

  // One UTF-8 encoded character, as Char values and char arrays hold them.
  std::uint32_t utf8Char();

  [[noreturn]] void fail(const std::string& what) const;
  [[noreturn]] void truncated() const;

 private:
  void need(std::size_t n) const {
    if (n > remaining()) truncated();
  }
  template <class T>
  T read() {
    need(sizeof(T));
    T v;
    std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace beatclimb::nrbf
