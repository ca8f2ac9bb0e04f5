#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

namespace testing_support {

// A compact re-statement of how the game reads a song (mono mixdown, Hann
// windowed 1024-sample frames, rectified spectral flux in the bass, low-mid
// and presence bands, onsets above three times the local mean flux), enough
// to check that a synthetic song gives the level what it was written to give:
// runs of fast bass onsets and quiet seconds. Kept independent of the
// analysis code on purpose: this checks the song, not the analyser.
class OnsetCheck {
 public:
  static constexpr int kFrame = 1024;
  struct Band {
    int first;
    int count;
  };
  static constexpr Band kBass{2, 8};
  static constexpr Band kLowMid{9, 11};
  static constexpr Band kPresence{169, 86};

  OnsetCheck(std::span<const float> interleaved, int channels, int rate) : rate_(rate) {
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    const std::size_t count = frames / kFrame;
    std::vector<float> prev[3], cur[3];
    const Band bands[3] = {kBass, kLowMid, kPresence};
    for (int b = 0; b < 3; ++b) prev[b].assign(static_cast<std::size_t>(bands[b].count), 0.0f);
    std::vector<std::complex<double>> buf(kFrame);
    for (std::size_t f = 0; f < count; ++f) {
      for (int n = 0; n < kFrame; ++n) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += interleaved[(f * kFrame + static_cast<std::size_t>(n)) * static_cast<std::size_t>(channels) +
                             static_cast<std::size_t>(c)];
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / kFrame);
        buf[static_cast<std::size_t>(n)] = sum / channels * hann;
      }
      fft(buf);
      for (int b = 0; b < 3; ++b) {
        float flux = 0;
        cur[b].resize(prev[b].size());
        for (int k = 0; k < bands[b].count; ++k) {
          const auto v = static_cast<float>(std::abs(buf[static_cast<std::size_t>(bands[b].first + k)]));
          flux += std::max(0.0f, v - prev[b][static_cast<std::size_t>(k)]);
          cur[b][static_cast<std::size_t>(k)] = v;
        }
        std::swap(cur[b], prev[b]);
        flux_[b].push_back(flux);
      }
    }
    for (int b = 0; b < 3; ++b) peaks_[b] = findPeaks(flux_[b]);
  }

  const std::vector<bool>& peaks(int band) const { return peaks_[band]; }  // 0 bass, 1 low-mid, 2 presence
  std::size_t frames() const { return flux_[0].size(); }
  double framesPerSecond() const { return static_cast<double>(rate_) / kFrame; }

  // Runs of at least four bass onsets 0.025 to 0.25 s apart, as (first, last) frame.
  std::vector<std::pair<std::size_t, std::size_t>> fastBassRuns() const {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    const double fps = std::trunc(framesPerSecond());
    std::vector<std::size_t> open;
    std::size_t last = 0;
    const auto close = [&] {
      if (open.size() >= 4) runs.emplace_back(open.front(), open.back());
      open.clear();
    };
    for (std::size_t i = 0; i < frames(); ++i) {
      const double d = static_cast<double>(i - last);
      if (peaks_[0][i]) {
        if (d > 0.25 * fps || d < 0.025 * fps) close();
        open.push_back(i);
        last = i;
      } else if (d >= 0.25 * fps) {
        close();
      }
    }
    return runs;
  }

  // Onsets in the bass, low-mid and presence bands in whole second s.
  int onsetsInSecond(int s) const {
    const auto fps = static_cast<std::size_t>(framesPerSecond());
    int q = 0;
    for (std::size_t i = static_cast<std::size_t>(s) * fps; i < (static_cast<std::size_t>(s) + 1) * fps && i < frames();
         ++i) {
      for (int b = 0; b < 3; ++b) q += peaks_[b][i] ? 1 : 0;
    }
    return q;
  }

 private:
  static void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
      std::size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
      const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
      for (std::size_t i = 0; i < n; i += len) {
        std::complex<double> wn = 1;
        for (std::size_t k = 0; k < len / 2; ++k, wn *= w) {
          const auto u = a[i + k], v = a[i + k + len / 2] * wn;
          a[i + k] = u + v;
          a[i + k + len / 2] = u - v;
        }
      }
    }
  }

  static std::vector<bool> findPeaks(const std::vector<float>& flux) {
    const std::size_t n = flux.size();
    std::vector<float> pruned(n, 0.0f);
    for (std::size_t p = 15; p + 15 <= n; ++p) {
      double sum = 0;
      for (std::size_t i = p - 15; i < p + 14; ++i) sum += flux[i];
      pruned[p] = std::max(0.0f, flux[p] - static_cast<float>(3.0 * sum / 29.0));
    }
    std::vector<bool> peaks(n, false);
    for (std::size_t i = 1; i + 1 < n; ++i) peaks[i] = pruned[i] > pruned[i - 1] && pruned[i] > pruned[i + 1];
    return peaks;
  }

  int rate_;
  std::vector<float> flux_[3];
  std::vector<bool> peaks_[3];
};

}  // namespace testing_support
