/*
 * Keeps one program-wide list of layer names, back to front, and turns a name into its index for
 * sorting. The list is filled on first use, and each replacement raises the revision, so code
 * holding ranks can tell they may be stale.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace platform {

namespace {

struct Registry {
  std::vector<std::string> names;
  int defaultRank = 0;
  std::uint64_t revision = 1;
};

std::vector<std::string> gameLayers() { return {"star_bc", "star_md", "visualizer", "Default", "front"}; }

Registry& registry() {
  static Registry r = [] {
    Registry fresh;
    fresh.names = gameLayers();
    // Index of "Default" in gameLayers(); the two must change together.
    fresh.defaultRank = 3;
    return fresh;
  }();
  return r;
}

}  // namespace

void SortingLayers::setLayers(std::vector<std::string> backToFront) {
  Registry& r = registry();
  if (std::find(backToFront.begin(), backToFront.end(), kDefault) == backToFront.end())
    backToFront.emplace_back(kDefault);
  r.names = std::move(backToFront);
  // Always found, since the name was appended above if absent.
  r.defaultRank = static_cast<int>(std::find(r.names.begin(), r.names.end(), kDefault) - r.names.begin());
  ++r.revision;
}

void SortingLayers::resetToGameLayers() { setLayers(gameLayers()); }

const std::vector<std::string>& SortingLayers::layers() { return registry().names; }

// A repeated name gets its first index; an unknown one ranks as the default layer.
int SortingLayers::rank(std::string_view name) {
  const Registry& r = registry();
  for (std::size_t i = 0; i < r.names.size(); ++i)
    if (r.names[i] == name) return static_cast<int>(i);
  return r.defaultRank;
}

bool SortingLayers::isDefined(std::string_view name) {
  const auto& names = registry().names;
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::uint64_t SortingLayers::revision() { return registry().revision; }

}  // namespace platform
