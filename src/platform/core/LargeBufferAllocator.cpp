#include "platform/core/LargeBufferAllocator.h"

#include <atomic>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;  // bytes, the x86-64 and arm64 huge page

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
std::atomic<std::size_t> g_failAbove{kNoLimit};

}  // namespace

LargeBlock::FailAbove::FailAbove(std::size_t bytes) : previous_(g_failAbove.exchange(bytes)) {}

LargeBlock::FailAbove::~FailAbove() { g_failAbove.store(previous_); }

void* LargeBlock::allocate(std::size_t bytes) {
  if (bytes > g_failAbove.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (bytes < kHugePage) return ::operator new(bytes);
  // aligned_alloc wants a multiple of the alignment; the tail of the last
  // huge page is simply unused.
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, rounded);
  if (!p) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  // Advice only: where huge pages are off this fails and the block stays usable.
  (void)::madvise(p, rounded, MADV_HUGEPAGE);
#endif
  return p;
}

void LargeBlock::deallocate(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes < kHugePage) {
    ::operator delete(p);
  } else {
    std::free(p);
  }
}

}  // namespace platform
