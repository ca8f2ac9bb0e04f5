#include "synth/Reverb.h"

#include <array>
#include <cmath>
#include <vector>

#include "synth/Filters.h"

namespace beatclimb::synth {
namespace {

// Line lengths in samples at 44.1 kHz, mutually prime and spread over 23 to
// 69 ms, so no two lines' echoes pile up on the same instants.
constexpr std::array<int, 8> kLengths = {1013, 1327, 1523, 1871, 2063, 2389, 2647, 3049};
constexpr double kPreDelay = 0.012;  // seconds: keeps the dry attack in front
// Two allpass diffusers before the network smear a hit into a burst of
// echoes, so the first reflections are not heard one by one.
constexpr std::array<int, 2> kDiffusers = {142, 379};  // samples at 44.1 kHz
constexpr float kDiffusion = 0.6f;

// A delay line of a fixed length that is read before it is written.
class Line {
 public:
  explicit Line(std::size_t length) : data_(length, 0.0f) {}
  float read() const { return data_[pos_]; }
  void write(float v) {
    data_[pos_] = v;
    if (++pos_ == data_.size()) pos_ = 0;
  }

 private:
  std::vector<float> data_;
  std::size_t pos_ = 0;
};

// A Schroeder allpass: flat in level at every frequency, scattered in time.
class Allpass {
 public:
  explicit Allpass(std::size_t length) : line_(length) {}
  float step(float x) {
    const float delayed = line_.read();
    const float v = x + kDiffusion * delayed;
    line_.write(v);
    return delayed - kDiffusion * v;
  }

 private:
  Line line_;
};

}  // namespace

Reverb::Reverb(float seconds, float damping, int rate) : seconds_(seconds), damping_(damping), rate_(rate) {}

void Reverb::process(const StereoBuffer& send, StereoBuffer& out, float wet) {
  const double scale = rate_ / 44100.0;
  std::vector<Line> lines;
  std::array<float, kLines> gain{};
  std::array<float, kLines> low{};
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    const auto length = static_cast<std::size_t>(kLengths[static_cast<std::size_t>(i)] * scale);
    lines.emplace_back(length);
    // Each pass through a line loses 60 dB × its share of the decay time.
    gain[static_cast<std::size_t>(i)] =
        static_cast<float>(std::pow(10.0, -3.0 * static_cast<double>(length) / (seconds_ * rate_)));
  }
  const float damp = onePoleCoefficient(damping_, rate_);
  Line pre(static_cast<std::size_t>(kPreDelay * rate_) + 1);
  Allpass first(static_cast<std::size_t>(kDiffusers[0] * scale));
  Allpass second(static_cast<std::size_t>(kDiffusers[1] * scale));
  const std::size_t frames = std::min(send.frames(), out.frames());
  std::array<float, kLines> x{};
  for (std::size_t n = 0; n < frames; ++n) {
    const float input = second.step(first.step(pre.read()));
    pre.write(0.5f * (send.left[n] + send.right[n]));
    float sum = 0;
    for (std::size_t i = 0; i < kLines; ++i) {
      low[i] += damp * (lines[i].read() - low[i]);
      x[i] = low[i] * gain[i];
      sum += x[i];
    }
    // Householder reflection: every line gets every other line's output,
    // and the matrix is orthogonal, so the network loses nothing itself.
    const float reflect = sum * (2.0f / kLines);
    float left = 0, right = 0;
    for (std::size_t i = 0; i < kLines; ++i) {
      const float y = x[i] - reflect;
      lines[i].write(y + ((i & 1) ? -input : input));
      if (i & 1) {
        right += x[i];
      } else {
        left += x[i];
      }
    }
    out.left[n] += wet * 0.5f * left;
    out.right[n] += wet * 0.5f * right;
  }
}

void addPingPongDelay(const StereoBuffer& send, StereoBuffer& out, double delaySeconds, float feedback, float wet) {
  const auto length = static_cast<std::size_t>(delaySeconds * send.rate);
  if (length == 0) return;
  std::vector<float> toLeft(length, 0.0f), toRight(length, 0.0f);
  const float a = onePoleCoefficient(4500.0f, send.rate);
  float dark = 0;
  std::size_t pos = 0;
  const std::size_t frames = std::min(send.frames(), out.frames());
  for (std::size_t n = 0; n < frames; ++n) {
    const float l = toLeft[pos];
    const float r = toRight[pos];
    dark += a * (r - dark);
    // The input starts on the left; what comes back from the left goes
    // right, and what comes back from the right, darker, left again.
    toLeft[pos] = 0.5f * (send.left[n] + send.right[n]) + feedback * dark;
    toRight[pos] = feedback * l;
    if (++pos == length) pos = 0;
    out.left[n] += wet * l;
    out.right[n] += wet * r;
  }
}

}  // namespace beatclimb::synth
