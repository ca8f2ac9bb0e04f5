#include "platform/render/Drawable.h"

#include "platform/render/SortingLayers.h"

namespace platform {

std::uint64_t Drawable::nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

Drawable::Drawable() : serial_(nextSerial()) {}

Drawable::Drawable(const Drawable& other)
    : Component(other), layerName_(other.layerName_), order_(other.order_), serial_(nextSerial()) {}

void Drawable::setSortingLayerName(std::string name) {
  layerName_ = std::move(name);
  rankRevision_ = 0;
}

int Drawable::sortingLayerRank() const {
  // The name lookup is a string compare per layer; caching it per registry
  // revision keeps the per-frame sort key to an integer read.
  std::uint64_t revision = SortingLayers::revision();
  if (rankRevision_ != revision) {
    rank_ = SortingLayers::rank(layerName_);
    rankRevision_ = revision;
  }
  return rank_;
}

}  // namespace platform
