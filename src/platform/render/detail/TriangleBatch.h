#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/Color.h"

namespace platform {

// Triangles in SDL pixel coordinates (origin top-left, y down) waiting for
// one SDL_RenderGeometry call. Shared by the world and screen canvases.
class TriangleBatch {
 public:
  static SDL_Color toSdl(Color c) {
    return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
  }

  void clear() { vertices_.clear(); }
  bool empty() const { return vertices_.empty(); }
  void reserve(std::size_t n) { vertices_.reserve(n); }

  void add(SDL_FPoint p, SDL_Color c, SDL_FPoint uv) { vertices_.push_back({p, c, uv}); }

  // corners: the picture's bottom-left, bottom-right, top-right, top-left on
  // screen. Texture rows run top to bottom, so v = 1 is the picture's bottom.
  void addQuad(const SDL_FPoint corners[4], SDL_Color c, bool flipX = false, bool flipY = false) {
    float u0 = flipX ? 1.0f : 0.0f;
    float u1 = 1.0f - u0;
    float vBottom = flipY ? 0.0f : 1.0f;
    float vTop = 1.0f - vBottom;
    SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) add(corners[i], c, uv[i]);
  }

  void draw(SDL_Renderer* renderer, SDL_Texture* texture) const {
    if (!renderer || vertices_.empty()) return;
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  }

 private:
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace platform
