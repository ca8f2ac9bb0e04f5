/*
 * Appends MS-NRBF records to the shared buffer out_, so call order is stream order and nothing
 * already written is patched later. A stream opens with the header, introduces a library before
 * the records that name it, and closes with the end record. Class records and the two array
 * headers for classes and jagged arrays are only beginnings: the caller must append the member
 * values or items straight after them. written_ carries state between class records, letting later
 * objects reuse metadata already in the stream.
 */
#include "storage/nrbf/Writer.h"

#include <cassert>

namespace beatclimb::nrbf {

void Writer::header(std::int32_t rootId) {
  tag(RecordType::SerializedStreamHeader);
  raw(rootId);
  raw(std::int32_t{-1});  // no remoting headers
  raw(std::int32_t{1});   // format version 1.0
  raw(std::int32_t{0});
}

void Writer::library(std::int32_t id, std::string_view name) {
  tag(RecordType::BinaryLibrary);
  raw(id);
  lengthPrefixed(name);
}

void Writer::classRecord(std::int32_t id, const ClassLayout& layout, std::int32_t libraryId) {
  for (const auto& [known, firstId] : written_) {
    // Layouts match by address, not content: an equal copy gets its full metadata again, and a
    // layout must stay alive and unchanged while this writer is in use.
    if (known == &layout) {
      tag(RecordType::ClassWithId);
      raw(id);
      raw(firstId);
      return;
    }
  }
  written_.emplace_back(&layout, id);
  tag(layout.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
  raw(id);
  lengthPrefixed(layout.name);
  raw(static_cast<std::int32_t>(layout.members.size()));
  for (const MemberLayout& m : layout.members) lengthPrefixed(m.name);
  memberTypes(layout, libraryId);
  if (!layout.system) raw(libraryId);
}

// Two passes, because the format puts all the type codes first and then the extra details in the
// same member order. An Int32 member followed by a String member gives 0, 1, then 8; the string
// adds no detail.
void Writer::memberTypes(const ClassLayout& layout, std::int32_t libraryId) {
  for (const MemberLayout& m : layout.members) byte(static_cast<std::uint8_t>(m.type));
  for (const MemberLayout& m : layout.members) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        byte(static_cast<std::uint8_t>(m.primitive));
        break;
      case BinaryType::SystemClass:
        lengthPrefixed(m.typeName);
        break;
      case BinaryType::Class:
        // Every class a layout names lives in the graph's one library.
        lengthPrefixed(m.typeName);
        raw(libraryId);
        break;
      default:
        break;
    }
  }
}

void Writer::string(std::int32_t id, std::string_view text) {
  tag(RecordType::BinaryObjectString);
  raw(id);
  lengthPrefixed(text);
}

void Writer::reference(std::int32_t id) {
  tag(RecordType::MemberReference);
  raw(id);
}

void Writer::null() { tag(RecordType::ObjectNull); }

// Zero writes nothing, since even an empty run would cost a record. A run of 255 still fits the
// one-byte count; 256 needs the four-byte form.
void Writer::nullRun(std::int32_t count) {
  assert(count >= 0);
  if (count == 0) return;
  if (count == 1) {
    null();
  } else if (count < 256) {
    tag(RecordType::ObjectNullMultiple256);
    byte(static_cast<std::uint8_t>(count));
  } else {
    tag(RecordType::ObjectNullMultiple);
    raw(count);
  }
}

void Writer::floatArray(std::int32_t id, std::span<const float> values) {
  floatArray(id, std::span(reinterpret_cast<const std::uint8_t*>(values.data()), values.size_bytes()));
}

void Writer::floatArray(std::int32_t id, std::span<const std::uint8_t> floatBytes) {
  tag(RecordType::ArraySinglePrimitive);
  raw(id);
  // The length counts floats, not bytes, so the input must be a multiple of four bytes long: 12
  // bytes give 3.
  raw(static_cast<std::int32_t>(floatBytes.size() / sizeof(float)));
  byte(static_cast<std::uint8_t>(PrimitiveType::Single));
  const std::size_t at = out_.size();
  out_.resize(at + floatBytes.size());
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!floatBytes.empty()) std::memcpy(out_.data() + at, floatBytes.data(), floatBytes.size());
}

void Writer::boolArray(std::int32_t id, std::span<const bool> values) {
  tag(RecordType::ArraySinglePrimitive);
  raw(id);
  raw(static_cast<std::int32_t>(values.size()));
  byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
  for (bool v : values) boolean(v);
}

// vector<bool> packs its values as bits and cannot be viewed as a span of bool, hence the separate
// overload.
void Writer::boolArray(std::int32_t id, const std::vector<bool>& values) {
  tag(RecordType::ArraySinglePrimitive);
  raw(id);
  raw(static_cast<std::int32_t>(values.size()));
  byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
  for (bool v : values) boolean(v);
}

// The items that follow must fill exactly length slots, where a null run counts as many slots as
// it covers.
void Writer::classArray(std::int32_t id, std::int32_t length, std::string_view elementClass, std::int32_t libraryId) {
  tag(RecordType::BinaryArray);
  raw(id);
  byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
  raw(std::int32_t{1});  // rank
  raw(length);
  byte(static_cast<std::uint8_t>(BinaryType::Class));
  lengthPrefixed(elementClass);
  raw(libraryId);
}

void Writer::jaggedPrimitiveArray(std::int32_t id, std::int32_t length, PrimitiveType elementType) {
  // An array of arrays is "jagged" to .NET even with rank 1, and its items
  // are typed as primitive arrays; this is how List<float[]> stores _items.
  tag(RecordType::BinaryArray);
  raw(id);
  byte(static_cast<std::uint8_t>(BinaryArrayType::Jagged));
  raw(std::int32_t{1});
  raw(length);
  byte(static_cast<std::uint8_t>(BinaryType::PrimitiveArray));
  byte(static_cast<std::uint8_t>(elementType));
}

void Writer::messageEnd() { tag(RecordType::MessageEnd); }

void Writer::lengthPrefixed(std::string_view text) {
  // Byte length as a 7-bit varint, low group first.
  auto n = static_cast<std::uint32_t>(text.size());
  // The high bit marks that another byte follows. A length of 300 writes 0xAC, then 0x02; 127 fits
  // in one byte.
  while (n >= 0x80) {
    byte(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  byte(static_cast<std::uint8_t>(n));
  out_.insert(out_.end(), text.begin(), text.end());
}

}  // namespace beatclimb::nrbf
