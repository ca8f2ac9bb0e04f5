#pragma once

#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Text.h"

namespace platform {
class AudioSource;
}

namespace beatclimb {

class MenuHandler;
class SettingsMenu;

// The calibration screen: a click track plays and the player taps along
// (a click, a touch or Space). Each tap is compared with the click nearest
// to it on the track's own clock; the median of the differences is the
// sound's delay, kept as the audio offset. The median, because a tap
// missed or doubled now and then must not move the result.
//
// The menu's preview pauses while the clicks play and goes on afterwards.
class AudioCalibration : public platform::Behaviour {
 public:
  static constexpr float kBeatInterval = 0.5f;  // seconds between clicks: 120 a minute, an easy pace to tap
  static constexpr int kClicks = 16;
  static constexpr float kLeadIn = 1.0f;        // seconds of silence before the first click
  static constexpr float kClickSeconds = 0.03f; // a short, bright click
  static constexpr float kClickHz = 1500;
  static constexpr int kRate = 44100;           // Hz
  static constexpr int kMinTaps = 6;            // taps needed for a result
  static constexpr float kClickVolume = 0.8f;

  // Scene data.
  platform::Handle<MenuHandler> menu;
  platform::Handle<SettingsMenu> settings;
  platform::ObjectRef panel;                    // shown while calibrating
  platform::Handle<platform::Text> statusText;  // what to do, and the result
  // The source the clicks play on (on this object, apart from the music).
  platform::AudioSource* clicks = nullptr;

  static constexpr const char* kTapText = "Tap along with the clicks (click, touch or Space)";
  static constexpr const char* kTooFewText = "Too few taps were close to a click: try again.";

  void Begin();
  void Cancel();
  // A tap at the click track's position now.
  void Tap();
  bool running() const { return running_; }

  // The click track: kLeadIn of silence, then kClicks clicks kBeatInterval apart.
  static platform::AudioClipPtr clickTrack();
  // The time of click i on the track, seconds.
  static float clickTime(int i) { return kLeadIn + kBeatInterval * static_cast<float>(i); }
  // The median delay, in whole milliseconds, of taps (track seconds) after
  // their nearest clicks; taps further than half an interval from every
  // click are not counted. None with fewer than kMinTaps counted.
  static std::optional<int> medianOffsetMs(const std::vector<float>& tapTimes);

 protected:
  void update() override;

 private:
  void finish();
  void end();

  bool running_ = false;
  bool started_ = false;  // the clicks have begun playing
  bool resumeMusic_ = false;
  std::vector<float> taps_;
};

}  // namespace beatclimb
