#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The named sorting layers, back to front, shared by the whole process like
// the rest of a project's settings. A drawable in a later layer is drawn over
// one in an earlier layer whatever their orders; inside a layer the order
// number decides. A name that was never defined sorts as "Default".
//
// The game's own order (its scenes may set another with setLayers):
//   "star_bc", "star_md", "visualizer", "Default", "front"
// Background stars behind the middle stars behind the bars, all behind the
// course; "front" is for effects that must cover it.
class SortingLayers {
 public:
  static constexpr std::string_view kDefault = "Default";

  // Replaces the list; "Default" is appended at the back if missing.
  static void setLayers(std::vector<std::string> backToFront);
  static void resetToGameLayers();
  static const std::vector<std::string>& layers();

  // Position of the layer in the list (0 = furthest back); an unknown name
  // gets the position of "Default".
  static int rank(std::string_view name);
  static bool isDefined(std::string_view name);

  // Grows each time the list changes, so that cached ranks can be refreshed.
  static std::uint64_t revision();
};

}  // namespace platform
