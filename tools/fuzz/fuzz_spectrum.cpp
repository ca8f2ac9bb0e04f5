// SpectrumData (spectrum_data.vqx).
#include "FuzzCheck.h"
#include "storage/SpectrumDataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using beatclimb::SpectrumDataFormat;
  beatclimb::fuzz::check<beatclimb::SpectrumData>(
      data, size, SpectrumDataFormat::decode, [](const beatclimb::SpectrumData& d) {
        return SpectrumDataFormat::encode(d.spectrum ? &*d.spectrum : nullptr);
      });
  return 0;
}
