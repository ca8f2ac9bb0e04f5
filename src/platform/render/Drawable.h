#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"

namespace platform {

class WorldCanvas;

// Base of everything the renderer draws in the world: sprites, trails and
// particle systems. The renderer draws the active, enabled ones each frame,
// sorted by sorting layer (SortingLayers), then sorting order, then creation
// (an older drawable is drawn first, so a later copy lands on top).
//
// Disabling the component hides it (that is how game code hides a sprite).
class Drawable : public Component {
 public:
  ~Drawable() override = default;

  const std::string& sortingLayerName() const { return layerName_; }
  void setSortingLayerName(std::string name);
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order) { order_ = order; }

  // Position of the sorting layer, back to front (kept in step with SortingLayers).
  int sortingLayerRank() const;
  // Unique, growing with each construction (copies get their own).
  std::uint64_t creationSerial() const { return serial_; }

  // Renderer use: called once per frame before drawing, with the frame's length.
  virtual void advance(float /*deltaSeconds*/) {}
  virtual void draw(WorldCanvas& canvas) const = 0;

 protected:
  Drawable();
  Drawable(const Drawable& other);

 private:
  static std::uint64_t nextSerial();

  std::string layerName_ = "Default";
  int order_ = 0;
  std::uint64_t serial_;
  mutable int rank_ = 0;
  mutable std::uint64_t rankRevision_ = 0;  // SortingLayers::revision() when rank_ was found
};

}  // namespace platform
