#pragma once

#include <vector>

#include "platform/render/Color.h"

namespace platform {

struct GradientColorKey {
  Color color;  // alpha ignored: alpha comes from the alpha keys
  float time;   // 0..1
};

struct GradientAlphaKey {
  float alpha;
  float time;  // 0..1
};

// A colour over 0..1 made of separate colour and alpha keys, each blended
// linearly between neighbouring keys and held flat before the first and
// after the last. Keys may be given in any order. Without colour keys the
// colour is white, without alpha keys the alpha is 1.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
  }

  void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  Color evaluate(float time) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace platform
