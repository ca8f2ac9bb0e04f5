/*
 * Converts the profile between UserData and its stored record. Encoding writes the root object
 * first, with plain numbers in place and a reference for each array, then the arrays under the ids
 * those references named. Decoding fetches the members by name and follows them to their arrays. A
 * new field therefore needs its place in the layout, in encode and in decode.
 */
#include "storage/UserDataFormat.h"

#include "storage/RecordFile.h"

namespace beatclimb {
namespace {

void readColor(nrbf::GraphWalker& g, const nrbf::Object& root, const char* name, UserData::Color& out) {
  const nrbf::Object* a = g.primitiveArray(root, name, nrbf::PrimitiveType::Single);
  // The game reads elements 0 to 3 of each colour unchecked: a colour that
  // is missing or short is a broken profile, not a default.
  if (!a || a->length != static_cast<std::int32_t>(out.size())) {
    // This must not return: copyFloats below dereferences a, which may be null here.
    nrbf::GraphWalker::fail(std::string("UserData.") + name + " is not a colour of four values");
  }
  g.copyFloats(*a, out);
}

std::optional<std::vector<bool>> readFlags(nrbf::GraphWalker& g, const nrbf::Object& root, const char* name) {
  const nrbf::Object* a = g.primitiveArray(root, name, nrbf::PrimitiveType::Boolean);
  // An absent array stays apart from an empty one: null gives nullopt, a stored array of no flags
  // an empty vector. No length is checked, so the vector may hold fewer flags than there are
  // themes or styles.
  if (!a) return std::nullopt;
  return g.bools(*a);
}

}  // namespace

std::vector<std::uint8_t> UserDataFormat::encode(const UserData& d) {
  nrbf::Writer w = RecordFile::start(640);
  // The record carries no names beside the values, so the writes below must keep the order and
  // types of the members in SaveLayouts::userData().
  w.classRecord(SaveLayouts::kRootId, SaveLayouts::userData(), SaveLayouts::kLibraryId);
  w.int32(d.gems);
  w.int32(d.noteGems);
  w.int32(d.energy);
  w.int64(d.lastEnergyTime);
  w.int32(d.residualEnergyTime);
  const UserData::Color* colors[] = {&d.themeColor_1, &d.themeColor_2, &d.themeColor_1_fade, &d.themeColor_2_fade};
  std::int32_t colorIds[4];
  for (int i = 0; i < 4; ++i) {
    colorIds[i] = w.newId();
    w.reference(colorIds[i]);
  }
  const auto flagsRef = [&w](const std::optional<std::vector<bool>>& flags) {
    // Absent flags take no id, and the 0 returned is never used, since the array is written only
    // when the flags are present.
    if (!flags) {
      w.null();
      return 0;
    }
    const std::int32_t id = w.newId();
    w.reference(id);
    return id;
  };
  const std::int32_t themesId = flagsRef(d.themesUnlocked);
  w.int32(d.themeSelected);
  const std::int32_t stylesId = flagsRef(d.charStylesUnlocked);
  w.int32(d.charStyleSelected);

  // Arrays follow in the order their ids were handed out: the four colours, then themes, then
  // styles. Each must use the id its reference gave, or the reference would point at nothing or at
  // another array.
  for (int i = 0; i < 4; ++i) w.floatArray(colorIds[i], *colors[i]);
  if (d.themesUnlocked) w.boolArray(themesId, *d.themesUnlocked);
  if (d.charStylesUnlocked) w.boolArray(stylesId, *d.charStylesUnlocked);
  w.messageEnd();
  return w.take();
}

Decoded<UserData> UserDataFormat::decode(std::span<const std::uint8_t> bytes) {
  return RecordFile::decode<UserData>(bytes, [](nrbf::GraphWalker& g, const nrbf::Object& root) {
    g.expectClass(root, "UserData", "the root object");
    UserData d;
    d.gems = g.int32(root, "gems");
    d.noteGems = g.int32(root, "noteGems");
    d.energy = g.int32(root, "energy");
    d.lastEnergyTime = g.int64(root, "lastEnergyTime");
    d.residualEnergyTime = g.int32(root, "residualEnergyTime");
    // A bad colour fails the whole decode, while missing flags are accepted as absent.
    readColor(g, root, "themeColor_1", d.themeColor_1);
    readColor(g, root, "themeColor_2", d.themeColor_2);
    readColor(g, root, "themeColor_1_fade", d.themeColor_1_fade);
    readColor(g, root, "themeColor_2_fade", d.themeColor_2_fade);
    d.themesUnlocked = readFlags(g, root, "themesUnlocked");
    d.themeSelected = g.int32(root, "themeSelected");
    d.charStylesUnlocked = readFlags(g, root, "charStylesUnlocked");
    d.charStyleSelected = g.int32(root, "charStyleSelected");
    return d;
  });
}

}  // namespace beatclimb
