#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The identity of a world object or component: a slot index plus the slot's
// generation when the id was handed out. Index 0 is never used, so a
// default-constructed id is empty.
struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  friend bool operator==(HandleId, HandleId) = default;
};

// Process-wide table of generational slots behind Handle<T>. A slot points at
// its object while the object lives; destroying the object bumps the
// generation, so every id handed out before reads as absent from then on
// (a reused slot never resurrects an old handle). Main thread only, like the
// rest of the runtime.
//
// The table is global rather than per engine because handles are plain values
// that game code keeps in static fields, which may outlive an engine.
class HandleTable {
 public:
  static HandleId allocate(void* target);
  // A slot with no target yet: copying a template hands out the ids of the
  // copies before they exist so that references between them can be remapped.
  static HandleId reserve() { return allocate(nullptr); }
  static void bind(HandleId id, void* target);
  static void release(HandleId id);
  static void* resolve(HandleId id);
  static std::size_t liveCount();

 private:
  struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
    bool used = false;
  };
  static std::vector<Slot>& slots();
  static std::vector<std::uint32_t>& freeList();
};

}  // namespace platform
