/*
 * Converts world-space sprites and triangles into SDL pixels and draws them at once. drawSprite
 * builds two triangles through quadCorners and appendQuad, then joins the path of ready-made
 * triangles in drawTriangles. Origin and scale are read from the camera once, at construction, so
 * a canvas does not follow later camera changes.
 */
#include "platform/render/detail/WorldCanvas.h"

#include <cmath>
#include <numbers>

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/detail/TextureCache.h"
#include "platform/render/detail/TriangleBatch.h"
#include "platform/runtime/Transform.h"

namespace platform {

WorldCanvas::WorldCanvas(SDL_Renderer* renderer, TextureCache* textures, const Camera& camera)
    : renderer_(renderer), textures_(textures), camera_(&camera), ppu_(camera.pixelsPerUnit()) {
  // World (0, 0) on screen, in SDL's top-left pixel frame.
  Vector3 origin = camera.worldToScreenPoint({0, 0, 0});
  originX_ = origin.x;
  // Camera screen points count y upwards, SDL counts it downwards, hence the subtraction from the
  // height.
  originY_ = static_cast<float>(camera.pixelHeight()) - origin.y;
}

void WorldCanvas::quadCorners(Vector2 centre, Vector2 size, float rotationDegrees, Vector2 out[4]) {
  float a = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  float cosA = std::cos(a);
  float sinA = std::sin(a);
  // Corners run from bottom-left anticlockwise, the order appendQuad's uv table expects. A
  // negative size swaps sides and so mirrors the picture.
  const float local[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    float lx = local[i][0] * size.x;
    float ly = local[i][1] * size.y;
    // Rotates anticlockwise about the centre: at 90 degrees the offset (1, 0) becomes (0, 1).
    out[i] = {centre.x + lx * cosA - ly * sinA, centre.y + lx * sinA + ly * cosA};
  }
}

void WorldCanvas::appendQuad(std::vector<Vertex>& out, const Vector2 corners[4], Color color, bool flipX,
                             bool flipY) {
  float u0 = flipX ? 1.0f : 0.0f;
  float u1 = 1.0f - u0;
  float vBottom = flipY ? 0.0f : 1.0f;
  float vTop = 1.0f - vBottom;
  const Vector2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  for (int i : kOrder) out.push_back({corners[i], color, uv[i]});
}

void WorldCanvas::drawSprite(const Sprite& sprite, Vector2 centre, Vector2 size, float rotationDegrees,
                             Color color, bool flipX, bool flipY) {
  if (!sprite.valid()) return;
  Vector2 corners[4];
  quadCorners(centre, size, rotationDegrees, corners);
  std::vector<Vertex> vertices;
  vertices.reserve(6);
  appendQuad(vertices, corners, color, flipX, flipY);
  drawTriangles(vertices, sprite);
}

void WorldCanvas::drawTriangles(const std::vector<Vertex>& vertices, const Sprite& sprite) {
  if (!renderer_ || vertices.empty()) return;
  SDL_Texture* texture = nullptr;
  if (sprite.valid()) {
    const Texture* t = textures_ ? textures_->get(sprite) : nullptr;
    // Skipped, because a null texture would draw the picture as a solid block of colour.
    if (!t) return;
    texture = t->sdl();
  }
  TriangleBatch batch;
  batch.reserve(vertices.size());
  for (const Vertex& v : vertices) {
    // With the origin at (270, 480) and 100 pixels per unit, world (1, 2) lands at (370, 280).
    SDL_FPoint p{originX_ + v.position.x * ppu_, originY_ - v.position.y * ppu_};
    batch.add(p, TriangleBatch::toSdl(v.color), {v.uv.x, v.uv.y});
  }
  batch.draw(renderer_, texture);
}

}  // namespace platform
