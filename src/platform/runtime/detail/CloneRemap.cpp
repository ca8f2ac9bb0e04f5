/*
 * Keeps the open remaps of each thread as a stack linked through previous_ and translates ids
 * through the innermost one only.
 */
#include "platform/runtime/detail/CloneRemap.h"

namespace platform {

thread_local CloneRemap* CloneRemap::active_ = nullptr;

CloneRemap::CloneRemap() : previous_(active_) { active_ = this; }

// Correct only when remaps close in reverse order of opening, as scoped locals do.
CloneRemap::~CloneRemap() { active_ = previous_; }

void CloneRemap::add(HandleId original, HandleId copy) { map_[original.index] = {original, copy}; }

HandleId CloneRemap::apply(HandleId original) { return active_ ? active_->lookup(original) : original; }

HandleId CloneRemap::lookup(HandleId original) const {
  auto it = map_.find(original.index);
  if (it == map_.end() || it->second.first != original) return original;
  return it->second.second;
}

}  // namespace platform
