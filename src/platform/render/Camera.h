#pragma once

#include <vector>

#include "platform/render/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace platform {

// An orthographic camera looking along +z from its object's position (the
// game keeps it at depth -10). orthographicSize is half the visible height in
// world units; the visible width follows from the screen's aspect.
//
// Screen points are pixels with the origin at the bottom-left corner of the
// window and y upwards (as game code expects; SDL's own mouse and touch
// coordinates start top-left, so the input layer flips them). A screen
// point's z is the distance in front of the camera: worldToScreenPoint gives
// world z - camera z, and screenToWorldPoint puts the world point at camera
// z + screen z. The camera's rotation is not applied: the game never turns it.
class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 5;  // world units: 10 visible in height
  static constexpr float kDefaultDepth = -10;

  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  // The camera the world is drawn through: the first enabled camera on an
  // active object tagged "MainCamera" of the running engine's world, else the
  // first enabled camera there; nullptr when there is none. A camera counts
  // from the moment it is on an active object, before its own awake and
  // onEnable: the awakes of a scene's build run in creation order, and one
  // made before the camera may already ask for it.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size) { orthographicSize_ = size; }
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color c) { background_ = c; }

  // Pixels of the screen this camera draws to. The renderer keeps these at
  // the window's size; without a renderer they stay at the default window size.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  void setScreenSize(int width, int height);
  // Pixels per world unit at the current screen height.
  float pixelsPerUnit() const;

  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;

  // Sets the size of every camera and of cameras made later.
  static void setScreenSizeForAll(int width, int height);

 private:
  static std::vector<Camera*>& allCameras();  // not owned; creation order, templates included

  float orthographicSize_ = kDefaultOrthographicSize;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  int pixelWidth_;
  int pixelHeight_;
};

}  // namespace platform
