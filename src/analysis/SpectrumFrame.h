#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace beatclimb {

static_assert(std::endian::native == std::endian::little,
              "frames are read in place from little-endian files");

// One magnitude spectrum of 1024 mono samples: bins 0..512, bin k at
// k x sample rate / 1024 Hz. Files written elsewhere may hold other lengths,
// so the length is not fixed in the type.
constexpr int kSpectrumBins = 513;

// A read-only view of one frame's floats where they lie: in a SpectrumList's
// own storage, or in place in a spectrum file. A float array in that file
// may start at any byte, so the values are copied out with memcpy, never
// read through a float pointer (misaligned, which the vectoriser and UBSan
// rightly refuse). Valid while the list it came from lives.
class SpectrumFrame {
 public:
  SpectrumFrame() = default;
  // size floats, little-endian, at bytes (any alignment).
  SpectrumFrame(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  explicit SpectrumFrame(std::span<const float> values)
      : bytes_(reinterpret_cast<const std::uint8_t*>(values.data())), size_(values.size()) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  float operator[](std::size_t bin) const {
    float v;
    std::memcpy(&v, bytes_ + bin * sizeof(float), sizeof v);
    return v;
  }

  // The first min(size(), out.size()) values into out; returns how many.
  std::size_t copyTo(std::span<float> out) const {
    const std::size_t n = std::min(size_, out.size());
    if (n > 0) std::memcpy(out.data(), bytes_, n * sizeof(float));
    return n;
  }
  std::vector<float> toVector() const {
    std::vector<float> out(size_);
    copyTo(out);
    return out;
  }
  // The values as stored, four little-endian bytes each.
  std::span<const std::uint8_t> bytes() const { return {bytes_, size_ * sizeof(float)}; }

  // Value by value, as floats compare (so a NaN bin is never equal).
  friend bool operator==(const SpectrumFrame& a, const SpectrumFrame& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

 private:
  const std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace beatclimb
