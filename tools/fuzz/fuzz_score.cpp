// LevelScoreData (the per-song user_data.vqx).
#include "FuzzCheck.h"
#include "storage/SmallRecordFormat.h"

// Checks score records for a stable round trip; the lambda names the record type because encode is
// shared with version records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using beatclimb::SmallRecordFormat;
  beatclimb::fuzz::check<beatclimb::LevelScoreData>(
      data, size, SmallRecordFormat::decodeScore,
      [](const beatclimb::LevelScoreData& d) { return SmallRecordFormat::encode(d); });
  return 0;
}
