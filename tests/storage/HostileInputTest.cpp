#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "storage/LevelDataFormat.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/UserDataFormat.h"
#include "storage/support/Fixtures.h"
#include "storage/support/StreamBuilder.h"

// Damaged and crafted files: each must come back as a value or as
// "unreadable" with a reason, and never crash, hang or allocate without
// bound (the sanitizer build runs these too).

namespace beatclimb {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

// Decodes bytes as the record a file name holds; returns the error ("" if read).
using Decode = std::function<std::string(Bytes)>;

template <class T>
std::string errorOf(const Decoded<T>& d) {
  if (d) return "";
  // An unreadable result always says why.
  return d.error.empty() ? "unreadable without a reason" : d.error;
}

struct FileCase {
  const char* file;
  Decode decode;
};

const std::vector<FileCase>& files() {
  static const std::vector<FileCase> cases = {
      {"version_data.vqx", [](Bytes b) { return errorOf(SmallRecordFormat::decodeVersion(b)); }},
      {"level_score.vqx", [](Bytes b) { return errorOf(SmallRecordFormat::decodeScore(b)); }},
      {"user_data.vqx", [](Bytes b) { return errorOf(UserDataFormat::decode(b)); }},
      {"user_data_new.vqx", [](Bytes b) { return errorOf(UserDataFormat::decode(b)); }},
      {"spectrum_small.vqx", [](Bytes b) { return errorOf(SpectrumDataFormat::decode(b)); }},
      // As the game reads it: the frames left where they lie.
      {"spectrum_small.vqx", [](Bytes b) {
         const auto kept = std::make_shared<const Bytes>(std::move(b));
         return errorOf(SpectrumDataFormat::decodeInPlace(*kept, kept));
       }},
      {"level_small.vqx", [](Bytes b) { return errorOf(LevelDataFormat::decode(b)); }},
  };
  return cases;
}

TEST(HostileInputTest, EveryTruncationOfEveryReferenceFileIsUnreadable) {
  for (const FileCase& c : files()) {
    SCOPED_TRACE(c.file);
    const Bytes whole = readBytes(nrbfFixture(c.file));
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const std::string error = c.decode(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
      ASSERT_NE(error, "") << "a prefix of " << n << " bytes was read";
      ASSERT_NE(error, "unreadable without a reason") << n;
    }
  }
}

TEST(HostileInputTest, ATruncatedLevelSaysWhereItEnds) {
  Bytes bytes = readBytes(nrbfFixture("level_small.vqx"));
  bytes.resize(4096);
  EXPECT_EQ(files().back().decode(bytes), "truncated at byte 4096");
}

TEST(HostileInputTest, EveryByteOfEveryReferenceFileMayBeDamaged) {
  for (const FileCase& c : files()) {
    SCOPED_TRACE(c.file);
    const Bytes whole = readBytes(nrbfFixture(c.file));
    // One damage per byte, the kind rotating: all bits, the lowest (an id or
    // count one off), the highest (a sign or a varint's continuation).
    const std::uint8_t flips[] = {0xFF, 0x01, 0x80};
    for (std::size_t at = 0; at < whole.size(); ++at) {
      Bytes damaged = whole;
      damaged[at] ^= flips[at % 3];
      ASSERT_NE(c.decode(damaged), "unreadable without a reason") << "byte " << at;
    }
  }
}

// The frame of a SpectrumData file around a crafted list record (id 3).
StreamBuilder spectrumWith(const std::function<void(StreamBuilder&)>& list) {
  StreamBuilder s;
  s.header().library(2, "beatclimb").classRecord(1, "SpectrumData", {systemMember("spectrum", kFloatList)}).ref(3);
  s.classRecord(3, kFloatList, {systemMember("_items", "System.Single[][]"), int32Member("_size"), int32Member("_version")},
                0, true);
  list(s);
  return s;
}

// Indices into files().
constexpr std::size_t kScore = 1;
constexpr std::size_t kSpectrum = 4;

struct CraftedCase {
  const char* label;
  Bytes bytes;
  const char* reasonHas;
  std::size_t decoder;  // index into files() of the record the file pretends to hold
};

std::vector<CraftedCase> craftedCases() {
  std::vector<CraftedCase> cases;
  const auto add = [&](const char* label, StreamBuilder s, const char* reason, std::size_t decoder = kSpectrum) {
    cases.push_back({label, s.b, reason, decoder});
  };

  add("an array claiming 2^31-1 slots",
      spectrumWith([](StreamBuilder& s) { s.ref(4).i32(1).i32(1).jaggedFloats(4, 0x7FFFFFFF).ref(5); }), "truncated");
  add("a float array claiming 2^31-1 values",
      spectrumWith([](StreamBuilder& s) { s.ref(4).i32(1).i32(1).u8(15).i32(4).i32(0x7FFFFFFF).u8(11).f32(1).end(); }),
      "truncated");
  add("a list counting 2^31-1 items in null runs", spectrumWith([](StreamBuilder& s) {
        s.ref(4).i32(0x7FFFFFFF).i32(1).jaggedFloats(4, 0x7FFFFFFF).nulls(0x7FFFFFFF).end();
      }),
      "beyond its size");
  add("a list counting more items than its array holds",
      spectrumWith([](StreamBuilder& s) { s.ref(4).i32(5).i32(1).jaggedFloats(4, 1).ref(5).floats(5, {1}).end(); }),
      "in room for 1");
  add("a null run past the end of its array",
      spectrumWith([](StreamBuilder& s) { s.ref(4).i32(0).i32(1).jaggedFloats(4, 4).nulls(5).end(); }), "past the end");
  add("a list whose items are the list itself",
      spectrumWith([](StreamBuilder& s) { s.ref(3).i32(1).i32(1).end(); }), "_items is a");
  add("a reference to a missing object",
      spectrumWith([](StreamBuilder& s) { s.ref(4).i32(1).i32(1).jaggedFloats(4, 1).ref(99).end(); }),
      "reference to missing object 99");
  add("a reference to an inline value's negative id",
      spectrumWith([](StreamBuilder& s) { s.ref(-4).i32(1).i32(1).end(); }), "cannot be referenced");
  add("an object defined twice", spectrumWith([](StreamBuilder& s) {
        s.ref(4).i32(0).i32(1).jaggedFloats(4, 0).floats(4, {1}).end();
      }),
      "defined twice");
  add("one frame shared by every slot, expanding far past the file", spectrumWith([](StreamBuilder& s) {
        const int n = 20000;
        s.ref(4).i32(n).i32(n).jaggedFloats(4, n);
        for (int i = 0; i < n; ++i) s.ref(5);
        s.u8(15).i32(5).i32(513).u8(11);
        for (int k = 0; k < 513; ++k) s.f32(0.5f);
        s.end();
      }),
      "beyond its size");
  add("no message end", spectrumWith([](StreamBuilder& s) { s.ref(4).i32(0).i32(0).jaggedFloats(4, 0); }), "truncated");
  // Records far smaller than what reading them keeps: 15 bytes of file for
  // an object, its index entries and its slot (the 20-million-frame file
  // that took eight times its size, in small), and a class of unnamed
  // boolean members, three bytes each in the file.
  add("two hundred thousand empty frames", spectrumWith([](StreamBuilder& s) {
        const int n = 200000;
        s.ref(4).i32(n).i32(n).jaggedFloats(4, n);
        for (int i = 0; i < n; ++i) s.ref(5 + i);
        for (int i = 0; i < n; ++i) s.u8(15).i32(5 + i).i32(0).u8(11);
        s.end();
      }),
      "its size");
  {
    StreamBuilder s;
    s.header().library(2, "x").u8(5).i32(1).lps("VersionData").i32(100000);
    for (int i = 0; i < 100000; ++i) s.lps("");
    for (int i = 0; i < 100000; ++i) s.u8(0);
    for (int i = 0; i < 100000; ++i) s.u8(1);
    s.i32(2);
    for (int i = 0; i < 100000; ++i) s.u8(1);
    s.end();
    add("a class of 100000 unnamed members", s, "its size");
  }
  {
    StreamBuilder s;
    s.header().library(2, "x").u8(5).i32(1).lps("VersionData").i32(0x7FFFFFFF);
    add("a class claiming 2^31-1 members", s, "truncated");
  }
  {
    StreamBuilder s;
    s.header().library(2, "x").u8(12).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07);
    add("a string claiming 2^31-1 bytes", s, "truncated");
  }
  {
    StreamBuilder s;
    s.header().library(2, "x").u8(12).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F);
    add("a string length of more than 31 bits", s, "bad string length");
  }
  {
    // Object-typed members nested inline, far deeper than any save file.
    StreamBuilder s;
    s.header().library(2, "x");
    s.classRecord(1, "Nest", {{"inner", 2}});
    for (int i = 2; i < 5000; ++i) s.classWithId(i, 1);
    s.null().end();
    add("records nested 5000 deep", s, "nested deeper");
  }
  {
    StreamBuilder s;
    s.header().library(2, "x").classWithId(1, 7).end();
    add("metadata used before it is defined", s, "not defined");
  }
  {
    StreamBuilder s;
    s.header().library(2, "x").u8(3).i32(1).lps("VersionData").i32(1).lps("version").i32(2).f32(1).end();
    add("a class record without member types", s, "without member types");
  }
  {
    StreamBuilder s;
    s.header().u8(0x2A).end();
    add("an unknown record type", s, "unexpected record type 0x2A at byte 17");
  }
  {
    StreamBuilder s;
    s.u8(0).i32(1).i32(-1).i32(2).i32(0).end();
    add("another format version", s, "format version 2.0");
  }
  {
    StreamBuilder s;
    s.header().library(2, "x").classRecord(1, "LevelScoreData", {stringMember("distance")}).string(3, "\xC3\x28").end();
    add("text that is not UTF-8", s, "not UTF-8", kScore);
  }
  {
    StreamBuilder s;
    s.header(5).library(2, "x").classRecord(1, "LevelScoreData", {int32Member("distance")}).i32(1).end();
    add("a root that is not in the file", s, "root object 5 is missing");
  }
  {
    StreamBuilder s;
    s.header().library(2, "x").classRecord(1, "LevelScoreData", {singleMember("distance")}).f32(1).end();
    add("a member of another type", s, "LevelScoreData.distance is not of its record's type", kScore);
  }
  {
    StreamBuilder s;
    s.header().library(2, "x").u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(0).u8(8).i32(0).end();
    add("a two-dimensional array", s, "rank 2");
  }
  return cases;
}

TEST(HostileInputTest, NullsInARowCostOneValueHoweverTheyAreWritten) {
  // A million single null records: eight bytes each as values would be far
  // beyond the budget of a megabyte; as one run they are nothing.
  const int n = 1000000;
  const StreamBuilder s = spectrumWith([&](StreamBuilder& b) {
    b.ref(4).i32(0).i32(1).jaggedFloats(4, n);
    for (int i = 0; i < n; ++i) b.null();
    b.end();
  });
  const Decoded<SpectrumData> d = SpectrumDataFormat::decode(s.b);
  ASSERT_TRUE(d) << d.error;
  ASSERT_TRUE(d.value->spectrum);
  EXPECT_TRUE(d.value->spectrum->empty());
}

TEST(HostileInputTest, CraftedFilesAreUnreadableForTheReasonTheyAreBroken) {
  for (const CraftedCase& c : craftedCases()) {
    SCOPED_TRACE(c.label);
    std::string error;
    for (const FileCase& f : files()) {
      error = f.decode(c.bytes);
      EXPECT_NE(error, "") << f.file;
    }
    error = files()[c.decoder].decode(c.bytes);
    EXPECT_NE(error.find(c.reasonHas), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace beatclimb
