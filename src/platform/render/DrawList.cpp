#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/render/Drawable.h"

namespace platform {

void DrawList::build(const std::vector<Drawable*>& drawables) {
  entries_.clear();
  entries_.reserve(drawables.size());
  for (const Drawable* d : drawables)
    entries_.push_back({d->sortingLayerRank(), d->sortingOrder(), d->creationSerial(), d});
  // The serial makes every key distinct, so a plain (unstable) sort gives
  // the same order every run.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
    if (a.order != b.order) return a.order < b.order;
    return a.serial < b.serial;
  });
}

}  // namespace platform
