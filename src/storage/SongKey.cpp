#include "storage/SongKey.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <string_view>

namespace beatclimb {
namespace {

locale_t utf8Locale() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return loc;
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 if malformed.
std::size_t decode(const std::string& s, std::size_t i, std::uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t len;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  return len;
}

void encode(std::uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The longest name a folder may have: NAME_MAX of the usual Linux file
// systems (ext4, btrfs, xfs, tmpfs), in bytes.
constexpr std::size_t kMaxFolderName = 255;
// Starts every folder name that is not a key or its escape: in an escape a
// '%' is always followed by two hex digits, never by '~'.
constexpr std::string_view kMarker = "%~";
constexpr std::size_t kHashDigits = 16;  // a 64-bit hash in hex

bool isEscaped(char c) { return c == '/' || c == '\\' || c == '\0' || c == '%'; }

// Keys that are their own folder name: every key of a real song but the
// strange ones, so that existing caches keep their folders.
bool isOrdinary(const std::string& key) {
  if (key.empty() || key == "." || key == ".." || key.size() > kMaxFolderName) return false;
  for (char c : key) {
    if (isEscaped(c)) return false;
  }
  return true;
}

void appendEscape(unsigned char c, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

// Percent-encodes the separators, NUL and '%' itself (so that the escape can
// be told from a key, and two keys never share a folder), and the dots of
// "." and "..".
std::string escaped(const std::string& key) {
  const bool dots = key == "." || key == "..";
  std::string out;
  for (char c : key) {
    if (isEscaped(c) || (dots && c == '.')) {
      appendEscape(static_cast<unsigned char>(c), out);
    } else {
      out += c;
    }
  }
  return out;
}

// FNV-1a, 64 bits: a folder name cannot hold every long key, so the
// shortened ones are told apart by a hash of the whole key. A collision
// would need two crafted names, and the cache record then sends the second
// song to analysis rather than playing the first one's level.
std::string hashHex(const std::string& key) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (char c : key) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3ULL;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(kHashDigits, '0');
  for (std::size_t i = 0; i < kHashDigits; ++i) out[kHashDigits - 1 - i] = kHex[(h >> (4 * i)) & 0x0F];
  return out;
}

// The longest start of an escaped name that fits in `limit` bytes without
// cutting an escape or a UTF-8 sequence in two.
std::string prefixOf(const std::string& name, std::size_t limit) {
  std::size_t end = 0;
  while (end < name.size()) {
    const auto b = static_cast<unsigned char>(name[end]);
    std::size_t len = 1;
    if (b == '%') {
      len = 3;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
    }
    if (end + len > limit) break;
    end += len;
  }
  return name.substr(0, end);
}

}  // namespace

std::string SongKey::upperCase(const std::string& text) {
  const locale_t loc = utf8Locale();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    const std::size_t len = decode(text, i, cp);
    if (len == 0) {  // not UTF-8: keep the byte as it is
      out += text[i++];
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp);
    } else if (loc) {
      encode(static_cast<std::uint32_t>(towupper_l(static_cast<wint_t>(cp), loc)), out);
    } else {
      out.append(text, i, len);
    }
    i += len;
  }
  return out;
}

std::string SongKey::folderName(const std::string& key) {
  if (isOrdinary(key)) return key;
  if (key.empty()) return std::string(kMarker);
  std::string name = escaped(key);
  if (name.size() <= kMaxFolderName) return name;
  return prefixOf(name, kMaxFolderName - kMarker.size() - kHashDigits) + std::string(kMarker) + hashHex(key);
}

std::string SongKey::fromName(const std::string& baseName) { return folderName(upperCase(baseName)); }

std::string SongKey::baseName(const std::string& songPath) {
  const std::size_t slash = songPath.find_last_of('/');
  std::string name = slash == std::string::npos ? songPath : songPath.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string SongKey::fromPath(const std::string& songPath) { return fromName(baseName(songPath)); }

}  // namespace beatclimb
