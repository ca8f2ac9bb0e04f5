/*
 * Answers two lookups on a parsed graph: which object has an id, by direct table or binary search,
 * and what a primitive value holds, by decoding its bytes again at the offset the value keeps.
 */
#include "storage/nrbf/Graph.h"

#include <algorithm>

#include "storage/nrbf/Cursor.h"

namespace beatclimb::nrbf {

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

std::uint64_t Graph::bits(const Value& v) const {
  // The reader has checked every value's bytes; reading them again cannot fail.
  Cursor in(bytes_.subspan(v.data));
  if (const int size = fixedSize(v.primitive)) return in.fixed(static_cast<std::size_t>(size));
  if (v.primitive == PrimitiveType::Char) return in.utf8Char();
  std::size_t length = 0;
  const std::size_t at = in.lengthPrefixed(length);
  // The cursor starts at v.data, so adding it makes the offset absolute: text one byte into a
  // value at 100 gives 101.
  return (static_cast<std::uint64_t>(v.data + at) << 32) | length;
}

}  // namespace beatclimb::nrbf
