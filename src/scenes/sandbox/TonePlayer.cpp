#include "scenes/sandbox/TonePlayer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/host/SoundSystem.h"
#include "platform/runtime/Engine.h"

namespace beatclimb::sandbox {

namespace {

platform::AudioOutput* outputOf(const platform::Engine& engine) {
  auto* sound = engine.subsystem<platform::SoundSystem>();
  return sound ? &sound->output() : nullptr;
}

platform::AudioClipPtr sine(float frequency, float amplitude, int sampleRate, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds * sampleRate));
  std::vector<float> samples(static_cast<std::size_t>(frames));
  // Phase from the sample index each time, not a running sum: a running sum
  // drifts off frequency over millions of samples.
  const double step = 2 * std::numbers::pi * frequency / sampleRate;
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<float>(amplitude * std::sin(step * i));
  return std::make_shared<platform::AudioClip>("sandbox tone", 1, sampleRate, std::move(samples));
}

}  // namespace

TonePlayer::TonePlayer() : source_(std::make_unique<platform::AudioSource>()) {}

TonePlayer::~TonePlayer() = default;

void TonePlayer::start() {
  source_->setClip(sine(frequency, amplitude, sampleRate, seconds));
  platform::AudioOutput* output = outputOf(engine());
  if (!output || !output->attach(*source_)) {
    platform::Log::write("sandbox: no sound output for the tone");
    return;
  }
  source_->play();
}

void TonePlayer::update() {
  // The mixer stops a source at the end of its clip and rewinds it.
  if (!source_->isPlaying() && outputOf(engine()) && outputOf(engine())->isAttached(*source_)) source_->play();
  if (platform::Slider* slider = progress.get()) {
    const float length = source_->clip() ? source_->clip()->length() : 0.0f;
    slider->setValue(length > 0 ? source_->time() / length : 0.0f);
  }
}

void TonePlayer::onDestroy() {
  if (platform::AudioOutput* output = outputOf(engine())) output->detach(*source_);
}

}  // namespace beatclimb::sandbox
