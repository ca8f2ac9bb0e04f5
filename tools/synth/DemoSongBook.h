#pragma once

#include <span>
#include <string_view>

#include "synth/DemoSong.h"

namespace beatclimb::synth {

// The songs that ship with the game, in the order it offers them (which is
// also the order of their titles).
class DemoSongBook {
 public:
  static std::span<const DemoSong> songs();
  // nullptr when no demo song has that title.
  static const DemoSong* find(std::string_view title);
};

}  // namespace beatclimb::synth
