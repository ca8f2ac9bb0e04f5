#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <span>

namespace platform {

// The most recent samples an output sent out, per channel, for the live
// spectrum. Written by the output thread after each mixed block and read on
// the main thread.
class OutputHistory {
 public:
  static constexpr int kChannels = 2;
  static constexpr std::size_t kCapacity = 1024;  // samples per channel: one spectrum frame

  // Appends interleaved stereo frames.
  void push(std::span<const float> stereo);
  // Copies the last out.size() samples of channel, oldest first (at most
  // kCapacity; the rest of out is left alone). Before anything was sent out
  // the history reads as silence.
  void latest(int channel, std::span<float> out) const;

 private:
  mutable std::mutex mutex_;
  std::array<std::array<float, kCapacity>, kChannels> rings_{};
  std::size_t next_ = 0;  // the slot the next frame goes to, in both rings
};

}  // namespace platform
