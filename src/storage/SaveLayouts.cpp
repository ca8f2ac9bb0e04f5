/*
 * Describes, as ClassLayout tables, the .NET classes that make up the save files: a class name, a
 * flag that is true just for the List<T> layouts, and the members with their types. Record layouts
 * refer to their lists by full type name, and listOf and floatArrayList give the layouts of those
 * lists, so a level unfolds from levelData through listOf to subLevel and on to its obstacles,
 * scores and pads. Member names, types and order are the stored format itself, since values in a
 * .NET binary stream follow the member list without names of their own. Each table is a
 * function-local static, built on the first call and shared by reference afterwards.
 */
#include "storage/SaveLayouts.h"

#include <cassert>

namespace beatclimb {

using nrbf::ClassLayout;
using nrbf::PrimitiveType;
using nrbf::classMember;
using nrbf::primitiveArrayMember;
using nrbf::primitiveMember;
using nrbf::stringMember;
using nrbf::systemClassMember;

namespace {

// Left open on purpose: listName adds the element class, its library and the closing brackets. The
// brackets are double because .NET wraps each type argument that carries its assembly name in a
// pair of its own.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
// Spelled out in full because the element type belongs to mscorlib, while listName always puts
// kLibrary after the element.
constexpr std::string_view kFloatArrayList =
    "System.Collections.Generic.List`1[[System.Single[], mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The three fields of .NET's List<T>. _items is the backing array and _size the number of slots in
// use, so the array is usually longer: with RecordFile::listCapacity, 5 records give 8 slots,
// _size 5 and three nulls at the end.
ClassLayout makeList(std::string_view recordClass) {
  return {SaveLayouts::listName(recordClass),
          true,
          {classMember("_items", std::string(recordClass) + "[]"), primitiveMember("_size", PrimitiveType::Int32),
           primitiveMember("_version", PrimitiveType::Int32)}};
}

}  // namespace

// For "Obstacle" this gives the prefix, then "Obstacle, ", kLibrary and "]]". Both the members
// that hold a list and the list's own layout take their name from here, which keeps the two texts
// identical.
std::string SaveLayouts::listName(std::string_view recordClass) {
  return std::string(kListPrefix) + std::string(recordClass) + ", " + std::string(kLibrary) + "]]";
}

const ClassLayout& SaveLayouts::levelData() {
  static const ClassLayout l{"LevelData",
                             false,
                             {stringMember("easteregg"), primitiveMember("levelSize", PrimitiveType::Int32),
                              systemClassMember("spectralFluxSamples", listName("SpectralFluxInfo")),
                              systemClassMember("subLevels", listName("SubLevel")),
                              primitiveMember("maxCollectableGems", PrimitiveType::Int32)}};
  return l;
}

// The four arrays are declared by element type alone; their lengths are stored with each array,
// not fixed by the layout.
const ClassLayout& SaveLayouts::spectralFluxInfo() {
  static const ClassLayout l{"SpectralFluxInfo",
                             false,
                             {primitiveMember("time", PrimitiveType::Single),
                              primitiveArrayMember("spectralFlux", PrimitiveType::Single),
                              primitiveArrayMember("threshold", PrimitiveType::Single),
                              primitiveArrayMember("prunedSpectralFlux", PrimitiveType::Single),
                              primitiveArrayMember("isPeak", PrimitiveType::Boolean),
                              primitiveMember("isLevitationTime", PrimitiveType::Boolean)}};
  return l;
}

const ClassLayout& SaveLayouts::subLevel() {
  static const ClassLayout l{"SubLevel",
                             false,
                             {primitiveMember("lowestPoint", PrimitiveType::Single),
                              primitiveMember("highestPoint", PrimitiveType::Single),
                              primitiveMember("amountToDelete", PrimitiveType::Int32),
                              primitiveMember("lastSide", PrimitiveType::Boolean),
                              primitiveMember("density", PrimitiveType::Single),
                              systemClassMember("loadableObstacles", listName("Obstacle")),
                              systemClassMember("loadableScores", listName("ScoreObject")),
                              systemClassMember("loadablePads", listName("LaunchPad"))}};
  return l;
}

// All members are primitives, so a record's values lie inline: three of one byte and five of four,
// 23 bytes in all. The spelling subLevel_ID differs from launchPad's subLevel_id, and both must
// stay as they are.
const ClassLayout& SaveLayouts::obstacle() {
  static const ClassLayout l{"Obstacle",
                             false,
                             {primitiveMember("density", PrimitiveType::Single),
                              primitiveMember("y", PrimitiveType::Single), primitiveMember("size", PrimitiveType::Int32),
                              primitiveMember("side", PrimitiveType::Boolean),
                              primitiveMember("build", PrimitiveType::Boolean),
                              primitiveMember("deadly", PrimitiveType::Boolean),
                              primitiveMember("subLevel_ID", PrimitiveType::Int32),
                              primitiveMember("id", PrimitiveType::Int32)}};
  return l;
}

const ClassLayout& SaveLayouts::scoreObject() {
  static const ClassLayout l{"ScoreObject",
                             false,
                             {primitiveMember("xOffset", PrimitiveType::Single),
                              primitiveMember("y", PrimitiveType::Single),
                              primitiveMember("side", PrimitiveType::Boolean),
                              primitiveMember("vip", PrimitiveType::Boolean)}};
  return l;
}

// direction is an enum and so a class member with the layout of padDirection, not an inline Int32
// like the ids.
const ClassLayout& SaveLayouts::launchPad() {
  static const ClassLayout l{"LaunchPad",
                             false,
                             {classMember("direction", "PadDirection"), primitiveMember("side", PrimitiveType::Boolean),
                              primitiveMember("isOnObstacle", PrimitiveType::Boolean),
                              primitiveMember("xOffset", PrimitiveType::Single),
                              primitiveMember("y", PrimitiveType::Single),
                              primitiveMember("group_id", PrimitiveType::Int32),
                              primitiveMember("id", PrimitiveType::Int32),
                              primitiveMember("target_id", PrimitiveType::Int32),
                              primitiveMember("subLevel_id", PrimitiveType::Int32),
                              primitiveMember("obstacle_id", PrimitiveType::Int32),
                              primitiveMember("jumpTime", PrimitiveType::Single)}};
  return l;
}

const ClassLayout& SaveLayouts::padDirection() {
  // .NET writes an enum as a little class whose one field holds the value.
  static const ClassLayout l{"PadDirection", false, {primitiveMember("value__", PrimitiveType::Int32)}};
  return l;
}

// Stored as a Single: a version such as 1.1 comes back as the nearest float, which does not
// compare equal to the double 1.1.
const ClassLayout& SaveLayouts::versionData() {
  static const ClassLayout l{"VersionData", false, {primitiveMember("version", PrimitiveType::Single)}};
  return l;
}

const ClassLayout& SaveLayouts::levelScoreData() {
  static const ClassLayout l{"LevelScoreData", false, {primitiveMember("distance", PrimitiveType::Int32)}};
  return l;
}

// The member's type name and the name of floatArrayList come from the same constant, so they
// cannot drift apart.
const ClassLayout& SaveLayouts::spectrumData() {
  static const ClassLayout l{"SpectrumData", false, {systemClassMember("spectrum", std::string(kFloatArrayList))}};
  return l;
}

// lastEnergyTime is the one 64-bit member; reading or writing it as an Int32 would shift every
// value after it by four bytes.
const ClassLayout& SaveLayouts::userData() {
  static const ClassLayout l{"UserData",
                             false,
                             {primitiveMember("gems", PrimitiveType::Int32),
                              primitiveMember("noteGems", PrimitiveType::Int32),
                              primitiveMember("energy", PrimitiveType::Int32),
                              primitiveMember("lastEnergyTime", PrimitiveType::Int64),
                              primitiveMember("residualEnergyTime", PrimitiveType::Int32),
                              primitiveArrayMember("themeColor_1", PrimitiveType::Single),
                              primitiveArrayMember("themeColor_2", PrimitiveType::Single),
                              primitiveArrayMember("themeColor_1_fade", PrimitiveType::Single),
                              primitiveArrayMember("themeColor_2_fade", PrimitiveType::Single),
                              primitiveArrayMember("themesUnlocked", PrimitiveType::Boolean),
                              primitiveMember("themeSelected", PrimitiveType::Int32),
                              primitiveArrayMember("charStylesUnlocked", PrimitiveType::Boolean),
                              primitiveMember("charStyleSelected", PrimitiveType::Int32)}};
  return l;
}

// recordClass must be one of the five names below. LaunchPad is what remains after the other four,
// checked by the assert alone, so a new record class needs both a static and a comparison here.
// The first call builds all five layouts, whichever is asked for.
const ClassLayout& SaveLayouts::listOf(std::string_view recordClass) {
  static const ClassLayout flux = makeList("SpectralFluxInfo");
  static const ClassLayout sub = makeList("SubLevel");
  static const ClassLayout obstacles = makeList("Obstacle");
  static const ClassLayout scores = makeList("ScoreObject");
  static const ClassLayout pads = makeList("LaunchPad");
  if (recordClass == "SpectralFluxInfo") return flux;
  if (recordClass == "SubLevel") return sub;
  if (recordClass == "Obstacle") return obstacles;
  if (recordClass == "ScoreObject") return scores;
  assert(recordClass == "LaunchPad");
  return pads;
}

// Same three fields as makeList, but _items is an array of float arrays, a type of .NET itself,
// hence systemClassMember where makeList uses classMember.
const ClassLayout& SaveLayouts::floatArrayList() {
  static const ClassLayout l{std::string(kFloatArrayList),
                             true,
                             {systemClassMember("_items", "System.Single[][]"),
                              primitiveMember("_size", PrimitiveType::Int32),
                              primitiveMember("_version", PrimitiveType::Int32)}};
  return l;
}

}  // namespace beatclimb
