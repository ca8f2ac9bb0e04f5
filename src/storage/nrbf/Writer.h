#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/nrbf/ClassLayout.h"
#include "storage/nrbf/RecordTypes.h"

namespace beatclimb::nrbf {

static_assert(std::endian::native == std::endian::little,
              "the format is little-endian and values are copied as they lie in memory");

// Emits the records of one MS-NRBF stream into a single buffer, which the
// caller writes to disk in one go. The writer knows the wire form of each
// record; which records make up a graph, and in which order, is the caller's.
//
// Object ids: newId() hands out 1, 2, 3, ... in call order. Objects that are
// referenced before they are written (everything but inline values) take
// their id when the reference is written, so a caller that writes deferred
// objects in the order it referenced them can compute every id by counting.
// Inline enum values take negative ids from a separate counter, as .NET does:
// they can never be the target of a reference.
class Writer {
 public:
  explicit Writer(std::size_t expectedBytes = 256) { out_.reserve(expectedBytes); }

  std::int32_t newId() { return nextId_++; }
  std::int32_t newInlineId() { return nextInlineId_--; }

  void header(std::int32_t rootId);
  void library(std::int32_t id, std::string_view name);
  // A class record for a new object: the full metadata the first time the
  // layout is used, a ClassWithId pointing at that first object afterwards.
  // The member values follow, written by the caller in layout order.
  // libraryId is the graph's library: the record's own (unless the layout is
  // a system class) and the one its class-typed members name.
  void classRecord(std::int32_t id, const ClassLayout& layout, std::int32_t libraryId);
  void string(std::int32_t id, std::string_view text);
  void reference(std::int32_t id);
  void null();
  // count consecutive null slots of an array, in the shortest form.
  void nullRun(std::int32_t count);
  void floatArray(std::int32_t id, std::span<const float> values);
  // The same record from the floats' bytes as stored (four little-endian bytes each).
  void floatArray(std::int32_t id, std::span<const std::uint8_t> floatBytes);
  void boolArray(std::int32_t id, std::span<const bool> values);
  void boolArray(std::int32_t id, const std::vector<bool>& values);
  // Headers of arrays whose items (references or null runs) follow.
  void classArray(std::int32_t id, std::int32_t length, std::string_view elementClass, std::int32_t libraryId);
  void jaggedPrimitiveArray(std::int32_t id, std::int32_t length, PrimitiveType elementType);
  void messageEnd();

  void int32(std::int32_t v) { raw(v); }
  void int64(std::int64_t v) { raw(v); }
  void float32(float v) { raw(v); }
  void boolean(bool v) { out_.push_back(v ? 1 : 0); }

  std::size_t size() const { return out_.size(); }
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  template <class T>
  void raw(T v) {
    const std::size_t at = out_.size();
    out_.resize(at + sizeof(T));
    std::memcpy(out_.data() + at, &v, sizeof(T));
  }
  void tag(RecordType t) { out_.push_back(static_cast<std::uint8_t>(t)); }
  void byte(std::uint8_t b) { out_.push_back(b); }
  void lengthPrefixed(std::string_view text);
  void memberTypes(const ClassLayout& layout, std::int32_t libraryId);

  std::vector<std::uint8_t> out_;
  std::int32_t nextId_ = 1;
  std::int32_t nextInlineId_ = -1;
  // First object written with each layout. A graph uses a handful of
  // classes, so a linear search beats any map.
  std::vector<std::pair<const ClassLayout*, std::int32_t>> written_;
};

}  // namespace beatclimb::nrbf
