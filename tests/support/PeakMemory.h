#pragma once

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

namespace testing_support {

// The process's peak resident memory, from the kernel's own high-water mark
// (VmHWM), which writing "5" to /proc/self/clear_refs resets to the current
// size. For tests that a crafted file does not cost what its header claims:
// the difference they look for is gigabytes against megabytes, far beyond
// any noise of the allocator or the sanitizers.
class PeakMemory {
 public:
  // Starts a measurement; false where the kernel offers no reset (then skip).
  bool reset() {
    std::ofstream clear("/proc/self/clear_refs");
    if (!(clear << "5" << std::flush)) return false;
    start_ = current("VmRSS:");
    return start_.has_value();
  }

  // How far the peak rose above the resident size at reset(), in bytes.
  std::optional<std::size_t> rise() const {
    const std::optional<std::size_t> peak = current("VmHWM:");
    if (!peak || !start_) return std::nullopt;
    return *peak > *start_ ? *peak - *start_ : 0;
  }

 private:
  static std::optional<std::size_t> current(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::size_t kilobytes = 0;
    std::string unit;
    while (status >> name) {
      if (name == field && status >> kilobytes >> unit) return kilobytes * 1024;
      std::getline(status, unit);
    }
    return std::nullopt;
  }

  std::optional<std::size_t> start_;
};

}  // namespace testing_support
