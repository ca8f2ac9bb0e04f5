#pragma once

#include <string>

#include "storage/LevelData.h"
#include "storage/LevelScoreData.h"
#include "storage/SpectrumData.h"
#include "storage/UserData.h"
#include "storage/VersionData.h"

namespace testing_support {

// Renders a record the way the reference files' .vqx.txt listings show
// their values: floats in .NET's round-trip form, bool arrays as 1/0, one
// member per line, two spaces per level.
struct RecordText {
  static std::string of(const beatclimb::LevelData& d);
  static std::string of(const beatclimb::VersionData& d);
  static std::string of(const beatclimb::LevelScoreData& d);
  static std::string of(const beatclimb::SpectrumData& d);
  static std::string of(const beatclimb::UserData& d);

  // The shortest of 7 or 9 significant digits that reads back exactly.
  static std::string number(float v);
};

}  // namespace testing_support
