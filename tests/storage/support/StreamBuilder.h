/*
 * Appends records to one growing byte vector; the calls chain because each returns the builder.
 * Nothing is checked: ids, counts and record order go out as given, so the caller alone decides
 * whether the stream is well formed. A usual stream runs from header() through library() and the
 * object records to end(). Calls that write only the head of a record, such as classRecord() and
 * classArray(), must be followed by the member values or items they announce.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Builds MS-NRBF streams byte by byte, for files no well-behaved writer
// produces: odd record orders, every null form, hostile counts.
class StreamBuilder {
 public:
  // The type code decides which of the later fields reach the stream; the others are ignored.
  struct Member {
    std::string name;
    std::uint8_t type;       // BinaryType
    std::uint8_t info = 0;   // primitive code for types 0 and 7
    std::string className;   // types 3 and 4
    std::int32_t library = 2;
  };

  StreamBuilder& u8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  StreamBuilder& i32(std::int32_t v) { return raw(v); }
  StreamBuilder& i64(std::int64_t v) { return raw(v); }
  StreamBuilder& f32(float v) { return raw(v); }
  // Writes the byte length, not the character count, seven bits at a time with the lowest group
  // first; a set high bit says another byte follows. A length of 300 becomes AC 02, and one below
  // 128 takes a single byte.
  StreamBuilder& lps(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      u8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    u8(static_cast<std::uint8_t>(n));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }

  // After the record code come the root object's id, the header id and the format version 1.0.
  StreamBuilder& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  StreamBuilder& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).lps(name); }
  // A ClassWithMembersAndTypes (or, with system, its system-class twin) record
  // up to the point where the member values start.
  StreamBuilder& classRecord(std::int32_t id, std::string_view name, std::initializer_list<Member> members,
                             std::int32_t library = 2, bool system = false) {
    // The format keeps names, type codes and extra type data in three separate runs, hence three
    // loops. An Int32 and a String member give two names, then 0 and 1, then a lone 8, since a
    // String has no extra data.
    u8(system ? 4 : 5).i32(id).lps(name).i32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) lps(m.name);
    for (const Member& m : members) u8(m.type);
    for (const Member& m : members) {
      if (m.type == 0 || m.type == 7) u8(m.info);
      if (m.type == 3) lps(m.className);
      if (m.type == 4) lps(m.className).i32(m.library);
    }
    // A system class belongs to no listed library, so its record ends without an id.
    if (!system) i32(library);
    return *this;
  }
  // Takes names and types from the earlier class record metadataId; only the member values follow.
  StreamBuilder& classWithId(std::int32_t id, std::int32_t metadataId) { return u8(1).i32(id).i32(metadataId); }
  StreamBuilder& ref(std::int32_t id) { return u8(9).i32(id); }
  StreamBuilder& null() { return u8(10); }
  // The count is one byte, so a longer run of nulls needs nulls().
  StreamBuilder& nulls256(std::uint8_t n) { return u8(13).u8(n); }
  StreamBuilder& nulls(std::int32_t n) { return u8(14).i32(n); }
  StreamBuilder& string(std::int32_t id, std::string_view s) { return u8(6).i32(id).lps(s); }
  StreamBuilder& floats(std::int32_t id, std::initializer_list<float> values) {
    // The length comes from the list and always matches it; a false count has to be put together
    // from u8() and i32().
    u8(15).i32(id).i32(static_cast<std::int32_t>(values.size())).u8(11);
    for (float v : values) f32(v);
    return *this;
  }
  StreamBuilder& bools(std::int32_t id, std::initializer_list<bool> values) {
    u8(15).i32(id).i32(static_cast<std::int32_t>(values.size())).u8(1);
    for (bool v : values) u8(v ? 1 : 0);
    return *this;
  }
  // The header of a single-dimension array of class instances; items follow.
  StreamBuilder& classArray(std::int32_t id, std::int32_t length, std::string_view element, std::int32_t library = 2) {
    // The 0 marks a single-dimension array and the 1 is its rank; type 4 then calls for a class
    // name and a library id.
    return u8(7).i32(id).u8(0).i32(1).i32(length).u8(4).lps(element).i32(library);
  }
  // The header of a float[][] as List<float[]> holds it; items follow.
  StreamBuilder& jaggedFloats(std::int32_t id, std::int32_t length) {
    return u8(7).i32(id).u8(1).i32(1).i32(length).u8(7).u8(11);
  }
  StreamBuilder& end() { return u8(11); }

  std::vector<std::uint8_t> b;

 private:
  // Copies the value in the host's byte order, which matches the format's little-endian order only
  // on a little-endian machine.
  template <class T>
  StreamBuilder& raw(T v) {
    const std::size_t at = b.size();
    b.resize(at + sizeof v);
    std::memcpy(b.data() + at, &v, sizeof v);
    return *this;
  }
};

// Member helpers: Int32, Single, Boolean primitives and the other kinds.
inline StreamBuilder::Member int32Member(std::string name) { return {std::move(name), 0, 8}; }
inline StreamBuilder::Member singleMember(std::string name) { return {std::move(name), 0, 11}; }
inline StreamBuilder::Member boolMember(std::string name) { return {std::move(name), 0, 1}; }
inline StreamBuilder::Member stringMember(std::string name) { return {std::move(name), 1}; }
inline StreamBuilder::Member floatsMember(std::string name) { return {std::move(name), 7, 11}; }
inline StreamBuilder::Member systemMember(std::string name, std::string type) { return {std::move(name), 3, 0, std::move(type)}; }
// The library id stays at Member's default of 2, so the stream needs a library record with that
// id.
inline StreamBuilder::Member classTypedMember(std::string name, std::string type) {
  return {std::move(name), 4, 0, std::move(type)};
}

inline const char* kFloatList =
    "System.Collections.Generic.List`1[[System.Single[], mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

}  // namespace testing_support
