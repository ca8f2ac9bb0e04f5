#include "platform/audio/SampleBuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {
namespace {

#if defined(__linux__)
// Below one huge page there is nothing to win.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
constexpr std::uintptr_t kPageBytes = 4096;

void adviseHugePages(float* data, std::size_t count) {
  const std::size_t bytes = count * sizeof(float);
  if (bytes < 2 * kHugePageBytes) return;
  // madvise wants a page-aligned start; the allocator's block header sits
  // just before data, so round in rather than out.
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t alignedBegin = (begin + kPageBytes - 1) & ~(kPageBytes - 1);
  const std::uintptr_t end = (begin + bytes) & ~(kPageBytes - 1);
  // Only advice: with huge pages off (or never) the call fails or does
  // nothing, and the buffer is still a valid zeroed buffer.
  madvise(reinterpret_cast<void*>(alignedBegin), end - alignedBegin, MADV_HUGEPAGE);
}
#endif

}  // namespace

std::vector<float> allocateSamples(std::size_t count) {
  std::vector<float> samples;
#if defined(__linux__)
  // reserve() maps the memory without touching it, so the advice comes
  // before the first fault; resize() then zeroes it.
  samples.reserve(count);
  adviseHugePages(samples.data(), count);
#endif
  samples.resize(count);
  return samples;
}

}  // namespace platform
