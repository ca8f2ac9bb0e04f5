/*
 * Keeps a table of slots and turns ids back into pointers. Allocation reuses a freed index before
 * it grows the table, while release clears the slot, raises its generation and puts the index on
 * the free list. Lookups compare generations, so an id from an earlier use of a slot yields null.
 */
#include "platform/runtime/HandleTable.h"

#include <cassert>

namespace platform {

std::vector<HandleTable::Slot>& HandleTable::slots() {
  static std::vector<Slot> table(1);  // slot 0 stays unused
  return table;
}

std::vector<std::uint32_t>& HandleTable::freeList() {
  static std::vector<std::uint32_t> list;
  return list;
}

HandleId HandleTable::allocate(void* target) {
  std::vector<Slot>& table = slots();
  std::vector<std::uint32_t>& free = freeList();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.size());
    table.emplace_back();
  }
  Slot& s = table[index];
  s.target = target;
  s.used = true;
  return HandleId{index, s.generation};
}

void HandleTable::bind(HandleId id, void* target) {
  std::vector<Slot>& table = slots();
  assert(id.index != 0 && id.index < table.size() && table[id.index].generation == id.generation);
  table[id.index].target = target;
}

// Releasing an empty, out-of-range or stale id does nothing, so an index cannot enter the free
// list twice. Releasing {5, 1} moves slot 5 to generation 2; the next allocate returns {5, 2}, and
// {5, 1} resolves to null.
void HandleTable::release(HandleId id) {
  std::vector<Slot>& table = slots();
  if (id.index == 0 || id.index >= table.size()) return;
  Slot& s = table[id.index];
  if (s.generation != id.generation || !s.used) return;
  s.target = nullptr;
  s.used = false;
  // Generation 0 would make the next id of this slot equal to a never-set one.
  if (++s.generation == 0) s.generation = 1;
  freeList().push_back(id.index);
}

void* HandleTable::resolve(HandleId id) {
  const std::vector<Slot>& table = slots();
  if (id.index == 0 || id.index >= table.size()) return nullptr;
  const Slot& s = table[id.index];
  return s.generation == id.generation ? s.target : nullptr;
}

std::size_t HandleTable::liveCount() {
  std::size_t n = 0;
  for (const Slot& s : slots())
    if (s.used) ++n;
  return n;
}

}  // namespace platform
