#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace beatclimb {

// Root of the profile file: balances, the energy clock, the selected theme's
// colours (red, green, blue, alpha in 0..1) and the unlocked themes and
// character styles. What the members mean and how they change belongs to
// the profile store; this is the stored shape.
struct UserData {
  using Color = std::array<float, 4>;

  int gems = 0;
  int noteGems = 0;
  int energy = 0;
  std::int64_t lastEnergyTime = 0;  // binary date form; 0 in a new profile
  int residualEnergyTime = 0;       // seconds
  Color themeColor_1{};
  Color themeColor_2{};
  Color themeColor_1_fade{};
  Color themeColor_2_fade{};
  std::optional<std::vector<bool>> themesUnlocked;  // absent until a theme is touched
  int themeSelected = 0;
  std::optional<std::vector<bool>> charStylesUnlocked;
  int charStyleSelected = 0;

  UserData() = default;
  UserData(int gems_, int noteGems_) : gems(gems_), noteGems(noteGems_) {}
};

}  // namespace beatclimb
