// VersionData (level_version.vqx).
#include "FuzzCheck.h"
#include "storage/SmallRecordFormat.h"

// Checks version records the same way as scores, with their own decoder and the encode that takes
// VersionData.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using beatclimb::SmallRecordFormat;
  beatclimb::fuzz::check<beatclimb::VersionData>(
      data, size, SmallRecordFormat::decodeVersion,
      [](const beatclimb::VersionData& d) { return SmallRecordFormat::encode(d); });
  return 0;
}
