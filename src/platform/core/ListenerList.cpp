#include "platform/core/ListenerList.h"

#include <algorithm>

namespace platform {

ListenerId ListenerList::add(Call call) {
  const ListenerId id = nextId_++;
  entries_.push_back(Entry{id, std::move(call)});
  return id;
}

bool ListenerList::remove(ListenerId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [id](const Entry& e) { return e.id == id && e.call; });
  if (it == entries_.end()) return false;
  if (invoking_ > 0) {
    it->call = nullptr;  // keep indices stable for the invoke in progress
  } else {
    entries_.erase(it);
  }
  return true;
}

void ListenerList::invoke() {
  ++invoking_;
  // Only those present when the invoke began; the vector may grow meanwhile.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i].call) continue;
    Call call = entries_[i].call;  // a copy survives the listener removing itself
    call();
  }
  if (--invoking_ == 0) {
    std::erase_if(entries_, [](const Entry& e) { return !e.call; });
  }
}

void ListenerList::clear() {
  if (invoking_ > 0) {
    for (Entry& e : entries_) e.call = nullptr;
  } else {
    entries_.clear();
  }
}

std::size_t ListenerList::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.call); }));
}

}  // namespace platform
