#pragma once

#include <string>
#include <vector>

#include "storage/nrbf/RecordTypes.h"

namespace beatclimb::nrbf {

// One member as the class metadata announces it: its name, its binary type
// and the extra information that type carries on the wire.
struct MemberLayout {
  std::string name;
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string typeName;                           // SystemClass and Class
};

// The metadata of a class as a writer emits it. A layout is written in full
// with the first object of its class; later objects point back to that one.
struct ClassLayout {
  std::string name;
  bool system = false;  // a core-library class: no library id on the record
  std::vector<MemberLayout> members;
};

inline MemberLayout primitiveMember(std::string name, PrimitiveType type) {
  return {std::move(name), BinaryType::Primitive, type, {}};
}
inline MemberLayout primitiveArrayMember(std::string name, PrimitiveType type) {
  return {std::move(name), BinaryType::PrimitiveArray, type, {}};
}
inline MemberLayout stringMember(std::string name) { return {std::move(name), BinaryType::String, PrimitiveType::None, {}}; }
inline MemberLayout classMember(std::string name, std::string typeName) {
  return {std::move(name), BinaryType::Class, PrimitiveType::None, std::move(typeName)};
}
inline MemberLayout systemClassMember(std::string name, std::string typeName) {
  return {std::move(name), BinaryType::SystemClass, PrimitiveType::None, std::move(typeName)};
}

}  // namespace beatclimb::nrbf
