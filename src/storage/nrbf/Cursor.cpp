#include "storage/nrbf/Cursor.h"

namespace beatclimb::nrbf {
namespace {

// Length of the UTF-8 sequence at p (at most n bytes available), or 0 when
// it is not well formed: overlong forms, surrogates and values past U+10FFFF
// are refused, as a strict decoder refuses them.
std::size_t utf8Sequence(const std::uint8_t* p, std::size_t n, std::uint32_t& cp) {
  const std::uint8_t b0 = p[0];
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  std::uint32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (len > n) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::size_t Cursor::lengthPrefixed(std::size_t& length) {
  const std::size_t start = pos_;
  std::uint32_t n = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = u8();
    // Five groups of seven bits, the last holding only three: 2^31 - 1 at most.
    if (shift == 28 && (b & 0xF8) != 0) fail("bad string length at byte " + std::to_string(start));
    n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  need(n);
  const std::size_t at = pos_;
  for (std::size_t i = 0; i < n;) {
    std::uint32_t cp;
    const std::size_t len = utf8Sequence(bytes_.data() + at + i, n - i, cp);
    if (len == 0) fail("text that is not UTF-8 at byte " + std::to_string(at + i));
    i += len;
  }
  pos_ += n;
  length = n;
  return at;
}

std::string Cursor::lengthPrefixedString() {
  std::size_t length = 0;
  const std::size_t at = lengthPrefixed(length);
  return std::string(reinterpret_cast<const char*>(bytes_.data() + at), length);
}

std::string_view Cursor::lengthPrefixedView() {
  std::size_t length = 0;
  const std::size_t at = lengthPrefixed(length);
  return {reinterpret_cast<const char*>(bytes_.data() + at), length};
}

std::uint32_t Cursor::utf8Char() {
  if (remaining() == 0) truncated();
  std::uint32_t cp = 0;
  const std::size_t len = utf8Sequence(bytes_.data() + pos_, remaining(), cp);
  if (len == 0) {
    // A sequence cut short by the end of the stream is a truncation, not bad text.
    const std::uint8_t lead = bytes_[pos_];
    const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (wanted > remaining()) truncated();
    fail("a character that is not UTF-8 at byte " + std::to_string(pos_));
  }
  // .NET keeps a Char to one UTF-16 unit; a four-byte sequence cannot be one.
  if (cp > 0xFFFF) fail("a character outside UTF-16's single units at byte " + std::to_string(pos_));
  pos_ += len;
  return cp;
}

void Cursor::fail(const std::string& what) const { throw FormatError(what); }

void Cursor::truncated() const { throw FormatError("truncated at byte " + std::to_string(bytes_.size())); }

}  // namespace beatclimb::nrbf
