#pragma once

#include <vector>

#include "platform/render/Color.h"
#include "platform/runtime/Vector2.h"

struct SDL_Renderer;

namespace platform {

class Camera;
class Sprite;
class TextureCache;

// Drawing in world units through the main camera, for drawables. Everything
// becomes SDL_RenderGeometry triangles, which handles rotation, uneven scale,
// mirroring and per-vertex colour in one path; one call per drawable keeps a
// particle system of hundreds of quads cheap.
class WorldCanvas {
 public:
  struct Vertex {
    Vector2 position;  // world units
    Color color;
    Vector2 uv;  // 0..1 across the picture, v = 0 at its top row
  };

  // renderer may be null (no window): draws are then dropped.
  WorldCanvas(SDL_Renderer* renderer, TextureCache* textures, const Camera& camera);

  // The sprite's picture centred on centre, size in world units, turned
  // counter-clockwise; nothing for a sprite without a picture.
  void drawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees, Color color,
                  bool flipX = false, bool flipY = false);
  // Triangles, three vertices each; a sprite without a picture fills with
  // the vertex colours alone.
  void drawTriangles(const std::vector<Vertex>& vertices, const Sprite& sprite);

  // Appends the two triangles of a quad (corners counter-clockwise from the
  // picture's bottom-left) to a batch for drawTriangles.
  static void appendQuad(std::vector<Vertex>& out, const Vector2 corners[4], Color color, bool flipX = false,
                         bool flipY = false);
  // The four corners of a rectangle of size turned about its centre.
  static void quadCorners(Vector2 centre, Vector2 size, float rotationDegrees, Vector2 out[4]);

  const Camera& camera() const { return *camera_; }

 private:
  SDL_Renderer* renderer_;
  TextureCache* textures_;
  const Camera* camera_;
  float ppu_;
  float originX_;  // SDL pixel x of world x = 0
  float originY_;  // SDL pixel y of world y = 0
};

}  // namespace platform
