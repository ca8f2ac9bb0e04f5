/*
 * Turns shapes given with y upwards into SDL calls, where y runs downwards, by subtracting from
 * the canvas height. Rounded rectangles and sprites become triangles in a TriangleBatch, while
 * plain rectangles and textures go straight to SDL. Clips form a stack whose top is already cut to
 * those beneath it, and each push or pop hands the new top to SDL. Without a renderer the draw
 * calls do nothing.
 */
#include "platform/render/ScreenCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/detail/TextureCache.h"
#include "platform/render/detail/TriangleBatch.h"

namespace platform {

namespace {
// Segments per rounded corner: smooth at button sizes, cheap on the software renderer.
constexpr int kCornerSegments = 8;
}  // namespace

ScreenCanvas::ScreenCanvas(std::shared_ptr<SDL_Renderer> renderer, TextureCache& cache, int width, int height)
    : renderer_(std::move(renderer)), cache_(&cache), width_(width), height_(height) {}

// The clip rect is state of the shared SDL renderer, not of this canvas, so one left by an
// unmatched pushClip would cut whatever is drawn next.
ScreenCanvas::~ScreenCanvas() {
  if (renderer_ && !clips_.empty()) SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void ScreenCanvas::fillRect(ScreenRect rect, Color color) {
  // SDL rounds a rectangle with no area up to a one-pixel line.
  if (!renderer_ || !(rect.width > 0) || !(rect.height > 0)) return;
  SDL_Color c = TriangleBatch::toSdl(color);
  SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
  // SDL wants the top edge: at height 600, a rect with y 10 and height 40 starts at 550.
  SDL_FRect r{rect.x, height_ - (rect.y + rect.height), rect.width, rect.height};
  SDL_RenderFillRectF(renderer_.get(), &r);
}

void ScreenCanvas::fillRoundedRect(ScreenRect rect, float radius, Color color) {
  if (!renderer_) return;
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  // A rect with no width or height also ends up here with radius 0, and fillRect drops it.
  if (radius < 0.5f) {
    fillRect(rect, color);
    return;
  }
  // A fan from the centre over the outline, corner arcs counter-clockwise
  // starting at the bottom-right corner (screen y up).
  float cx = rect.x + rect.width * 0.5f;
  float cy = rect.y + rect.height * 0.5f;
  const float arcCentres[4][2] = {{rect.x + rect.width - radius, rect.y + radius},
                                  {rect.x + rect.width - radius, rect.y + rect.height - radius},
                                  {rect.x + radius, rect.y + rect.height - radius},
                                  {rect.x + radius, rect.y + radius}};
  std::vector<SDL_FPoint> outline;
  for (int corner = 0; corner < 4; ++corner) {
    // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90, and so on. Each arc adds 9
    // points, 36 in all; the straight sides come from joining the end of one arc to the start of
    // the next.
    float start = (corner * 90.0f - 90.0f) * std::numbers::pi_v<float> / 180.0f;
    for (int s = 0; s <= kCornerSegments; ++s) {
      float a = start + (std::numbers::pi_v<float> * 0.5f) * s / kCornerSegments;
      float px = arcCentres[corner][0] + radius * std::cos(a);
      float py = arcCentres[corner][1] + radius * std::sin(a);
      outline.push_back({px, height_ - py});
    }
  }
  SDL_Color c = TriangleBatch::toSdl(color);
  SDL_FPoint centre{cx, height_ - cy};
  TriangleBatch batch;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    batch.add(centre, c, {0, 0});
    batch.add(outline[i], c, {0, 0});
    // The modulo closes the fan: the last triangle joins point 35 back to point 0.
    batch.add(outline[(i + 1) % outline.size()], c, {0, 0});
  }
  batch.draw(renderer_.get(), nullptr);
}

void ScreenCanvas::drawSprite(const Sprite& sprite, ScreenRect rect, Color color, float rotationDegrees) {
  if (!renderer_) return;
  const Texture* texture = cache_->get(sprite);
  if (!texture) return;
  float cx = rect.x + rect.width * 0.5f;
  float cy = rect.y + rect.height * 0.5f;
  float a = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  float cosA = std::cos(a);
  float sinA = std::sin(a);
  const float local[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  SDL_FPoint corners[4];
  for (int i = 0; i < 4; ++i) {
    // Scaled before turning, so the rect keeps its proportions, and turned before the y flip, so
    // positive angles run counter-clockwise on screen. At 90 degrees the offset (10, 0) becomes
    // (0, 10), straight above the centre.
    float lx = local[i][0] * rect.width;
    float ly = local[i][1] * rect.height;
    corners[i] = {cx + lx * cosA - ly * sinA, height_ - (cy + lx * sinA + ly * cosA)};
  }
  TriangleBatch batch;
  batch.addQuad(corners, TriangleBatch::toSdl(color));
  batch.draw(renderer_.get(), texture->sdl());
}

void ScreenCanvas::drawTexture(const Texture& texture, ScreenRect rect, Color color) {
  if (!renderer_ || !texture.valid()) return;
  SDL_Color c = TriangleBatch::toSdl(color);
  // Both mods stay on the texture after the call, so they are set every time, white included;
  // otherwise the previous tint would carry over.
  SDL_SetTextureColorMod(texture.sdl(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture.sdl(), c.a);
  SDL_FRect r{rect.x, height_ - (rect.y + rect.height), rect.width, rect.height};
  SDL_RenderCopyF(renderer_.get(), texture.sdl(), nullptr, &r);
}

void ScreenCanvas::pushClip(ScreenRect rect) {
  if (!clips_.empty()) {
    const ScreenRect& outer = clips_.back();
    // Outer x 0 to 100 and inner x 80 to 150 leave 80 to 100. Rects that do not meet get size 0
    // rather than a negative one, which applyClip turns into a clip that drops everything.
    float x0 = std::max(rect.x, outer.x);
    float y0 = std::max(rect.y, outer.y);
    float x1 = std::min(rect.x + rect.width, outer.x + outer.width);
    float y1 = std::min(rect.y + rect.height, outer.y + outer.height);
    rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(rect);
  applyClip();
}

void ScreenCanvas::popClip() {
  if (clips_.empty()) return;
  // The entry below was intersected when it was pushed, so it can be applied as it stands.
  clips_.pop_back();
  applyClip();
}

void ScreenCanvas::applyClip() {
  if (!renderer_) return;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    return;
  }
  const ScreenRect& c = clips_.back();
  // Edges round outwards so that partly covered pixels are kept: x 10.4 with width 5 clips from 10
  // to 16.
  int x0 = static_cast<int>(std::floor(c.x));
  int x1 = static_cast<int>(std::ceil(c.x + c.width));
  int top = static_cast<int>(std::floor(height_ - (c.y + c.height)));
  int bottom = static_cast<int>(std::ceil(height_ - c.y));
  // SDL treats an empty clip rect as "no clipping"; an empty clip must drop
  // everything, so it becomes a rect outside the frame.
  SDL_Rect r = (x1 > x0 && bottom > top) ? SDL_Rect{x0, top, x1 - x0, bottom - top} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_.get(), &r);
}

Texture ScreenCanvas::createTexture(SDL_Surface& surface) {
  if (!renderer_) return {};
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_.get(), &surface);
  if (!t) {
    Log::error(std::string("render: cannot create texture from surface: ") + SDL_GetError());
    return {};
  }
  // SDL picks the blend mode from the surface, so it is set here to have alpha blended whatever
  // the surface's format.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return Texture(renderer_, t, surface.w, surface.h);
}

Texture ScreenCanvas::createTexture(const Image& image) { return TextureCache::upload(renderer_, image); }

}  // namespace platform
