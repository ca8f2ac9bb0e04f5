#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/nrbf/ClassLayout.h"

namespace beatclimb {

// The class metadata every save file is written with: record classes, their
// member names, types and order, and the generic lists that hold them. These
// are part of the stored format, shared with the .NET build of the game.
struct SaveLayouts {
  // The game's one library; readers accept any name.
  static constexpr std::string_view kLibrary = "beatclimb, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // Every file's root is object 1 and its library object 2, as .NET numbers them.
  static constexpr std::int32_t kRootId = 1;
  static constexpr std::int32_t kLibraryId = 2;

  static const nrbf::ClassLayout& levelData();
  static const nrbf::ClassLayout& spectralFluxInfo();
  static const nrbf::ClassLayout& subLevel();
  static const nrbf::ClassLayout& obstacle();
  static const nrbf::ClassLayout& scoreObject();
  static const nrbf::ClassLayout& launchPad();
  static const nrbf::ClassLayout& padDirection();
  static const nrbf::ClassLayout& versionData();
  static const nrbf::ClassLayout& levelScoreData();
  static const nrbf::ClassLayout& spectrumData();
  static const nrbf::ClassLayout& userData();

  // List<T> of a record class, and List<float[]>.
  static const nrbf::ClassLayout& listOf(std::string_view recordClass);
  static const nrbf::ClassLayout& floatArrayList();
  // The name .NET gives List<T> for one of our classes.
  static std::string listName(std::string_view recordClass);
};

}  // namespace beatclimb
