#include "storage/nrbf/Reader.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace beatclimb::nrbf {
namespace {

std::string hexByte(std::uint8_t b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", b);
  return buf;
}

std::string atByte(std::size_t at) { return " at byte " + std::to_string(at); }

bool isObjectRecord(RecordType t) {
  switch (t) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// What one object costs beyond its values: itself, its entry in the id
// index and in the dense table built from it, and the walker's mark.
constexpr std::size_t kObjectCost =
    sizeof(Object) + sizeof(std::pair<std::int32_t, std::uint32_t>) + sizeof(std::uint32_t) + 1;
// What one array slot record costs: its value, and its copy in the scratch
// buffer it is gathered in.
constexpr std::size_t kItemCost = 2 * sizeof(Value);
// What one member of a class layout costs: its name and type, and its entry
// in the walker's index of wide classes.
constexpr std::size_t kMemberCost =
    sizeof(std::string_view) + sizeof(MemberType) + sizeof(std::pair<std::string_view, std::uint32_t>);
// A layout itself, with its node in the metadata map.
constexpr std::size_t kLayoutCost = sizeof(Layout) + 64;

}  // namespace

Reader::Reader(std::span<const std::uint8_t> bytes)
    : in_(bytes), memoryLeft_(kMemoryPerByte * bytes.size() + kMemorySlack) {}

Graph Reader::parse(std::span<const std::uint8_t> bytes) {
  Reader reader(bytes);
  // Room for the records of a typical stream up front (a level file has an
  // object per 31 bytes), so that the tables are not copied as they grow:
  // every copy touches fresh pages, and in a process that just started, a
  // page fault per 4 KiB is a large part of the cost. Only a hint, bounded,
  // and untouched room costs no memory.
  const std::size_t expected = std::min<std::size_t>(bytes.size() / 24, std::size_t{1} << 22);
  reader.objects_.reserve(expected);
  reader.index_.reserve(expected);
  reader.values_.reserve(2 * expected);
  const std::uint32_t root = reader.run();
  return Graph(bytes, std::move(reader.objects_), std::move(reader.values_), std::move(reader.layouts_),
               std::move(reader.index_), std::move(reader.dense_), root, reader.memoryLeft_);
}

void Reader::charge(std::size_t bytes) {
  if (bytes > memoryLeft_) {
    in_.fail("more records than its size can hold (" + std::to_string(in_.size()) + " bytes)");
  }
  memoryLeft_ -= bytes;
}

std::uint32_t Reader::run() {
  if (in_.size() == 0) in_.fail("empty file");
  // Graph entries hold 32-bit offsets into the stream.
  if (in_.size() > 0xFFFFFFFFu) in_.fail("larger than 4 GiB");
  if (in_.u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
    in_.fail("no serialization header at byte 0");
  }
  const std::int32_t rootId = in_.i32();
  in_.i32();  // header id: only remoting uses it
  const std::int32_t major = in_.i32();
  const std::int32_t minor = in_.i32();
  if (major != 1 || minor != 0) {
    in_.fail("format version " + std::to_string(major) + "." + std::to_string(minor) + ", not 1.0");
  }
  if (rootId <= 0) in_.fail("root id " + std::to_string(rootId) + " cannot name an object");

  for (;;) {
    const std::size_t at = in_.position();
    const auto tag = static_cast<RecordType>(in_.u8());
    if (tag == RecordType::MessageEnd) break;
    if (tag == RecordType::BinaryLibrary) {
      library();
    } else if (isObjectRecord(tag)) {
      objectRecord(tag, at, 0);
    } else {
      in_.fail("unexpected record type " + hexByte(static_cast<std::uint8_t>(tag)) + atByte(at));
    }
  }

  // Writers number objects 1, 2, 3, ...; when the ids are that dense, a
  // table indexed by id finds an id defined twice and answers each
  // reference at once, with no sort and no search.
  std::size_t maxId = 0;
  for (const auto& entry : index_) maxId = std::max(maxId, static_cast<std::size_t>(entry.first));
  if (!index_.empty() && maxId <= 2 * index_.size() + 64) {
    dense_.assign(maxId + 1, Graph::kNone);
    for (const auto& [id, at] : index_) {
      std::uint32_t& slot = dense_[static_cast<std::size_t>(id)];
      if (slot != Graph::kNone) in_.fail("object " + std::to_string(id) + " is defined twice");
      slot = at;
    }
    decltype(index_)().swap(index_);  // the table answers every lookup now
    for (const Value& v : values_) {
      if (v.kind != Value::Kind::Reference) continue;
      const auto id = static_cast<std::size_t>(static_cast<std::int32_t>(v.data));
      if (id > maxId || dense_[id] == Graph::kNone) {
        in_.fail("reference to missing object " + std::to_string(static_cast<std::int32_t>(v.data)));
      }
    }
    if (static_cast<std::size_t>(rootId) > maxId || dense_[static_cast<std::size_t>(rootId)] == Graph::kNone) {
      in_.fail("the root object " + std::to_string(rootId) + " is missing");
    }
    return dense_[static_cast<std::size_t>(rootId)];
  }

  std::sort(index_.begin(), index_.end());
  for (std::size_t i = 1; i < index_.size(); ++i) {
    if (index_[i].first == index_[i - 1].first) {
      in_.fail("object " + std::to_string(index_[i].first) + " is defined twice");
    }
  }
  const auto find = [this](std::int32_t id) {
    const auto it = std::lower_bound(index_.begin(), index_.end(), id,
                                     [](const auto& entry, std::int32_t key) { return entry.first < key; });
    return it != index_.end() && it->first == id ? it : index_.end();
  };
  for (const Value& v : values_) {
    if (v.kind == Value::Kind::Reference && find(static_cast<std::int32_t>(v.data)) == index_.end()) {
      in_.fail("reference to missing object " + std::to_string(static_cast<std::int32_t>(v.data)));
    }
  }
  const auto root = find(rootId);
  if (root == index_.end()) in_.fail("the root object " + std::to_string(rootId) + " is missing");
  return root->second;
}

void Reader::library() {
  in_.i32();
  std::size_t length = 0;
  in_.lengthPrefixed(length);  // any name will do: classes are matched by name alone
}

Value Reader::slotValue(Slot slot, int depth) {
  for (;;) {
    const std::size_t at = in_.position();
    const auto tag = static_cast<RecordType>(in_.u8());
    switch (tag) {
      case RecordType::BinaryLibrary:
        // Writers put a library right before the first record that needs it,
        // which may be in the middle of an object's values.
        library();
        continue;
      case RecordType::ObjectNull:
        return Value{};
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        if (slot != Slot::Item) in_.fail("a run of nulls outside an array" + atByte(at));
        const std::int32_t nulls = tag == RecordType::ObjectNullMultiple256 ? in_.u8() : in_.i32();
        if (nulls < 1) in_.fail("a run of " + std::to_string(nulls) + " nulls" + atByte(at));
        Value v;
        v.data = static_cast<std::uint32_t>(nulls);
        return v;
      }
      case RecordType::MemberReference: {
        const std::int32_t id = in_.i32();
        // Negative ids belong to inline values, which nothing may point at.
        if (id <= 0) in_.fail("reference to object " + std::to_string(id) + ", which cannot be referenced" + atByte(at));
        Value v;
        v.kind = Value::Kind::Reference;
        v.data = static_cast<std::uint32_t>(id);
        return v;
      }
      case RecordType::MemberPrimitiveTyped:
        return primitive(primitiveCode());
      default:
        if (!isObjectRecord(tag)) {
          in_.fail("unexpected record type " + hexByte(static_cast<std::uint8_t>(tag)) + atByte(at));
        }
        Value v;
        v.kind = Value::Kind::Inline;
        v.data = objectRecord(tag, at, depth + 1);
        return v;
    }
  }
}

std::uint32_t Reader::objectRecord(RecordType tag, std::size_t at, int depth) {
  if (depth > kMaxDepth) in_.fail("records nested deeper than " + std::to_string(kMaxDepth) + atByte(at));
  switch (tag) {
    case RecordType::BinaryObjectString: {
      Object o;
      o.kind = Object::Kind::String;
      o.id = objectId(at);
      std::size_t length = 0;
      o.offset = static_cast<std::uint32_t>(in_.lengthPrefixed(length));
      o.bytes = static_cast<std::uint32_t>(length);
      return addObject(o);
    }
    case RecordType::ArraySinglePrimitive: {
      const std::int32_t id = objectId(at);
      const std::int32_t n = length(at);
      return primitiveArray(id, n, primitiveCode(), at);
    }
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
      const std::int32_t id = objectId(at);
      const std::int32_t n = length(at);
      return itemArray(id, n, at, depth);
    }
    case RecordType::BinaryArray:
      return binaryArray(at, depth);
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
      // Without member types the values cannot even be delimited.
      in_.fail("a class record without member types" + atByte(at));
    default:
      return classRecord(tag, at, depth);
  }
}

std::uint32_t Reader::classRecord(RecordType tag, std::size_t at, int depth) {
  const std::int32_t id = objectId(at);
  if (tag == RecordType::ClassWithId) {
    const std::int32_t metadataId = in_.i32();
    const auto it = metadata_.find(metadataId);
    if (it == metadata_.end()) {
      in_.fail("class metadata " + std::to_string(metadataId) + " is not defined before use" + atByte(at));
    }
    return classValues(id, it->second, at, depth);
  }

  Layout layout;
  layout.name = in_.lengthPrefixedView();
  const std::int32_t count = in_.i32();
  // Each member costs at least a name byte and a type byte.
  if (count < 0 || static_cast<std::size_t>(count) > in_.remaining() / 2) {
    if (count >= 0) in_.truncated();
    in_.fail("a class with " + std::to_string(count) + " members" + atByte(at));
  }
  charge(kLayoutCost + static_cast<std::size_t>(count) * kMemberCost);
  layout.memberNames.reserve(count);
  for (std::int32_t i = 0; i < count; ++i) layout.memberNames.push_back(in_.lengthPrefixedView());
  std::vector<BinaryType> types;
  types.reserve(count);
  for (std::int32_t i = 0; i < count; ++i) types.push_back(binaryType());
  layout.memberTypes.reserve(count);
  for (BinaryType t : types) layout.memberTypes.push_back(memberTypeInfo(t));
  if (tag == RecordType::ClassWithMembersAndTypes) in_.i32();  // library id: classes are matched by name

  layouts_.push_back(std::move(layout));
  const auto layoutIndex = static_cast<std::uint32_t>(layouts_.size() - 1);
  metadata_[id] = layoutIndex;
  return classValues(id, layoutIndex, at, depth);
}

std::uint32_t Reader::classValues(std::int32_t id, std::uint32_t layoutIndex, std::size_t, int depth) {
  const auto count = static_cast<std::uint32_t>(layouts_[layoutIndex].memberTypes.size());
  // A later object of a big class costs only a few bytes of its own, but each
  // of its values needs at least one more: check before making room for them.
  if (count > in_.remaining()) in_.truncated();
  charge(static_cast<std::size_t>(count) * sizeof(Value));
  Object o;
  o.kind = Object::Kind::Class;
  o.id = id;
  o.layout = layoutIndex;
  o.first = static_cast<std::uint32_t>(values_.size());
  o.count = count;
  const std::uint32_t index = addObject(o);
  values_.resize(values_.size() + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const MemberType& type = layouts_[layoutIndex].memberTypes[i];
    const Value v = type.type == BinaryType::Primitive ? primitive(type.primitive) : slotValue(Slot::Member, depth);
    values_[o.first + i] = v;
  }
  return index;
}

std::uint32_t Reader::binaryArray(std::size_t at, int depth) {
  const std::int32_t id = objectId(at);
  const std::uint8_t arrayType = in_.u8();
  if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
    in_.fail("array kind " + std::to_string(arrayType) + atByte(at));
  }
  const std::int32_t rank = in_.i32();
  if (rank != 1) in_.fail("an array of rank " + std::to_string(rank) + atByte(at));
  const std::int32_t n = length(at);
  const auto kind = static_cast<BinaryArrayType>(arrayType);
  if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
      kind == BinaryArrayType::RectangularOffset) {
    const std::int32_t lowerBound = in_.i32();
    if (lowerBound != 0) in_.fail("an array starting at index " + std::to_string(lowerBound) + atByte(at));
  }
  const MemberType element = memberTypeInfo(binaryType());
  if (element.type == BinaryType::Primitive) return primitiveArray(id, n, element.primitive, at);
  return itemArray(id, n, at, depth);
}

std::uint32_t Reader::primitiveArray(std::int32_t id, std::int32_t n, PrimitiveType type, std::size_t) {
  Object o;
  o.kind = Object::Kind::PrimitiveArray;
  o.id = id;
  o.length = n;
  o.elementType = type;
  const std::size_t start = in_.position();
  if (const int size = fixedSize(type)) {
    in_.skip(static_cast<std::size_t>(n) * static_cast<std::size_t>(size));
  } else if (type == PrimitiveType::Char) {
    for (std::int32_t i = 0; i < n; ++i) in_.utf8Char();
  } else {  // Decimal: one string per item
    std::size_t length = 0;
    for (std::int32_t i = 0; i < n; ++i) in_.lengthPrefixed(length);
  }
  o.offset = static_cast<std::uint32_t>(start);
  o.bytes = static_cast<std::uint32_t>(in_.position() - start);
  return addObject(o);
}

std::uint32_t Reader::itemArray(std::int32_t id, std::int32_t n, std::size_t at, int depth) {
  // Sized for every depth up front: growing it here would move the buffers
  // of the arrays this one is nested in.
  if (scratch_.empty()) scratch_.resize(kMaxDepth + 2);
  std::vector<Value>& items = scratch_[depth];
  items.clear();
  std::int64_t slots = 0;
  while (slots < n) {
    const Value v = slotValue(Slot::Item, depth);
    const std::int64_t take = v.isNull() ? v.nulls() : 1;
    if (take > n - slots) in_.fail("a run of nulls past the end of its array" + atByte(at));
    slots += take;
    if (v.isNull() && !items.empty() && items.back().isNull()) {
      // Nulls in a row are one run, however they were written: a stream of
      // single null records costs one value, not eight bytes a byte.
      items.back().data += v.data;
      continue;
    }
    charge(kItemCost);
    items.push_back(v);
  }
  Object o;
  o.kind = Object::Kind::ItemArray;
  o.id = id;
  o.length = n;
  o.first = static_cast<std::uint32_t>(values_.size());
  o.count = static_cast<std::uint32_t>(items.size());
  values_.insert(values_.end(), items.begin(), items.end());
  items.clear();
  return addObject(o);
}

std::uint32_t Reader::addObject(Object o) {
  charge(kObjectCost);
  objects_.push_back(o);
  const auto index = static_cast<std::uint32_t>(objects_.size() - 1);
  if (o.id > 0) index_.emplace_back(o.id, index);
  return index;
}

Value Reader::primitive(PrimitiveType type) {
  Value v;
  v.kind = Value::Kind::Primitive;
  v.primitive = type;
  v.data = static_cast<std::uint32_t>(in_.position());
  if (const int size = fixedSize(type)) {
    in_.skip(static_cast<std::size_t>(size));
  } else if (type == PrimitiveType::Char) {
    in_.utf8Char();
  } else {
    std::size_t length = 0;
    in_.lengthPrefixed(length);
  }
  return v;
}

PrimitiveType Reader::primitiveCode() {
  const std::size_t at = in_.position();
  const std::uint8_t code = in_.u8();
  if (!isPrimitiveCode(code)) in_.fail("primitive type " + std::to_string(code) + atByte(at));
  return static_cast<PrimitiveType>(code);
}

BinaryType Reader::binaryType() {
  const std::size_t at = in_.position();
  const std::uint8_t code = in_.u8();
  if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
    in_.fail("member type " + std::to_string(code) + atByte(at));
  }
  return static_cast<BinaryType>(code);
}

MemberType Reader::memberTypeInfo(BinaryType type) {
  MemberType m;
  m.type = type;
  switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      m.primitive = primitiveCode();
      break;
    case BinaryType::SystemClass:
      in_.lengthPrefixedView();  // the class name: objects carry their own
      break;
    case BinaryType::Class:
      in_.lengthPrefixedView();
      in_.i32();  // library id: unused, classes are matched by name
      break;
    default:
      break;
  }
  return m;
}

std::int32_t Reader::objectId(std::size_t at) {
  const std::int32_t id = in_.i32();
  if (id == 0) in_.fail("object id 0" + atByte(at));
  return id;
}

std::int32_t Reader::length(std::size_t at) {
  const std::int32_t n = in_.i32();
  if (n < 0) in_.fail("an array of length " + std::to_string(n) + atByte(at));
  return n;
}

}  // namespace beatclimb::nrbf
