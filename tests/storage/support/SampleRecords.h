#pragma once

#include "storage/LevelData.h"
#include "storage/SpectrumData.h"
#include "storage/UserData.h"

namespace testing_support {

// Records filled by fixed recipes that the C# peer (peer/Peer.cs) repeats
// value for value. Every float is a sum of powers of two, so both sides get
// the same bits whatever their arithmetic precision. Change one side only
// together with the other.
struct SampleRecords {
  static beatclimb::LevelData level();  // 5 sub-levels, pads with every PadDirection value
  static beatclimb::SpectrumList spectrum();
  static beatclimb::UserData profile();     // both unlock arrays present
  static beatclimb::UserData newProfile();  // UserData(25, 0): unlock arrays absent
  static constexpr float kVersion = 200.0f;
  static constexpr int kScore = 120;
};

}  // namespace testing_support
