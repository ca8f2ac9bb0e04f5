/*
 * Sorts the keys once when they are set, so that evaluate can walk them in time order. Colour and
 * alpha are sampled separately by the same template and joined at the end.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace platform {

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  // Stable, so keys with equal times keep the order given. Two keys at 0.5 make a hard step: 0.5
  // itself yields the first, anything just above blends from the second.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

namespace {

// Index of the key at or after t and the blend from the one before; keys are sorted.
template <class Key, class Blend>
auto sampleKeys(const std::vector<Key>& keys, float t, Blend blend) {
  if (t <= keys.front().time) return blend(keys.front(), keys.front(), 0.0f);
  // Past this check some key lies after t, which is what stops the search below inside the vector.
  // Keys must not be empty; evaluate tests that first.
  if (t >= keys.back().time) return blend(keys.back(), keys.back(), 0.0f);
  std::size_t i = 1;
  while (keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  float span = b.time - a.time;
  return blend(a, b, span > 0 ? (t - a.time) / span : 1.0f);
}

}  // namespace

Color Gradient::evaluate(float time) const {
  Color result = Color::white();
  if (!colorKeys_.empty()) {
    result = sampleKeys(colorKeys_, time, [](const GradientColorKey& a, const GradientColorKey& b, float f) {
      return Color::lerp(a.color, b.color, f);
    });
  }
  result.a = alphaKeys_.empty() ? 1.0f
                                : sampleKeys(alphaKeys_, time, [](const GradientAlphaKey& a, const GradientAlphaKey& b,
                                                                  float f) { return a.alpha + (b.alpha - a.alpha) * f; });
  return result;
}

}  // namespace platform
