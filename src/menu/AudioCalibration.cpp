#include "menu/AudioCalibration.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "menu/MenuHandler.h"
#include "menu/SettingsMenu.h"
#include "pipeline/References.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/GameObject.h"

namespace beatclimb {

platform::AudioClipPtr AudioCalibration::clickTrack() {
  const float length = clickTime(kClicks - 1) + kBeatInterval;
  std::vector<float> samples(static_cast<std::size_t>(length * kRate), 0.0f);
  const auto clickSamples = static_cast<std::size_t>(kClickSeconds * kRate);
  for (int i = 0; i < kClicks; ++i) {
    const auto start = static_cast<std::size_t>(clickTime(i) * kRate);
    for (std::size_t n = 0; n < clickSamples && start + n < samples.size(); ++n) {
      const float t = static_cast<float>(n) / kRate;
      // A sine that dies away fast: a click with a pitch, heard at once.
      const float envelope = std::exp(-t / (kClickSeconds / 4));
      samples[start + n] = kClickVolume * envelope * std::sin(2 * std::numbers::pi_v<float> * kClickHz * t);
    }
  }
  return std::make_shared<platform::AudioClip>("calibration clicks", 1, kRate, samples);
}

std::optional<int> AudioCalibration::medianOffsetMs(const std::vector<float>& tapTimes) {
  std::vector<float> offsets;
  for (const float tap : tapTimes) {
    const float beats = std::round((tap - kLeadIn) / kBeatInterval);
    if (beats < 0 || beats >= kClicks) continue;
    const float offset = tap - clickTime(static_cast<int>(beats));
    if (std::fabs(offset) < kBeatInterval / 2) offsets.push_back(offset);
  }
  if (static_cast<int>(offsets.size()) < kMinTaps) return std::nullopt;
  std::sort(offsets.begin(), offsets.end());
  const std::size_t mid = offsets.size() / 2;
  const float median = offsets.size() % 2 ? offsets[mid] : (offsets[mid - 1] + offsets[mid]) / 2;
  return static_cast<int>(std::lround(median * 1000));
}

void AudioCalibration::Begin() {
  if (running_ || !clicks) return;
  running_ = true;
  started_ = false;
  taps_.clear();
  if (MenuHandler* m = menu.get()) m->holdPreview(true);
  platform::AudioSource* music = References::src;
  resumeMusic_ = music && music->isPlaying();
  if (resumeMusic_) music->pause();
  clicks->setClip(clickTrack());
  clicks->setVolume(1);
  clicks->play();
  if (platform::GameObject* p = panel.get()) p->setActive(true);
  if (platform::Text* status = statusText.get()) status->setText(kTapText);
}

void AudioCalibration::Tap() {
  if (running_ && clicks) taps_.push_back(clicks->time());
}

void AudioCalibration::Cancel() {
  if (running_) end();
  if (platform::GameObject* p = panel.get()) p->setActive(false);
}

void AudioCalibration::end() {
  running_ = false;
  if (clicks) clicks->stop();
  if (platform::AudioSource* music = References::src; music && resumeMusic_) music->play();
  resumeMusic_ = false;
  if (MenuHandler* m = menu.get()) m->holdPreview(false);
}

void AudioCalibration::finish() {
  const std::optional<int> offset = medianOffsetMs(taps_);
  end();
  if (platform::Text* status = statusText.get()) {
    status->setText(offset ? "The sound comes " + std::to_string(*offset) + " ms late: kept." : kTooFewText);
  }
  if (offset) {
    if (SettingsMenu* s = settings.get()) s->setOffset(*offset);
  }
}

void AudioCalibration::update() {
  if (!running_ || !clicks) return;
  // The panel was closed some other way (Esc): the clicks stop with it.
  if (platform::GameObject* p = panel.get(); p && !p->activeInHierarchy()) {
    end();
    return;
  }
  if (const platform::InputSystem* input = platform::InputSystem::of(engine())) {
    const platform::InputState& state = input->state();
    bool tapped = state.mouseButtonDown() || state.keyDown(platform::Key::Space);
    for (const platform::Touch& t : state.touches()) tapped = tapped || t.phase == platform::TouchPhase::Began;
    if (tapped) Tap();
  }
  if (clicks->isPlaying()) started_ = true;
  // The track has played to its end (a source stops at the end of its clip).
  if (started_ && !clicks->isPlaying()) finish();
}

}  // namespace beatclimb
