#include "synth/DemoMix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "synth/Filters.h"
#include "synth/Reverb.h"

namespace beatclimb::synth {
namespace {

constexpr float kDuckRelease = 0.11f;  // seconds the chords take to swell back after a kick
constexpr float kHighPass = 28.0f;     // Hz: below the lowest bass note (A1 is 55 Hz)
constexpr double kFadeIn = 0.02;       // seconds
// The limiter: the loudest a sample may be (-1.9 dB, so that the Vorbis
// encoder's ripple stays under full scale), how far ahead it looks (its
// attack) and how fast it lets go.
constexpr float kCeiling = 0.8f;
constexpr double kLookahead = 0.002;      // seconds
constexpr float kLimiterRelease = 0.08f;  // seconds
constexpr int kLoudnessRounds = 4;        // within 0.2 dB of the aim

}  // namespace

DemoMix::DemoMix(int rate, std::size_t frames)
    : main(rate, frames), music(rate, frames), lead(rate, frames), reverbSend(rate, frames) {}

void DemoMix::duck(float depth) {
  if (depth <= 0 || kicks.empty()) return;
  std::sort(kicks.begin(), kicks.end());
  const float dt = 1.0f / static_cast<float>(music.rate);
  std::size_t next = 0;
  float since = 1e9f;  // seconds since the last kick
  for (std::size_t n = 0; n < music.frames(); ++n) {
    const double t = static_cast<double>(n) / music.rate;
    while (next < kicks.size() && kicks[next] <= t) {
      since = static_cast<float>(t - kicks[next]);
      ++next;
    }
    // Down within 4 ms (no click), back up over the release.
    const float down = std::min(1.0f, since * 250.0f);
    const float gain = 1.0f - depth * down * std::exp(-since / kDuckRelease);
    music.left[n] *= gain;
    music.right[n] *= gain;
    since += dt;
  }
}

// Mean square over spans of the main bus, scaled by drive and the limiter's gain.
double DemoMix::loudness(const std::vector<std::pair<double, double>>& spans, float drive,
                         const std::vector<float>& gain) const {
  double sum = 0;
  std::size_t count = 0;
  for (const auto& [from, to] : spans) {
    for (std::size_t n = main.frameAt(from); n < std::min(main.frames(), main.frameAt(to)); ++n) {
      const double g = double(drive) * gain[n];
      sum += 0.5 * g * g * (double(main.left[n]) * main.left[n] + double(main.right[n]) * main.right[n]);
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

// Brick-wall limiting without bending the waveform: the gain each sample
// needs is held at its minimum over the look-ahead window, let back up over
// the release, then averaged over another window as long. The average at a
// sample only takes in held values that already include that sample's own
// need, so the output never passes the ceiling, and the gain moves smoothly
// enough (a 2 ms ramp) not to click.
std::vector<float> DemoMix::limiterGain(float drive) const {
  const std::size_t frames = main.frames();
  const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(kLookahead * main.rate));
  std::vector<float> need(frames);
  for (std::size_t n = 0; n < frames; ++n) {
    const float peak = drive * std::max(std::abs(main.left[n]), std::abs(main.right[n]));
    need[n] = peak > kCeiling ? kCeiling / peak : 1.0f;
  }
  // Minimum over [n, n + window), by a queue of indices whose needs rise
  // from front to back.
  std::vector<float> held(frames);
  std::vector<std::uint32_t> queue(frames);  // an hour of song fits
  std::size_t head = 0, tail = 0;
  for (std::size_t i = frames; i-- > 0;) {
    while (tail > head && need[queue[tail - 1]] >= need[i]) --tail;
    queue[tail++] = static_cast<std::uint32_t>(i);
    while (queue[head] >= i + window) ++head;
    held[i] = need[queue[head]];
  }
  const float release = 1.0f - std::exp(-1.0f / (kLimiterRelease * static_cast<float>(main.rate)));
  float g = 1.0f;
  for (std::size_t n = 0; n < frames; ++n) {
    g = std::min(held[n], g + (1.0f - g) * release);
    held[n] = g;
  }
  std::vector<float> gain(frames);
  double sum = 0;
  for (std::size_t n = 0; n < frames; ++n) {
    sum += held[n];
    if (n >= window) sum -= held[n - window];
    gain[n] = std::min(static_cast<float>(sum / static_cast<double>(std::min(n + 1, window))), held[n]);
  }
  return gain;
}

std::vector<float> DemoMix::mixdown(const DemoStyleSheet& style, double beatSeconds,
                                    const std::vector<std::pair<double, double>>& loud, double fadeOutFrom) {
  duck(style.duck);
  const std::size_t frames = main.frames();
  for (std::size_t n = 0; n < frames; ++n) {
    reverbSend.left[n] += style.musicReverb * music.left[n] + style.leadReverb * lead.left[n];
    reverbSend.right[n] += style.musicReverb * music.right[n] + style.leadReverb * lead.right[n];
    main.left[n] += music.left[n] + lead.left[n];
    main.right[n] += music.right[n] + lead.right[n];
  }
  addPingPongDelay(lead, main, style.delayBeats * beatSeconds, style.delayFeedback, style.delayWet);
  Reverb(style.reverbSeconds, 6000.0f, main.rate).process(reverbSend, main, 1.0f);
  // Only the main bus is needed from here on; a long song's other busses
  // are a hundred megabytes.
  music = StereoBuffer(main.rate, 0);
  lead = StereoBuffer(main.rate, 0);
  reverbSend = StereoBuffer(main.rate, 0);

  const float hp = onePoleCoefficient(kHighPass, main.rate);
  float lowL = 0, lowR = 0;
  for (std::size_t n = 0; n < frames; ++n) {
    lowL += hp * (main.left[n] - lowL);
    lowR += hp * (main.right[n] - lowR);
    main.left[n] -= lowL;
    main.right[n] -= lowR;
  }
  // The limiter takes off more the harder it is driven, so the drive that
  // meets the loudness is found in a few rounds.
  const double target = std::pow(10.0, style.loudness / 10.0);
  std::vector<float> gain(frames, 1.0f);
  float drive = 1.0f;
  for (int round = 0; round < kLoudnessRounds; ++round) {
    drive *= static_cast<float>(std::sqrt(target / std::max(loudness(loud, drive, gain), 1e-12)));
    gain = limiterGain(drive);
  }
  for (std::size_t n = 0; n < frames; ++n) {
    main.left[n] *= drive * gain[n];
    main.right[n] *= drive * gain[n];
  }
  const auto fadeInFrames = static_cast<std::size_t>(kFadeIn * main.rate);
  const std::size_t fadeFrom = std::min(frames, main.frameAt(fadeOutFrom));
  const std::size_t fadeLength = std::max<std::size_t>(1, frames - fadeFrom);
  std::vector<float> out(frames * 2);
  for (std::size_t n = 0; n < frames; ++n) {
    float gain = 1.0f;
    if (n < fadeInFrames) gain *= static_cast<float>(n) / static_cast<float>(fadeInFrames);
    if (n >= fadeFrom) {
      const float x = static_cast<float>(frames - n) / static_cast<float>(fadeLength);
      gain *= x * x;  // quadratic: the ear hears it as an even fade
    }
    out[2 * n] = std::clamp(gain * main.left[n], -kCeiling, kCeiling);
    out[2 * n + 1] = std::clamp(gain * main.right[n], -kCeiling, kCeiling);
  }
  return out;
}

}  // namespace beatclimb::synth
