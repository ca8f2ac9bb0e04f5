#pragma once

#include <unordered_map>

#include "platform/runtime/HandleTable.h"

namespace platform {

// While a template is being copied, every Handle copied (by the components'
// copy constructors) that points into the template is turned into a handle to
// the matching copy. The copier opens one of these for the duration of the
// copy; handles to anything outside the template are copied unchanged.
//
// The map is keyed by slot index; the generation is checked on lookup so that
// a stale handle into a reused slot is not remapped.
class CloneRemap {
 public:
  CloneRemap();
  ~CloneRemap();
  CloneRemap(const CloneRemap&) = delete;
  CloneRemap& operator=(const CloneRemap&) = delete;

  void add(HandleId original, HandleId copy);

  // The copy's id when a remap is open and original lies inside the template.
  // Out of line on purpose: the thread_local is read only in its own
  // translation unit, where every toolchain resolves it directly.
  static HandleId apply(HandleId original);

 private:
  HandleId lookup(HandleId original) const;

  std::unordered_map<std::uint32_t, std::pair<HandleId, HandleId>> map_;
  CloneRemap* previous_;
  static thread_local CloneRemap* active_;
};

}  // namespace platform
