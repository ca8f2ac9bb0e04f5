#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/nrbf/RecordTypes.h"

namespace beatclimb::nrbf {

// A member's type as a class record declares it. (The class and library a
// Class member names are not kept: classes are matched by name, from the
// objects themselves.)
struct MemberType {
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;
};

// Class metadata as read: shared by every object that refers back to it.
// The names are views into the stream.
struct Layout {
  std::string_view name;
  std::vector<std::string_view> memberNames;
  std::vector<MemberType> memberTypes;
};

// One member value or array slot. Eight bytes: a crafted stream can make one
// of these from every byte it holds (a null, a boolean), so its size is what
// a parse costs at worst.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference, Inline };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  // Null: how many consecutive nulls this one stands for (array slots; 1 for
  // a member). Primitive: where its bytes start in the stream (Graph::bits
  // reads them). Reference: the target id. Inline: the object's index.
  std::uint32_t data = 1;

  bool isNull() const { return kind == Kind::Null; }
  std::int32_t nulls() const { return static_cast<std::int32_t>(data); }
};

// One object of the stream: a class instance, an array or a string. Each
// kind uses one field of each union, as the comments name them; 20 bytes.
struct Object {
  enum class Kind : std::uint8_t { Class, PrimitiveArray, ItemArray, String };
  Kind kind = Kind::Class;
  PrimitiveType elementType = PrimitiveType::None;  // PrimitiveArray
  std::int32_t id = 0;
  union {
    std::uint32_t layout = 0;  // Class: index into the graph's layouts
    std::int32_t length;       // arrays: slots
  };
  union {
    std::uint32_t first = 0;  // Class, ItemArray: first of its values
    std::uint32_t offset;     // PrimitiveArray: raw items; String: UTF-8 text
  };
  union {
    std::uint32_t count = 0;  // Class: members; ItemArray: value records (a null run is one)
    std::uint32_t bytes;      // PrimitiveArray, String: bytes in the stream
  };
};

// The records of one MS-NRBF stream, parsed but not interpreted: nothing
// here knows or creates a type named in the stream. Primitive arrays and
// strings are views into the stream's bytes, which must outlive the graph.
class Graph {
 public:
  // What a dense table holds for an id no object has.
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  Graph() = default;
  // index: (id, object) sorted by id; or, when the ids are dense, dense
  // (the object of each id, kNone for none) and index empty.
  Graph(std::span<const std::uint8_t> bytes, std::vector<Object> objects, std::vector<Value> values,
        std::vector<Layout> layouts, std::vector<std::pair<std::int32_t, std::uint32_t>> index,
        std::vector<std::uint32_t> dense, std::uint32_t root, std::size_t memoryLeft)
      : bytes_(bytes),
        objects_(std::move(objects)),
        values_(std::move(values)),
        layouts_(std::move(layouts)),
        index_(std::move(index)),
        dense_(std::move(dense)),
        root_(root),
        memoryLeft_(memoryLeft) {}

  std::size_t streamSize() const { return bytes_.size(); }
  // What is left of the memory budget of this stream's decode (Reader.h)
  // for what the decoders copy out of the graph.
  std::size_t memoryLeft() const { return memoryLeft_; }
  std::size_t objectCount() const { return objects_.size(); }
  std::uint32_t rootIndex() const { return root_; }
  const Object& object(std::uint32_t index) const { return objects_[index]; }
  std::uint32_t indexOf(const Object& o) const { return static_cast<std::uint32_t>(&o - objects_.data()); }
  // The object with this (positive) id.
  std::optional<std::uint32_t> find(std::int32_t id) const;

  const Layout& layout(const Object& o) const { return layouts_[o.layout]; }
  std::size_t layoutCount() const { return layouts_.size(); }
  const Layout& layoutAt(std::uint32_t index) const { return layouts_[index]; }
  std::span<const Value> values(const Object& o) const { return {values_.data() + o.first, o.count}; }
  std::span<const std::uint8_t> payload(const Object& o) const { return {bytes_.data() + o.offset, o.bytes}; }
  std::string_view text(const Object& o) const {
    return {reinterpret_cast<const char*>(bytes_.data()) + o.offset, o.bytes};
  }
  // A primitive value's bytes, zero-extended, little-endian (Char: its code
  // point; Decimal: the offset of its text in the stream << 32 | its length).
  std::uint64_t bits(const Value& v) const;

 private:
  std::span<const std::uint8_t> bytes_;
  std::vector<Object> objects_;
  std::vector<Value> values_;
  std::vector<Layout> layouts_;
  std::vector<std::pair<std::int32_t, std::uint32_t>> index_;  // sorted by id
  // Writers number objects 1, 2, 3, ...; when the ids are that dense, a
  // table indexed by id replaces the search.
  std::vector<std::uint32_t> dense_;
  std::uint32_t root_ = 0;
  std::size_t memoryLeft_ = 0;
};

}  // namespace beatclimb::nrbf
