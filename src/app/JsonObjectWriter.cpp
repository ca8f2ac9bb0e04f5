/*
 * Grows the object as text in body_, which starts as an opening brace. Each adding method writes
 * the key through key(), then its value, and returns the writer so that calls can be chained.
 * str() puts the closing brace on a copy, so members may still be added afterwards. Keys are not
 * compared, so the caller must keep them distinct.
 */
#include "app/JsonObjectWriter.h"

#include <charconv>
#include <cmath>

namespace beatclimb {
namespace {

// Written as an ASCII escape, so it is appended as it stands and must not go through quote(),
// which would double the backslash.
constexpr std::string_view kReplacement = "\\ufffd";

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes
// there are not one (overlong forms, surrogates and values past U+10FFFF are
// rejected, as a strict JSON reader would).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  // These bounds apply to the second byte alone, the only one whose range depends on the lead;
  // later bytes are checked against 80 to BF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string JsonObjectWriter::quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8SequenceLength(text, i);
      // Only one byte is skipped, so reading picks up again at the next valid character: the bytes
      // E2 82 41 give two replacements and then A.
      if (length == 0) {
        out += kReplacement;
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string JsonObjectWriter::formatNumber(float value) {
  // JSON has no spelling for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  // 32 characters are more than the shortest form of a float needs, so the conversion's error code
  // is not looked at.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void JsonObjectWriter::key(std::string_view name) {
  // A length above 1 means that a member already follows the brace, so a comma is due.
  if (body_.size() > 1) body_ += ',';
  body_ += quote(name);
  body_ += ':';
}

JsonObjectWriter& JsonObjectWriter::string(std::string_view name, std::string_view value) {
  key(name);
  body_ += quote(value);
  return *this;
}

JsonObjectWriter& JsonObjectWriter::integer(std::string_view name, long long value) {
  key(name);
  body_ += std::to_string(value);
  return *this;
}

JsonObjectWriter& JsonObjectWriter::number(std::string_view name, float value) {
  key(name);
  body_ += formatNumber(value);
  return *this;
}

JsonObjectWriter& JsonObjectWriter::boolean(std::string_view name, bool value) {
  key(name);
  body_ += value ? "true" : "false";
  return *this;
}

JsonObjectWriter& JsonObjectWriter::null(std::string_view name) {
  key(name);
  body_ += "null";
  return *this;
}

// An empty span gives [], since the comma is written only before the second and later values.
JsonObjectWriter& JsonObjectWriter::integers(std::string_view name, std::span<const int> values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) body_ += ',';
    body_ += std::to_string(values[i]);
  }
  body_ += ']';
  return *this;
}

JsonObjectWriter& JsonObjectWriter::numbers(std::string_view name, std::span<const float> values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) body_ += ',';
    body_ += formatNumber(values[i]);
  }
  body_ += ']';
  return *this;
}

// Takes the vector itself because std::vector<bool> packs its bits and cannot be viewed as a span
// of bool.
JsonObjectWriter& JsonObjectWriter::booleans(std::string_view name, const std::vector<bool>& values) {
  key(name);
  body_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) body_ += ',';
    body_ += values[i] ? "true" : "false";
  }
  body_ += ']';
  return *this;
}

}  // namespace beatclimb
