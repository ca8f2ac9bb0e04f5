#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "analysis/SpectrumFrame.h"
#include "platform/core/LargeBufferAllocator.h"

namespace beatclimb {

// A song's spectrum frames, in time order, as one block rather than a
// vector per frame.
//
// Why one block, and why a list read from a file views it in place: a song
// of 208 s has 8,957 frames of 513 floats, 18.4 MB. Read into a vector per
// frame, a fresh process paid 7-8 ms for the fresh memory alone (a page
// fault per 4 KiB, about 1.2 us each on a virtual machine) on top of the
// copy, and its whole cache read took 10.9 ms where the aim is 7.5. The
// spectrum part of that read, in fresh processes (medians of 21):
//   a vector per frame, copied out of the mapped file:     7.7 ms
//   one block of huge pages, copied out of the mapped file: 2.7 ms
//   views into the mapped file, no copy:                    1.0 ms
// The file's pages are the page cache's own, mapped 16 at a time, so viewing
// them costs neither fresh memory nor a copy, and the song's 18 MB are held
// once, not twice. So:
// - the analysis fills a list of its own: one block of huge pages where the
//   system offers them (platform::LargeBlock), frames back to back;
// - a list read from a file views its frames in the mapping, which the list
//   keeps alive (shared, so copies of the list share it too). Our writers
//   replace a file by renaming a new one over it, never by shortening it in
//   place, so the mapped bytes stay as they were for as long as they are
//   viewed, even after the file is replaced or removed.
// Frames are read through SpectrumFrame, which copies values out with
// memcpy: a float array in the file may start at any byte.
class SpectrumList {
 public:
  // Where a viewed frame lies: its first byte, from the start of the viewed
  // bytes, and its length in floats.
  struct Placement {
    std::size_t offset = 0;
    std::size_t size = 0;
  };

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = SpectrumFrame;
    using difference_type = std::ptrdiff_t;
    using reference = SpectrumFrame;
    using pointer = void;

    Iterator() = default;
    Iterator(const SpectrumList* list, std::size_t index) : list_(list), index_(index) {}
    SpectrumFrame operator*() const { return (*list_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const SpectrumList* list_ = nullptr;
    std::size_t index_ = 0;
  };

  SpectrumList() = default;
  // count frames, each a copy of frame.
  SpectrumList(std::size_t count, std::span<const float> frame);
  SpectrumList(std::initializer_list<std::vector<float>> frames);

  // A list of frames that lie in bytes someone else owns; keeper keeps them
  // alive for as long as this list or a copy of it lives.
  static SpectrumList viewing(std::shared_ptr<const void> keeper, const std::uint8_t* bytes,
                              std::vector<Placement> frames);

  std::size_t size() const { return frames_.size(); }
  bool empty() const { return frames_.empty(); }
  SpectrumFrame operator[](std::size_t i) const {
    const Placement& p = frames_[i];
    return SpectrumFrame(base() + p.offset, p.size);
  }
  SpectrumFrame front() const { return (*this)[0]; }
  SpectrumFrame back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }
  // Whether the frames lie in bytes this list does not own (a mapped file).
  bool isView() const { return viewed_ != nullptr; }

  // Changes. A list that views its frames first copies them into storage of
  // its own, so what it viewed is never written.
  //
  // Room for frames frames of bins values each, so that appending them moves nothing.
  void reserve(std::size_t frames, std::size_t bins = kSpectrumBins);
  void push_back(std::span<const float> frame);
  // count new frames of bins values each, back to back, to be filled in
  // full by the caller: their values are not initialised.
  std::span<float> appendFrames(std::size_t count, std::size_t bins = kSpectrumBins);
  std::span<float> mutableFrame(std::size_t i);
  void pop_back();
  void clear();
  // Copies viewed frames into storage of its own and lets go of what it viewed.
  void ownFrames();

  friend bool operator==(const SpectrumList& a, const SpectrumList& b);

 private:
  const std::uint8_t* base() const {
    return viewed_ ? viewed_ : reinterpret_cast<const std::uint8_t*>(values_.data());
  }

  // Own frames, back to back. Written in full before they are read, so not zeroed first.
  std::vector<float, platform::UninitializedLargeBufferAllocator<float>> values_;
  std::vector<Placement> frames_;
  std::shared_ptr<const void> keeper_;    // keeps viewed_ alive
  const std::uint8_t* viewed_ = nullptr;  // null: the frames are in values_
};

}  // namespace beatclimb
