/*
 * Forwards spectrum reads to the output the source is attached to, or zeroes the buffer when there
 * is none.
 */
#include "platform/sound/AudioSourceComponent.h"

#include <algorithm>

#include "platform/sound/AudioOutput.h"

namespace platform {

void AudioSourceComponent::getSpectrumData(std::span<float> out512, int channel) const {
  if (!output_) {
    std::fill(out512.begin(), out512.end(), 0.0f);
    return;
  }
  output_->getSpectrumData(out512, channel);
}

}  // namespace platform
