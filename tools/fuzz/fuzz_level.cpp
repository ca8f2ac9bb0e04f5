// LevelData (level_data.vqx), the deepest graph: lists of lists of records.
#include "FuzzCheck.h"
#include "storage/LevelDataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using beatclimb::LevelDataFormat;
  beatclimb::fuzz::check<beatclimb::LevelData>(
      data, size, LevelDataFormat::decode,
      [](const beatclimb::LevelData& d) { return LevelDataFormat::encode(beatclimb::LevelDataView(d)); });
  return 0;
}
