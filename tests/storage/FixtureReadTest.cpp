/*
 * Decodes stored reference files with the decoder for their class and compares the rendered values
 * with a text listing kept beside each file. A table pairs file names with functions that hide the
 * decoder's result type, so one loop can run them. A second test hands files to the wrong decoder
 * and expects a refusal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "storage/LevelDataFormat.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/UserDataFormat.h"
#include "storage/support/Fixtures.h"
#include "storage/support/RecordText.h"

namespace beatclimb {
namespace {

using testing_support::nrbfFixture;
using testing_support::readBytes;
using testing_support::readText;
using testing_support::RecordText;

// Decodes a file and renders what it read, or the reason it could not.
using Render = std::function<std::string(std::vector<std::uint8_t>)>;

// The value is dereferenced only when decoding succeeded. A failure becomes text as well, so the
// comparison shows its reason.
template <class T>
std::string rendered(const Decoded<T>& d) {
  return d ? RecordText::of(*d.value) : "unreadable: " + d.error;
}

struct FixtureCase {
  const char* file;
  Render render;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<FixtureCase>& fixtureCases() {
  static const std::vector<FixtureCase> cases = {
      {"version_data.vqx", [](auto b) { return rendered(SmallRecordFormat::decodeVersion(b)); }},
      {"level_score.vqx", [](auto b) { return rendered(SmallRecordFormat::decodeScore(b)); }},
      {"user_data.vqx", [](auto b) { return rendered(UserDataFormat::decode(b)); }},
      {"user_data_new.vqx", [](auto b) { return rendered(UserDataFormat::decode(b)); }},
      {"spectrum_small.vqx", [](auto b) { return rendered(SpectrumDataFormat::decode(b)); }},
      {"level_small.vqx", [](auto b) { return rendered(LevelDataFormat::decode(b)); }},
  };
  return cases;
}

TEST(FixtureReadTest, EveryReferenceFileReadsIntoTheValuesListedBesideIt) {
  for (const FixtureCase& c : fixtureCases()) {
    SCOPED_TRACE(c.file);
    // The listing's name is the full file name plus ".txt", as in level_score.vqx.txt.
    const std::string expected = readText(nrbfFixture(std::string(c.file) + ".txt"));
    EXPECT_EQ(c.render(readBytes(nrbfFixture(c.file))), expected);
  }
}

// The message names the class found first, then the one wanted.
TEST(FixtureReadTest, ARootOfAnotherClassIsUnreadable) {
  const auto asLevel = LevelDataFormat::decode(readBytes(nrbfFixture("level_score.vqx")));
  EXPECT_FALSE(asLevel);
  EXPECT_EQ(asLevel.error, "the root object is a LevelScoreData, not a LevelData");
  EXPECT_FALSE(SmallRecordFormat::decodeVersion(readBytes(nrbfFixture("user_data.vqx"))));
}

}  // namespace
}  // namespace beatclimb
