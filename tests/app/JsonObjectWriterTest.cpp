/*
 * Pins down the exact JSON text that JsonObjectWriter produces: quote() for single strings, in
 * tables of input and output, and the chained builder for a whole object. Most expected values are
 * raw string literals, so a backslash in them is one the output really contains.
 */
#include "app/JsonObjectWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace beatclimb {
namespace {

TEST(JsonObjectWriterQuote, EscapesWhatJsonRequiresAndKeepsUtf8) {
  const struct {
    // A std::string, because one row holds a NUL byte and has to pass its length of 12 by hand.
    // That literal is split after \x07, as the e of esc would otherwise be read as another hex
    // digit.
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", R"("plain")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\music\a.wav)", R"("C:\\music\\a.wav")"},
      {"tab\there\nnew\rline", R"("tab\there\nnew\rline")"},
      {std::string("nul\0bel\x07" "esc\x1b", 12), R"("nul\u0000bel\u0007esc\u001b")"},
      {"\b\f", R"("\b\f")"},
      {"Ünïcode — 日本 🎵", "\"Ünïcode — 日本 🎵\""},
      {"/slash/ and \x7f", "\"/slash/ and \x7f\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonObjectWriter::quote(c.text), c.json) << c.text;
}

TEST(JsonObjectWriterQuote, ReplacesBytesThatAreNotUtf8) {
  const struct {
    const char* label;
    std::string text;
    std::string json;
  } cases[] = {
      {"latin-1 byte", "caf\xe9.mp3", R"("caf\ufffd.mp3")"},
      {"lone continuation", "a\x80z", R"("a\ufffdz")"},
      {"truncated sequence at the end", "ok\xe6\x97", R"("ok\ufffd\ufffd")"},
      {"overlong slash", "\xc0\xaf", R"("\ufffd\ufffd")"},
      {"surrogate", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonObjectWriter::quote(c.text), c.json) << c.label;
}

TEST(JsonObjectWriter, BuildsOneObjectInOrder) {
  const std::array<int, 3> peaks = {1, 0, 7};
  // Floats come out in short form, 40 and 0.1. Infinity, which JSON cannot express, becomes null
  // and keeps its key.
  const std::string json = JsonObjectWriter()
                               .string("song", "A\"B")
                               .integer("frames", 1722)
                               .number("seconds", 40.0f)
                               .number("ratio", 0.1f)
                               .number("bad", std::numeric_limits<float>::infinity())
                               .boolean("usable", false)
                               .null("bestScore")
                               .integers("peaks", peaks)
                               .str();
  EXPECT_EQ(json,
            R"({"song":"A\"B","frames":1722,"seconds":40,"ratio":0.1,"bad":null,"usable":false,)"
            R"("bestScore":null,"peaks":[1,0,7]})");
  EXPECT_EQ(JsonObjectWriter().str(), "{}");
}

}  // namespace
}  // namespace beatclimb
