#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "storage/nrbf/Cursor.h"
#include "storage/nrbf/Graph.h"

namespace beatclimb::nrbf {

// Parses an MS-NRBF stream into a Graph (which views the bytes), or throws FormatError saying why
// it cannot. Built for files that may have been cut short, damaged or
// crafted:
// - it names no type and creates nothing but Graph entries;
// - every count is checked against the bytes left before anything is sized
//   from it (a value needs at least one byte);
// - everything the decode of a stream keeps in memory is charged against one
//   budget of kMemoryPerByte bytes per byte of the stream: the graph's
//   records here, what the decoders copy out of it in GraphWalker. A crafted
//   stream of tiny records (20 million empty arrays, a class of a million
//   unnamed members) is refused once it would cost more; a decode so takes at
//   most about four times the file's size, the file included;
// - inline records may nest only kMaxDepth deep, so recursion is bounded;
// - after the last record, every reference must name an object of the
//   stream, ids must be unique, and the root must exist.
// Cycles and shared objects are legal in the format; the decoders that walk
// the graph guard against them (GraphWalker).
class Reader {
 public:
  static constexpr int kMaxDepth = 32;
  // The budget of a decode, in bytes of memory per byte of stream. Real save
  // files stay near two: a level file's records (a beat record and its four
  // arrays are five objects in some 160 bytes) cost about 1.5 times its size
  // as a graph and 0.5 as the level; a spectrum file costs a few bytes per
  // frame read in place, and its size once more when the frames are copied.
  static constexpr std::size_t kMemoryPerByte = 3;
  // The budget of a small file: its class metadata alone can cost more than
  // three times its few hundred bytes.
  static constexpr std::size_t kMemorySlack = std::size_t{64} << 10;  // bytes

  static Graph parse(std::span<const std::uint8_t> bytes);

 private:
  enum class Slot { Member, Item };

  explicit Reader(std::span<const std::uint8_t> bytes);

  std::uint32_t run();
  void library();
  Value slotValue(Slot slot, int depth);
  std::uint32_t objectRecord(RecordType tag, std::size_t at, int depth);
  std::uint32_t classRecord(RecordType tag, std::size_t at, int depth);
  std::uint32_t classValues(std::int32_t id, std::uint32_t layout, std::size_t at, int depth);
  std::uint32_t binaryArray(std::size_t at, int depth);
  std::uint32_t primitiveArray(std::int32_t id, std::int32_t length, PrimitiveType type, std::size_t at);
  std::uint32_t itemArray(std::int32_t id, std::int32_t length, std::size_t at, int depth);
  std::uint32_t addObject(Object o);
  Value primitive(PrimitiveType type);
  PrimitiveType primitiveCode();
  MemberType memberTypeInfo(BinaryType type);
  BinaryType binaryType();
  std::int32_t objectId(std::size_t at);
  std::int32_t length(std::size_t at);
  // Counts bytes the graph will hold against the budget.
  void charge(std::size_t bytes);

  Cursor in_;
  std::vector<Object> objects_;
  std::vector<Value> values_;
  std::vector<Layout> layouts_;
  std::map<std::int32_t, std::uint32_t> metadata_;  // class record id -> layout
  std::vector<std::pair<std::int32_t, std::uint32_t>> index_;  // id -> object, sorted unless dense_ replaces it
  std::vector<std::uint32_t> dense_;                             // object by id, when the ids are dense
  std::vector<std::vector<Value>> scratch_;  // array items being read, one buffer per depth
  std::size_t memoryLeft_;
};

}  // namespace beatclimb::nrbf
