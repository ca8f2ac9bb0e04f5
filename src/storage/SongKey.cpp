#include "storage/SongKey.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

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

bool needsEscape(const std::string& key) {
  if (key == "." || key == "..") return true;
  for (char c : key) {
    if (c == '/' || c == '\\' || c == '\0') return true;
  }
  return false;
}

std::string escaped(const std::string& key) {
  const bool dots = key == "." || key == "..";
  std::string out;
  for (char c : key) {
    if (c == '/') {
      out += "%2F";
    } else if (c == '\\') {
      out += "%5C";
    } else if (c == '\0') {
      out += "%00";
    } else if (c == '.' && dots) {
      out += "%2E";
    } else {
      out += c;
    }
  }
  return out;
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

std::string SongKey::fromName(const std::string& baseName) {
  std::string key = upperCase(baseName);
  return needsEscape(key) ? escaped(key) : key;
}

std::string SongKey::baseName(const std::string& songPath) {
  const std::size_t slash = songPath.find_last_of('/');
  std::string name = slash == std::string::npos ? songPath : songPath.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string SongKey::fromPath(const std::string& songPath) { return fromName(baseName(songPath)); }

}  // namespace beatclimb
