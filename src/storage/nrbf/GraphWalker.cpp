/*
 * Turns a parsed graph into checked C++ values for a decoder. A member is found by name in its
 * object's layout, its kind and type are compared with what the caller expects, and only then are
 * its bytes decoded or the object it points at returned; a mismatch throws FormatError. What
 * string, floats and bools copy out is charged beforehand against one budget that all calls share
 * and nothing refunds, while copyFloats and copyBools write into storage the caller has charged.
 * Visit adds a second shared state, a mark on each object being read.
 */
#include "storage/nrbf/GraphWalker.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace beatclimb::nrbf {
namespace {

constexpr std::string_view kListClass = "System.Collections.Generic.List`1";
// What the heap adds to every block it hands out (glibc: a size word, and
// blocks in steps of 16 bytes).
constexpr std::size_t kHeapBlockOverhead = 16;
// Record classes have a dozen members; up to this many, a search in order is
// as quick as any index.
constexpr std::size_t kLinearSearchMembers = 16;

}  // namespace

// Holds a reference to the graph and views of its names, so the graph and its stream must outlive
// the walker.
GraphWalker::GraphWalker(const Graph& graph)
    : graph_(graph),
      memberIndex_(graph.layoutCount()),
      visiting_(graph.objectCount(), 0),
      memoryLeft_(graph.memoryLeft()) {
  for (std::uint32_t i = 0; i < memberIndex_.size(); ++i) {
    const std::vector<std::string_view>& names = graph.layoutAt(i).memberNames;
    if (names.size() <= kLinearSearchMembers) continue;
    auto& index = memberIndex_[i];
    index.reserve(names.size());
    for (std::uint32_t m = 0; m < names.size(); ++m) index.emplace_back(names[m], m);
    // Ties keep stream order, so a repeated name finds its first member, as the search in order does.
    std::sort(index.begin(), index.end());
  }
}

// A throw here comes before the mark is set, and the destructor of a half-built Visit does not
// run, so the outer Visit's mark on the same object survives.
GraphWalker::Visit::Visit(GraphWalker& walker, const Object& o) : walker_(walker), index_(walker.graph_.indexOf(o)) {
  if (walker_.visiting_[index_]) fail("a cycle through object " + std::to_string(o.id));
  walker_.visiting_[index_] = 1;
}

// Runs during unwinding too. Clearing the mark lets two siblings share an object and read it in
// turn; only nested reads count as a cycle.
GraphWalker::Visit::~Visit() { walker_.visiting_[index_] = 0; }

// For "Level", "Game.Level" matches but "MyLevel" does not, since a dot must precede the suffix.
// The strict size test keeps that dot's index from wrapping below zero.
bool GraphWalker::isClass(const Object& o, std::string_view name) const {
  if (o.kind != Object::Kind::Class) return false;
  const std::string_view full = graph_.layout(o).name;
  if (full == name) return true;
  // The same class declared inside a namespace.
  return full.size() > name.size() && full.ends_with(name) && full[full.size() - name.size() - 1] == '.';
}

std::string GraphWalker::className(const Object& o) const {
  switch (o.kind) {
    case Object::Kind::Class:
      return std::string(graph_.layout(o).name);
    case Object::Kind::PrimitiveArray:
      return "primitive array";
    case Object::Kind::ItemArray:
      return "array";
    case Object::Kind::String:
      return "string";
  }
  return "?";
}

void GraphWalker::expectClass(const Object& o, std::string_view name, std::string_view where) const {
  if (!isClass(o, name)) {
    fail(std::string(where) + " is a " + className(o) + ", not a " + std::string(name));
  }
}

// A reference holds an id that find must translate, while an inline value already holds the
// object's index. That also reaches objects with negative ids, which the reader leaves out of the
// id index.
const Object* GraphWalker::target(const Value& v, std::string_view where) const {
  switch (v.kind) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Reference:
      // The reader has checked that every reference has its object.
      return &graph_.object(*graph_.find(static_cast<std::int32_t>(v.data)));
    case Value::Kind::Inline:
      return &graph_.object(v.data);
    case Value::Kind::Primitive:
      break;
  }
  fail(std::string(where) + " is a plain value, not an object");
}

std::string GraphWalker::where(const Object& o, std::string_view name) const {
  return className(o) + "." + std::string(name);
}

// An object's values follow the order of its layout's names, so a name's position is also its
// value's. An empty index marks a narrow class, searched in order; an object that is not a class
// ends at the failure below.
const Value& GraphWalker::member(const Object& o, std::string_view name) const {
  if (o.kind == Object::Kind::Class) {
    const auto& index = memberIndex_[o.layout];
    if (index.empty()) {
      const Layout& layout = graph_.layout(o);
      for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
        if (layout.memberNames[i] == name) return graph_.values(o)[i];
      }
    } else {
      const auto it = std::lower_bound(index.begin(), index.end(), name,
                                       [](const auto& entry, std::string_view key) { return entry.first < key; });
      if (it != index.end() && it->first == name) return graph_.values(o)[it->second];
    }
  }
  fail(where(o, name) + " is missing");
}

// Nothing is converted: an Int32 member asked for as Int64 fails. Int32 -2 arrives zero-extended
// as 0xFFFFFFFE, and its low four bytes copied into T give -2 again.
template <class T>
T GraphWalker::primitive(const Object& o, std::string_view name, PrimitiveType expected) const {
  const Value& v = member(o, name);
  // The message is built only on failure: these run for every member read.
  if (v.kind != Value::Kind::Primitive || v.primitive != expected) fail(where(o, name) + " is not of its record's type");
  const std::uint64_t bits = graph_.bits(v);
  T out;
  std::memcpy(&out, &bits, sizeof(T));  // little-endian: the low bytes hold the value
  return out;
}

std::int32_t GraphWalker::int32(const Object& o, std::string_view name) const {
  return primitive<std::int32_t>(o, name, PrimitiveType::Int32);
}

std::int64_t GraphWalker::int64(const Object& o, std::string_view name) const {
  return primitive<std::int64_t>(o, name, PrimitiveType::Int64);
}

float GraphWalker::single(const Object& o, std::string_view name) const {
  return primitive<float>(o, name, PrimitiveType::Single);
}

// Read as a byte rather than a bool, so that any nonzero byte in the stream counts as true.
bool GraphWalker::boolean(const Object& o, std::string_view name) const {
  return primitive<std::uint8_t>(o, name, PrimitiveType::Boolean) != 0;
}

std::optional<std::string> GraphWalker::string(const Object& o, std::string_view name) {
  const Value& v = member(o, name);
  if (v.isNull()) return std::nullopt;
  if (v.kind == Value::Kind::Primitive) fail(where(o, name) + " is a plain value, not a string");
  // Null and plain values are ruled out above, so this cannot return nullptr and the empty label
  // never reaches a message.
  const Object* s = target(v, "");
  if (s->kind != Object::Kind::String) fail(where(o, name) + " is a " + className(*s) + ", not a string");
  // Charged on each call, before the copy: a string shared by 1000 members pays 1000 times, and a
  // refused one is not allocated.
  charge(sizeof(std::string) + s->bytes + kHeapBlockOverhead);
  return std::string(graph_.text(*s));
}

const Object* GraphWalker::primitiveArray(const Object& o, std::string_view name, PrimitiveType type) const {
  const Value& v = member(o, name);
  if (v.isNull()) return nullptr;
  if (v.kind == Value::Kind::Primitive) fail(where(o, name) + " is a plain value, not an array");
  const Object* a = target(v, "");
  if (a->kind != Object::Kind::PrimitiveArray || a->elementType != type) {
    fail(where(o, name) + " is a " + className(*a) + " of another type");
  }
  return a;
}

// The size comes from out alone, so the caller must make sure the array holds at least that many
// floats.
void GraphWalker::copyFloats(const Object& array, std::span<float> out) const {
  std::memcpy(out.data(), graph_.payload(array).data(), out.size_bytes());
}

namespace {

// Reads floats from stream bytes, which need not be aligned for float.
// Building the vector from it copies once, where sizing the vector and then
// copying would first zero it: a fifth of the time on big spectrum files.
class FloatReader {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = float;
  using difference_type = std::ptrdiff_t;
  using pointer = const float*;
  using reference = float;

  explicit FloatReader(const std::uint8_t* p) : p_(p) {}
  float operator*() const {
    float v;
    std::memcpy(&v, p_, sizeof v);
    return v;
  }
  FloatReader& operator++() {
    p_ += sizeof(float);
    return *this;
  }
  FloatReader operator++(int) {
    FloatReader old = *this;
    ++*this;
    return old;
  }
  FloatReader& operator+=(difference_type n) {
    p_ += n * static_cast<difference_type>(sizeof(float));
    return *this;
  }
  // The vector's range constructor uses this distance to allocate once: pointers 12 bytes apart
  // are 3 floats.
  difference_type operator-(const FloatReader& o) const { return (p_ - o.p_) / static_cast<difference_type>(sizeof(float)); }
  bool operator==(const FloatReader& o) const { return p_ == o.p_; }

 private:
  const std::uint8_t* p_;
};

}  // namespace

// Expects an array that primitiveArray returned for Single, because the item count is scaled by
// four without looking at the element type. An empty array needs no heap block, so it costs
// nothing.
std::vector<float> GraphWalker::floats(const Object& array) {
  if (array.length > 0) charge(static_cast<std::size_t>(array.length) * sizeof(float) + kHeapBlockOverhead);
  const std::uint8_t* p = graph_.payload(array).data();
  return std::vector<float>(FloatReader(p), FloatReader(p + static_cast<std::size_t>(array.length) * sizeof(float)));
}

void GraphWalker::copyBools(const Object& array, std::span<bool> out) const {
  const auto bytes = graph_.payload(array);
  // Compared byte by byte instead of copied whole, because a stream byte other than 0 or 1 is not
  // a valid bool.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = bytes[i] != 0;
}

std::vector<bool> GraphWalker::bools(const Object& array) {
  // A vector of bool packs eight flags to a byte, so 800 flags charge 100 bytes plus the vector
  // and its block.
  charge(static_cast<std::size_t>(array.length) / 8 + sizeof(std::vector<bool>) + kHeapBlockOverhead);
  const auto bytes = graph_.payload(array);
  std::vector<bool> out(static_cast<std::size_t>(array.length));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = bytes[i] != 0;
  return out;
}

// Checks a list's shape for both forEachListItem and listItemsBound, and charges nothing itself.
// The class is matched by prefix because a generic type's full name goes on with its arguments. A
// nullptr result implies size is 0.
const Object* GraphWalker::listItems(const Object& list, std::string_view where, std::int32_t& size) {
  if (list.kind != Object::Kind::Class || !graph_.layout(list).name.starts_with(kListClass)) {
    fail(std::string(where) + " is a " + className(list) + ", not a list");
  }
  size = int32(list, "_size");
  const Object* items = target(member(list, "_items"), std::string(where) + "._items");
  if (size < 0) fail(std::string(where) + " has " + std::to_string(size) + " items");
  if (!items) {
    if (size == 0) return nullptr;
    fail(std::string(where) + " has no item array");
  }
  if (items->kind != Object::Kind::ItemArray) fail(std::string(where) + "._items is a " + className(*items));
  // The array's length is the list's capacity, so it may exceed _size: 5 items in room for 8 pass,
  // 9 do not.
  if (size > items->length) {
    fail(std::string(where) + " counts " + std::to_string(size) + " items in room for " + std::to_string(items->length));
  }
  return items;
}

// With _size 1000 over two objects and a run of 998 nulls, the array holds 3 records, so the bound
// is 3.
std::size_t GraphWalker::listItemsBound(const Object& list, std::string_view where) {
  std::int32_t size = 0;
  const Object* items = listItems(list, where, size);
  if (!items) return 0;
  return std::min<std::size_t>(static_cast<std::size_t>(size), items->count);
}

// Compared before subtracting, as the unsigned budget would otherwise wrap to a huge one. With 100
// bytes left, a charge of 150 throws and leaves the 100.
void GraphWalker::charge(std::size_t bytes) {
  if (bytes > memoryLeft_) fail("shared objects expand it far beyond its size");
  memoryLeft_ -= bytes;
}

}  // namespace beatclimb::nrbf
