// SpectrumData (spectrum_data.vqx), copied out and, as the game reads it,
// in place: both ways must read the same frames.
#include <memory>

#include "FuzzCheck.h"
#include "storage/SpectrumDataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using beatclimb::SpectrumDataFormat;
  const auto encode = [](const beatclimb::SpectrumData& d) {
    return SpectrumDataFormat::encode(d.spectrum ? &*d.spectrum : nullptr);
  };
  beatclimb::fuzz::check<beatclimb::SpectrumData>(data, size, SpectrumDataFormat::decode, encode);

  const auto kept = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
  const auto inPlace = SpectrumDataFormat::decodeInPlace(*kept, kept);
  const auto copied = SpectrumDataFormat::decode(*kept);
  // Copies cost memory, so copying may refuse a list that names one big
  // frame many times; reading in place never refuses more.
  if (!inPlace && copied) beatclimb::fuzz::fault("read in place, refused where copied out it reads");
  if (inPlace && copied && encode(*inPlace.value) != encode(*copied.value)) {
    beatclimb::fuzz::fault("read in place, other frames than copied out");
  }
  return 0;
}
