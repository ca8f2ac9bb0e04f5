/*
 * Keeps a song's frames either in one float vector or as views into bytes another owner holds, and
 * turns the second into the first when the list is changed. Placements are byte offsets in both
 * cases, so reading works alike. Changes go through ownFrames first, apart from clear, which drops
 * everything without copying it.
 */
#include "analysis/SpectrumList.h"

#include <cassert>
#include <utility>

namespace beatclimb {

SpectrumList::SpectrumList(std::size_t count, std::span<const float> frame) {
  reserve(count, frame.size());
  for (std::size_t i = 0; i < count; ++i) push_back(frame);
}

SpectrumList::SpectrumList(std::initializer_list<std::vector<float>> frames) {
  std::size_t values = 0;
  for (const std::vector<float>& f : frames) values += f.size();
  values_.reserve(values);
  frames_.reserve(frames.size());
  for (const std::vector<float>& f : frames) push_back(f);
}

SpectrumList SpectrumList::viewing(std::shared_ptr<const void> keeper, const std::uint8_t* bytes,
                                   std::vector<Placement> frames) {
  assert(bytes || frames.empty());
  SpectrumList list;
  list.keeper_ = std::move(keeper);
  list.viewed_ = bytes;
  list.frames_ = std::move(frames);
  return list;
}

void SpectrumList::reserve(std::size_t frames, std::size_t bins) {
  ownFrames();
  values_.reserve(values_.size() + frames * bins);
  frames_.reserve(frames_.size() + frames);
}

void SpectrumList::push_back(std::span<const float> frame) {
  const std::span<float> out = appendFrames(1, frame.size());
  std::copy(frame.begin(), frame.end(), out.begin());
}

std::span<float> SpectrumList::appendFrames(std::size_t count, std::size_t bins) {
  ownFrames();
  const std::size_t at = values_.size();
  values_.resize(at + count * bins);
  // Offsets are bytes from the start of values_: three frames of 513 bins appended to an empty
  // list start at 0, 2052 and 4104. The returned span is good only until values_ next reallocates.
  for (std::size_t i = 0; i < count; ++i) frames_.push_back({(at + i * bins) * sizeof(float), bins});
  return {values_.data() + at, count * bins};
}

std::span<float> SpectrumList::mutableFrame(std::size_t i) {
  ownFrames();
  const Placement& p = frames_[i];
  return {values_.data() + p.offset / sizeof(float), p.size};
}

void SpectrumList::pop_back() {
  ownFrames();
  // Cutting at the last frame's offset works because own frames lie in order, back to back. The
  // list must not be empty.
  values_.resize(frames_.back().offset / sizeof(float));
  frames_.pop_back();
}

void SpectrumList::clear() {
  // Let go of the memory as well: the list of the last song would otherwise
  // keep its 18 MB (or its mapped file) until the next one is analysed.
  decltype(values_)().swap(values_);
  std::vector<Placement>().swap(frames_);
  keeper_.reset();
  viewed_ = nullptr;
}

void SpectrumList::ownFrames() {
  if (!viewed_) return;
  std::size_t values = 0;
  for (const Placement& p : frames_) values += p.size;
  // The copy is built aside, so if its memory cannot be had the list still views its frames as
  // before.
  decltype(values_) own;
  own.resize(values);
  std::size_t at = 0;
  for (Placement& p : frames_) {
    // This reads at the old offset, which the next line replaces, and needs viewed_ and its keeper
    // until the loop is done.
    SpectrumFrame(viewed_ + p.offset, p.size).copyTo(std::span(own.data() + at, p.size));
    p.offset = at * sizeof(float);
    at += p.size;
  }
  values_ = std::move(own);
  keeper_.reset();
  viewed_ = nullptr;
}

bool operator==(const SpectrumList& a, const SpectrumList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) return false;
  }
  return true;
}

}  // namespace beatclimb
