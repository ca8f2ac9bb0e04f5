#pragma once

#include <cstdint>
#include <utility>

#include "platform/runtime/HandleTable.h"

namespace platform {

// The identity of a pair of colliders, the same whichever side comes first.
// Built from handle ids, not addresses, so that a collider freed and another
// made at the same address is a different pair.
struct ContactPairKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  static ContactPairKey of(HandleId a, HandleId b) {
    std::uint64_t x = (static_cast<std::uint64_t>(a.index) << 32) | a.generation;
    std::uint64_t y = (static_cast<std::uint64_t>(b.index) << 32) | b.generation;
    if (y < x) std::swap(x, y);
    return {x, y};
  }
  bool involves(HandleId id) const {
    const std::uint64_t v = (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    return low == v || high == v;
  }
  friend auto operator<=>(const ContactPairKey&, const ContactPairKey&) = default;
};

}  // namespace platform
