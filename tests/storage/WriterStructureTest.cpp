/*
 * Checks our writers against reference save files. The first test decodes each file, encodes the
 * values again and compares the two streams record by record, ignoring ids; the second builds two
 * small records from constants and demands identical bytes. A reader that loses a value shows up
 * here too, since the rewritten stream would then differ.
 */
#include <gtest/gtest.h>

#include <functional>

#include "storage/LevelDataFormat.h"
#include "storage/SmallRecordFormat.h"
#include "storage/SpectrumDataFormat.h"
#include "storage/UserDataFormat.h"
#include "storage/support/Fixtures.h"
#include "storage/support/RecordSkeleton.h"

namespace beatclimb {
namespace {

using testing_support::nrbfFixture;
using testing_support::readBytes;
using testing_support::recordSkeleton;

using Bytes = std::vector<std::uint8_t>;

// Reads a reference file with our reader and writes its values back with our writer.
struct RewriteCase {
  const char* file;
  std::function<Bytes(Bytes)> rewrite;
};

// Throws the decoder's own message, so an unreadable file fails the test with its reason. The
// reference points into the given result, so it is good only while that result lives; a temporary
// lasts until the end of the full expression, which covers the encode call around it.
template <class T>
const T& value(const Decoded<T>& d) {
  if (!d) throw std::runtime_error("unreadable: " + d.error);
  return *d.value;
}

TEST(WriterStructureTest, RewritingAReferenceFileGivesItsRecordsInItsOrder) {
  const std::vector<RewriteCase> cases = {
      {"version_data.vqx", [](Bytes b) { return SmallRecordFormat::encode(value(SmallRecordFormat::decodeVersion(b))); }},
      {"level_score.vqx", [](Bytes b) { return SmallRecordFormat::encode(value(SmallRecordFormat::decodeScore(b))); }},
      {"user_data.vqx", [](Bytes b) { return UserDataFormat::encode(value(UserDataFormat::decode(b))); }},
      {"user_data_new.vqx", [](Bytes b) { return UserDataFormat::encode(value(UserDataFormat::decode(b))); }},
      {"spectrum_small.vqx",
       [](Bytes b) {
         // Kept in a variable because the encoder gets a pointer into it. A null spectrum is
         // passed on as a null pointer, not as an empty list.
         const auto d = SpectrumDataFormat::decode(b);
         return SpectrumDataFormat::encode(value(d).spectrum ? &*value(d).spectrum : nullptr);
       }},
      {"level_small.vqx",
       [](Bytes b) { return LevelDataFormat::encode(LevelDataView(value(LevelDataFormat::decode(b)))); }},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes reference = readBytes(nrbfFixture(c.file));
    const Bytes ours = c.rewrite(reference);
    // The skeletons leave out ids, and the scan stops at the end record. The size check below also
    // catches bytes written after that; ids cannot upset it, as each takes four bytes whatever its
    // value.
    EXPECT_EQ(recordSkeleton(ours), recordSkeleton(reference));
    EXPECT_EQ(ours.size(), reference.size());
  }
}

TEST(WriterStructureTest, SmallRecordsAreByteForByteWhatDotNetWrites) {
  // Without deferred objects the ids coincide too.
  EXPECT_EQ(SmallRecordFormat::encode(VersionData{200.0f}), readBytes(nrbfFixture("version_data.vqx")));
  EXPECT_EQ(SmallRecordFormat::encode(LevelScoreData(120)), readBytes(nrbfFixture("level_score.vqx")));
}

}  // namespace
}  // namespace beatclimb
