#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Drawable;

// One frame's drawables in drawing order: sorting layer rank, then sorting
// order, then creation serial, so the order is total and the same every run.
// The keys are read once per build; the list is rebuilt every frame because
// game code changes layers and orders freely.
class DrawList {
 public:
  struct Entry {
    int layerRank;
    int order;
    std::uint64_t serial;
    const Drawable* drawable;  // not owned; valid for the frame it was built in
  };

  void build(const std::vector<Drawable*>& drawables);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Drawable& operator[](std::size_t i) const { return *entries_[i].drawable; }
  const std::vector<Entry>& entries() const { return entries_; }

  // Forgets the drawables (before any of them may die).
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
