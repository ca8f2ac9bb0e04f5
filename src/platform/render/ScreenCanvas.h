#pragma once

#include <memory>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class TextureCache;

// Drawing in screen pixels, for the user interface. The renderer hands one to
// every screen pass (Renderer::addScreenPass) after the world is drawn, and
// one to each sorted screen layer (Renderer::addSortedScreenPass) at its
// place among the world's drawables, each frame; draws land in call order,
// later on top.
//
// Coordinates are those of Camera screen points: pixels, origin at the
// bottom-left corner of the window, y upwards. A ScreenRect's (x, y) is its
// bottom-left corner. Colours tint (multiply) pictures and are blended by
// their alpha.
class ScreenCanvas {
 public:
  // Renderer use; a canvas lives for one pass.
  ScreenCanvas(std::shared_ptr<SDL_Renderer> renderer, TextureCache& cache, int width, int height);
  ~ScreenCanvas();
  ScreenCanvas(const ScreenCanvas&) = delete;
  ScreenCanvas& operator=(const ScreenCanvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  void fillRect(ScreenRect rect, Color color);
  // radius in pixels, clamped to half the shorter side.
  void fillRoundedRect(ScreenRect rect, float radius, Color color);
  // The sprite's picture stretched over rect, turned counter-clockwise about
  // the rect's centre.
  void drawSprite(const Sprite& sprite, ScreenRect rect, Color color = Color::white(),
                  float rotationDegrees = 0);
  // The whole texture stretched over rect (text: pass a rect of the texture's
  // own size for crisp glyphs).
  void drawTexture(const Texture& texture, ScreenRect rect, Color color = Color::white());

  // Draws outside the innermost clip are dropped until the matching popClip
  // (scroll lists, masks). Nested clips intersect.
  void pushClip(ScreenRect rect);
  void popClip();

  // Uploads a surface (a line of text from SDL_ttf, say) as a texture of this
  // window; the surface stays the caller's. An empty Texture when it fails
  // (logged as "render: ...").
  Texture createTexture(SDL_Surface& surface);
  Texture createTexture(const Image& image);

 private:
  void applyClip();

  std::shared_ptr<SDL_Renderer> renderer_;
  TextureCache* cache_;
  int width_;
  int height_;
  std::vector<ScreenRect> clips_;
};

}  // namespace platform
