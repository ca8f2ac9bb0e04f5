/*
 * Turns an input event into one line of text and such a line back into an event: the frame number,
 * the word for the kind, then that kind's values, separated by blanks. Both directions use the
 * same kind table and the same kind tests, and must keep the same field order, so a new kind or
 * field has to be handled in both. A touch-down of finger 1 at (100, 50.5) in frame 12 is "12
 * touch-down 1 100 50.5".
 */
#include "platform/input/InputEventFormat.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

using Kind = InputEvent::Kind;

struct KindName {
  Kind kind;
  std::string_view name;
};

// A name must be unique and hold no blank, because parse splits the line at blanks before it looks
// the name up. The array size has to grow with the list.
constexpr std::array<KindName, 13> kKinds{{
    {Kind::TouchDown, "touch-down"},
    {Kind::TouchMove, "touch-move"},
    {Kind::TouchUp, "touch-up"},
    {Kind::TouchCancel, "touch-cancel"},
    {Kind::MouseMove, "mouse-move"},
    {Kind::MouseDown, "mouse-down"},
    {Kind::MouseUp, "mouse-up"},
    {Kind::Wheel, "wheel"},
    {Kind::KeyDown, "key-down"},
    {Kind::KeyUp, "key-up"},
    {Kind::Focus, "focus"},
    {Kind::TextInput, "text"},
    {Kind::FileDrop, "drop"},
}};

std::string_view nameOf(Kind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

bool isTouch(Kind k) {
  return k == Kind::TouchDown || k == Kind::TouchMove || k == Kind::TouchUp || k == Kind::TouchCancel;
}
bool isMouse(Kind k) { return k == Kind::MouseMove || k == Kind::MouseDown || k == Kind::MouseUp; }
bool isKey(Kind k) { return k == Kind::KeyDown || k == Kind::KeyUp; }
bool hasText(Kind k) { return k == Kind::TextInput || k == Kind::FileDrop; }

// Text and paths are one word of the line: every byte outside the printable
// ASCII range, the blank and '%' itself are written as %XX.
std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned first, so that a byte from 0x80 up gives table indexes 0 to 15: 0xC3 becomes %C3.
    const auto b = static_cast<unsigned char>(c);
    if (b > 0x20 && b < 0x7F && b != '%') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    }
  }
  return out;
}

std::optional<std::string> percentDecode(std::string_view word) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out.push_back(word[i]);
      continue;
    }
    // Both digits must lie inside the word: "%4" fails here, "%41" passes and gives 'A'.
    if (i + 2 >= word.size()) return std::nullopt;
    const int hi = digit(word[i + 1]), lo = digit(word[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale. As a non-template, this overload wins over the one below for a float, which
// would otherwise get to_string's six decimals.
void put(std::string& out, float v) {
  std::array<char, 32> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  out.push_back(' ');
  out.append(buffer.data(), ec == std::errc{} ? end : buffer.data());
}

template <class T>
void put(std::string& out, T v) {
  out.push_back(' ');
  out += std::to_string(v);
}

// A run of blanks separates like a single one, and no empty word is returned. The views point into
// line, so they are valid only as long as its characters are.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The number must fill the whole word: "12x" stops at the x and is refused, as is a value out of
// T's range.
template <class T>
bool read(std::string_view word, T& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc{} && end == word.data() + word.size();
}

}  // namespace

std::string InputEventFormat::format(std::uint64_t frame, const InputEvent& e) {
  std::string out = std::to_string(frame);
  out.push_back(' ');
  out += nameOf(e.kind);
  if (isTouch(e.kind)) {
    put(out, e.fingerId);
    put(out, e.position.x);
    put(out, e.position.y);
  } else if (isMouse(e.kind)) {
    put(out, e.position.x);
    put(out, e.position.y);
  } else if (e.kind == Kind::Wheel) {
    put(out, e.wheel.x);
    put(out, e.wheel.y);
  } else if (isKey(e.kind)) {
    // Keys are written by number, so renumbering Key changes what lines already written mean.
    put(out, static_cast<std::int32_t>(e.key));
  } else if (hasText(e.kind)) {
    out.push_back(' ');
    out += percentEncode(e.text);
  } else {
    put(out, e.focused ? 1 : 0);
  }
  return out;
}

std::optional<InputEventFormat::Entry> InputEventFormat::parse(std::string_view line, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<Entry> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const std::vector<std::string_view> w = words(line);
  if (w.size() < 2) return fail("expected a frame and an event kind");
  Entry entry;
  if (!read(w[0], entry.frame)) return fail("bad frame number '" + std::string(w[0]) + "'");
  const KindName* kind = nullptr;
  for (const KindName& k : kKinds)
    if (k.name == w[1]) kind = &k;
  if (!kind) return fail("unknown event kind '" + std::string(w[1]) + "'");
  InputEvent& e = entry.event;
  e.kind = kind->kind;

  const std::size_t fields = isTouch(e.kind) ? 3 : (isMouse(e.kind) || e.kind == Kind::Wheel) ? 2 : 1;
  // Checked before any value is read, so the indexes used below are within w. "5 wheel 1" has
  // three words instead of four and fails with "wheel takes 2 values, not 1".
  if (w.size() != 2 + fields)
    return fail(std::string(kind->name) + " takes " + std::to_string(fields) + " values, not " +
                std::to_string(w.size() - 2));
  auto bad = [&](std::size_t i) { return fail("bad value '" + std::string(w[i]) + "' in " + std::string(kind->name)); };

  std::size_t at = 2;
  // For a touch this moves at on to 3, where x stands; for the mouse x is at 2. By the time of the
  // error at has already moved, hence at - 1.
  if (isTouch(e.kind) && !read(w[at++], e.fingerId)) return bad(at - 1);
  if (isTouch(e.kind) || isMouse(e.kind)) {
    if (!read(w[at], e.position.x)) return bad(at);
    if (!read(w[at + 1], e.position.y)) return bad(at + 1);
  } else if (e.kind == Kind::Wheel) {
    if (!read(w[at], e.wheel.x)) return bad(at);
    if (!read(w[at + 1], e.wheel.y)) return bad(at + 1);
  } else if (isKey(e.kind)) {
    std::int32_t code = 0;
    if (!read(w[at], code)) return bad(at);
    e.key = static_cast<Key>(code);
  } else if (hasText(e.kind)) {
    std::optional<std::string> text = percentDecode(w[at]);
    if (!text) return bad(at);
    e.text = std::move(*text);
  } else {
    int focused = 0;
    if (!read(w[at], focused) || (focused != 0 && focused != 1)) return bad(at);
    e.focused = focused == 1;
  }
  return entry;
}

}  // namespace platform
