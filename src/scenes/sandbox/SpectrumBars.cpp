/*
 * Each update reads the output spectrum and sets every live bar from its loudest bin; without a
 * sound system the bars keep their last height.
 */
#include "scenes/sandbox/SpectrumBars.h"

#include <algorithm>
#include <array>

#include "platform/host/SoundSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/sound/SpectrumAnalyzer.h"

namespace beatclimb::sandbox {

void SpectrumBars::update() {
  auto* sound = engine().subsystem<platform::SoundSystem>();
  if (!sound) return;
  std::array<float, platform::SpectrumAnalyzer::kBins> spectrum{};
  sound->output().getSpectrumData(spectrum, 0);

  for (std::size_t i = 0; i < bars.size(); ++i) {
    platform::RectTransform* bar = bars[i].get();
    if (!bar) continue;
    // Both ends stop at the array's end, so a bar wholly past the last bin gets an empty range and
    // height 0.
    const std::size_t first = std::min(i * binsPerBar, spectrum.size());
    const std::size_t last = std::min(first + binsPerBar, spectrum.size());
    const float loudest = first < last ? *std::max_element(spectrum.begin() + first, spectrum.begin() + last) : 0.0f;
    bar->setHeight(std::clamp(loudest * gain, 0.0f, 1.0f) * maxHeight);
  }
}

}  // namespace beatclimb::sandbox
