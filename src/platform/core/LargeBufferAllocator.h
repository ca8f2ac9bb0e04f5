#pragma once

#include <cstddef>
#include <new>

namespace platform {

// Raw storage for song-length sample buffers (tens of megabytes), written
// once from start to end. With 4 KiB pages such a buffer costs one page fault
// per 4 KiB on first touch, which on a virtual machine takes longer than the
// mixdown that fills it. Blocks of 2 MiB and more are aligned to 2 MiB and
// advised as huge pages (Linux transparent huge pages, honoured in "always"
// and "madvise" mode), so they fault in 2 MiB at a time; smaller blocks, and
// systems without the advice, get ordinary memory.
class LargeBlock {
 public:
  static void* allocate(std::size_t bytes);
  static void deallocate(void* p, std::size_t bytes) noexcept;

  // While one exists, every block larger than `bytes` fails with
  // std::bad_alloc, as when memory runs out: for tests of how the song
  // buffers' owners survive that, which no real machine shows on demand.
  class FailAbove {
   public:
    explicit FailAbove(std::size_t bytes);
    ~FailAbove();
    FailAbove(const FailAbove&) = delete;
    FailAbove& operator=(const FailAbove&) = delete;

   private:
    std::size_t previous_;
  };
};

// A standard allocator over LargeBlock, for std::vector<T, LargeBufferAllocator<T>>.
template <class T>
struct LargeBufferAllocator {
  using value_type = T;

  LargeBufferAllocator() = default;
  template <class U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(LargeBlock::allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { LargeBlock::deallocate(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const LargeBufferAllocator<U>&) const noexcept {
    return true;
  }
};

// The same storage, but resize() leaves new elements of a trivial type
// uninitialised instead of zeroing them: for a buffer that is about to be
// written from start to end anyway, the zeroing pass is a second walk over
// tens of megabytes and takes every page fault of the buffer on its own.
// Read nothing before it has been written.
template <class T>
struct UninitializedLargeBufferAllocator : LargeBufferAllocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = UninitializedLargeBufferAllocator<U>;
  };

  UninitializedLargeBufferAllocator() = default;
  template <class U>
  UninitializedLargeBufferAllocator(const UninitializedLargeBufferAllocator<U>&) noexcept {}

  // Default-initialisation: nothing happens for a float.
  template <class U>
  void construct(U* p) noexcept(noexcept(::new (static_cast<void*>(p)) U)) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
  }

  template <class U>
  bool operator==(const UninitializedLargeBufferAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace platform
