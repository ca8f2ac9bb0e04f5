#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/LevelDataFormat.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/UserDataFormat.h"
#include "storage/support/Fixtures.h"
#include "storage/support/StreamBuilder.h"

// Inputs the fuzzers (tools/fuzz) turned up or led to, kept so that a fault
// once fixed stays fixed. Every file in fuzz-regressions/ must read, with
// every decoder, as a value or as "unreadable" with a reason; the sanitizer
// build runs these too.

namespace beatclimb {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

template <class T>
void expectValueOrReason(const Decoded<T>& d, const std::string& label) {
  if (!d) {
    EXPECT_FALSE(d.error.empty()) << label << ": unreadable without a reason";
  }
}

void decodeWithEveryDecoder(const Bytes& b, const std::string& label) {
  expectValueOrReason(SmallRecordFormat::decodeVersion(b), label + " as VersionData");
  expectValueOrReason(SmallRecordFormat::decodeScore(b), label + " as LevelScoreData");
  expectValueOrReason(UserDataFormat::decode(b), label + " as UserData");
  expectValueOrReason(SpectrumDataFormat::decode(b), label + " as SpectrumData");
  expectValueOrReason(LevelDataFormat::decode(b), label + " as LevelData");
}

TEST(FuzzRegressionTest, EveryKeptInputReadsAsAValueOrAReason) {
  const std::filesystem::path folder = std::filesystem::path(BEATCLIMB_SOURCE_DIR) / "tests/storage/fuzz-regressions";
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".bin") inputs.push_back(entry.path());
  }
  ASSERT_FALSE(inputs.empty()) << "no inputs in " << folder;
  std::sort(inputs.begin(), inputs.end());
  for (const auto& path : inputs) decodeWithEveryDecoder(readBytes(path.string()), path.filename().string());
}

// A level whose sub-level list holds `items` references to one SubLevel
// object. Its class may be wide (`padding` members named "a" between its
// first amountToDelete, 7, and a second one, 9, at the end) or carry a
// namespace of `prefix` characters. Reading the shared object once per
// reference used to search its members in order and copy its class name
// every time: quadratic in the stream's size, over a minute for one
// megabyte. The outcome checked is the value; the time is the point. Such
// a class and 20000 copies of one sub-level cost far more memory than the
// file's size, so the file carries an unused byte array of `ballast` bytes
// that raises its decode budget (three bytes of memory per byte of file)
// above what the copies take: an attacker can always pad a file so.
Bytes sharedSubLevel(int padding, int prefix, int items, int ballast) {
  const char* list = "System.Collections.Generic.List`1[[SubLevel, beatclimb]]";
  StreamBuilder s;
  s.header().library(2, "beatclimb");
  s.classRecord(1, "LevelData",
                {stringMember("easteregg"), int32Member("levelSize"), systemMember("spectralFluxSamples", list),
                 systemMember("subLevels", list), int32Member("maxCollectableGems")});
  s.null().i32(0).ref(3).ref(4).i32(0);
  s.classRecord(3, list, {classTypedMember("_items", "SubLevel[]"), int32Member("_size"), int32Member("_version")}, 0,
                true);
  s.null().i32(0).i32(0);
  s.classWithId(4, 3).ref(5).i32(items).i32(0);
  s.classArray(5, items, "SubLevel");
  for (int i = 0; i < items; ++i) s.ref(6);

  // The class record of object 6, by hand: its member list is built at run time.
  std::vector<StreamBuilder::Member> members = {singleMember("lowestPoint"), singleMember("highestPoint"),
                                                int32Member("amountToDelete")};
  for (int i = 0; i < padding; ++i) members.push_back(boolMember("a"));
  for (auto m : {boolMember("lastSide"), singleMember("density"), systemMember("loadableObstacles", list),
                 systemMember("loadableScores", list), systemMember("loadablePads", list),
                 int32Member("amountToDelete")}) {
    members.push_back(m);
  }
  s.u8(5).i32(6).lps(std::string(static_cast<std::size_t>(prefix), 'N') + (prefix > 0 ? ".SubLevel" : "SubLevel"));
  s.i32(static_cast<std::int32_t>(members.size()));
  for (const auto& m : members) s.lps(m.name);
  for (const auto& m : members) s.u8(m.type);
  for (const auto& m : members) {
    if (m.type == 0) s.u8(m.info);
    if (m.type == 3) s.lps(m.className);
  }
  s.i32(2);
  s.f32(1.0f).f32(2.0f).i32(7);
  for (int i = 0; i < padding; ++i) s.u8(0);
  s.u8(1).f32(0.5f).ref(7).ref(7).ref(7).i32(9);

  s.classWithId(7, 3).null().i32(0).i32(0);  // one empty list, shared by all three members
  s.u8(15).i32(8).i32(ballast).u8(2);          // a byte array that nothing refers to
  for (int i = 0; i < ballast; ++i) s.u8(0);
  s.end();
  return s.b;
}

TEST(FuzzRegressionTest, OneObjectSharedByManyReferencesReadsInTimeProportionalToTheFile) {
  struct Case {
    const char* label;
    int padding;
    int prefix;
    int items;
    int ballast;
  };
  const Case cases[] = {
      {"a narrow class, searched in order", 0, 0, 100, 0},
      {"a class of 20000 members", 20000, 0, 20000, 1 << 20},
      {"a class name of 100000 characters", 0, 100000, 20000, 1 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto d = LevelDataFormat::decode(sharedSubLevel(c.padding, c.prefix, c.items, c.ballast));
    ASSERT_TRUE(d) << d.error;
    ASSERT_EQ(d.value->subLevels.size(), static_cast<std::size_t>(c.items));
    for (const SubLevel& s : {d.value->subLevels.front(), d.value->subLevels.back()}) {
      // A name given twice reads as its first member, whichever way the class is searched.
      EXPECT_EQ(s.amountToDelete, 7);
      EXPECT_TRUE(s.lastSide);
      EXPECT_EQ(s.density, 0.5f);
      EXPECT_TRUE(s.loadableObstacles.empty());
    }
  }
}

TEST(FuzzRegressionTest, WithoutBallastTheCopiesAreRefusedForTheirMemory) {
  // The same files unpadded: 20000 sub-levels from a file of 200 KB.
  for (const auto& bytes : {sharedSubLevel(20000, 0, 20000, 0), sharedSubLevel(0, 100000, 20000, 0)}) {
    const auto d = LevelDataFormat::decode(bytes);
    ASSERT_FALSE(d);
    EXPECT_NE(d.error.find("its size"), std::string::npos) << d.error;
  }
}

}  // namespace
}  // namespace beatclimb
