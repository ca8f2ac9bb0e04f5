#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;  // 0 is never handed out

// A parameterless event: listeners are called in the order they were added.
// A listener may add or remove listeners (itself included) while it is being
// called: one removed during a call is not called afterwards, one added during
// a call first runs on the next invoke.
class ListenerList {
 public:
  using Call = std::function<void()>;

  ListenerId add(Call call);
  // Returns whether the id was registered.
  bool remove(ListenerId id);
  void invoke();
  void clear();

  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    ListenerId id;
    Call call;  // empty once removed while an invoke is under way
  };
  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
  int invoking_ = 0;  // nesting depth; removals are compacted when it drops to 0
};

}  // namespace platform
