#pragma once

#include <memory>
#include <unordered_map>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;

namespace platform {

class Sprite;

// Textures of the sprites drawn so far, one per picture, made on first use
// and kept while the renderer lives (the game draws a few dozen pictures, so
// nothing is ever evicted). Keeps each picture alive so that a cached texture
// never outlives the pixels it was made from and gets mistaken for another's.
class TextureCache {
 public:
  explicit TextureCache(std::weak_ptr<SDL_Renderer> renderer) : renderer_(std::move(renderer)) {}

  // nullptr for a sprite without a picture or when upload fails.
  const Texture* get(const Sprite& sprite);
  std::size_t size() const { return entries_.size(); }

  // An RGBA texture of the image; empty on failure (logged).
  static Texture upload(const std::weak_ptr<SDL_Renderer>& renderer, const Image& image);

 private:
  struct Entry {
    std::shared_ptr<const Image> image;
    Texture texture;
  };
  std::weak_ptr<SDL_Renderer> renderer_;
  std::unordered_map<const Image*, Entry> entries_;
};

}  // namespace platform
