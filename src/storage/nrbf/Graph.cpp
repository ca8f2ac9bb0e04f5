#include "storage/nrbf/Graph.h"

#include <algorithm>

namespace beatclimb::nrbf {

namespace {
constexpr std::uint32_t kNone = 0xFFFFFFFF;
}

void Graph::buildDenseIndex() {
  if (index_.empty()) return;
  const auto maxId = static_cast<std::size_t>(index_.back().first);
  if (maxId > 2 * index_.size() + 64) return;
  dense_.assign(maxId + 1, kNone);
  for (const auto& [id, at] : index_) dense_[static_cast<std::size_t>(id)] = at;
}

std::optional<std::uint32_t> Graph::find(std::int32_t id) const {
  if (!dense_.empty()) {
    if (id < 0 || static_cast<std::size_t>(id) >= dense_.size() || dense_[id] == kNone) return std::nullopt;
    return dense_[id];
  }
  const auto it = std::lower_bound(index_.begin(), index_.end(), id,
                                   [](const auto& entry, std::int32_t key) { return entry.first < key; });
  if (it == index_.end() || it->first != id) return std::nullopt;
  return it->second;
}

}  // namespace beatclimb::nrbf
