#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/nrbf/FormatError.h"
#include "storage/nrbf/Graph.h"

namespace beatclimb::nrbf {

// Reads a parsed graph the way a decoder expects it to be shaped: objects
// are matched to record classes by class and member names only, and each
// accessor throws FormatError naming the member that is missing or of the
// wrong kind.
//
// Graphs may share objects and may be cyclic. A decoder follows a fixed
// shape, so a cycle cannot make it loop, but sharing could make it copy one
// big object many times (every sub-level pointing at one huge list). The
// walker therefore guards both: an object met again while it is being read
// is a cycle, and the memory of everything copied out is charged against
// what the parse left of the decode's budget (Reader.h), which no file
// without such sharing comes near.
class GraphWalker {
 public:
  explicit GraphWalker(const Graph& graph);

  const Graph& graph() const { return graph_; }
  const Object& root() const { return graph_.object(graph_.rootIndex()); }

  // Keeps an object marked while it is read; meeting it again inside is a cycle.
  class Visit {
   public:
    Visit(GraphWalker& walker, const Object& o);
    ~Visit();
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

   private:
    GraphWalker& walker_;
    std::uint32_t index_;
  };

  // Whether o is an instance of the class named `name` (with or without a namespace).
  bool isClass(const Object& o, std::string_view name) const;
  std::string className(const Object& o) const;
  void expectClass(const Object& o, std::string_view name, std::string_view where) const;

  // What a member or slot points at, nullptr for null.
  const Object* target(const Value& v, std::string_view where) const;

  const Value& member(const Object& o, std::string_view name) const;
  std::int32_t int32(const Object& o, std::string_view name) const;
  std::int64_t int64(const Object& o, std::string_view name) const;
  float single(const Object& o, std::string_view name) const;
  bool boolean(const Object& o, std::string_view name) const;
  std::optional<std::string> string(const Object& o, std::string_view name);

  // A primitive-array member of the given element type; nullptr when null.
  const Object* primitiveArray(const Object& o, std::string_view name, PrimitiveType type) const;
  // Into storage the caller has already charged (a member of a list item).
  void copyFloats(const Object& array, std::span<float> out) const;
  void copyBools(const Object& array, std::span<bool> out) const;
  // New storage, charged here.
  std::vector<float> floats(const Object& array);
  std::vector<bool> bools(const Object& array);

  // A generic list (a List`1 record with _items, _size). Charges itemBytes
  // for each of its first _size items (what the caller keeps of one), then
  // calls f with each of them (nullptr for a null slot) and returns _size.
  template <class F>
  std::int32_t forEachListItem(const Object& list, std::string_view where, std::size_t itemBytes, F&& f);

  // How many of a list's items can be objects: its count, but no more than
  // the records its array holds (a null run stands for many slots in one
  // record). Safe to reserve room for, however big the count claims to be.
  std::size_t listItemsBound(const Object& list, std::string_view where);

  // Counts bytes of memory the decoder keeps against the budget.
  void charge(std::size_t bytes);

  [[noreturn]] static void fail(const std::string& reason) { throw FormatError(reason); }

 private:
  std::string where(const Object& o, std::string_view name) const;
  template <class T>
  T primitive(const Object& o, std::string_view name, PrimitiveType expected) const;
  // The list's _items array (nullptr only for an empty list without one).
  const Object* listItems(const Object& list, std::string_view where, std::int32_t& size);

  const Graph& graph_;
  // Member positions of the wide layouts, sorted by name; empty for the
  // others, which are searched in order. Every object of a class shares its
  // layout, and a shared object can be read once per reference to it, so a
  // linear search through a class of many members would cost the stream's
  // size squared.
  std::vector<std::vector<std::pair<std::string_view, std::uint32_t>>> memberIndex_;
  std::vector<std::uint8_t> visiting_;
  std::size_t memoryLeft_;
};

template <class F>
std::int32_t GraphWalker::forEachListItem(const Object& list, std::string_view where, std::size_t itemBytes, F&& f) {
  std::int32_t size = 0;
  const Object* items = listItems(list, where, size);
  if (!items) return 0;
  Visit visitItems(*this, *items);
  // At least a byte an item: a list of a billion nulls is refused before it
  // is walked, whatever its items would cost.
  charge(static_cast<std::size_t>(size) * std::max<std::size_t>(itemBytes, 1));
  std::int32_t done = 0;
  for (const Value& v : graph_.values(*items)) {
    if (done == size) break;
    if (v.isNull()) {
      const std::int32_t n = std::min(v.nulls(), size - done);
      for (std::int32_t i = 0; i < n; ++i) f(static_cast<const Object*>(nullptr));
      done += n;
    } else {
      f(target(v, where));
      ++done;
    }
  }
  return size;
}

}  // namespace beatclimb::nrbf
