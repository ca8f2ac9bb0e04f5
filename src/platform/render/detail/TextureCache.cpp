/*
 * Maps each picture's address to a texture uploaded on first request, so sprites sharing pixels
 * share one texture.
 */
#include "platform/render/detail/TextureCache.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace platform {

const Texture* TextureCache::get(const Sprite& sprite) {
  if (!sprite.valid()) return nullptr;
  const Image* key = sprite.image().get();
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // A failed upload is stored too, as an empty texture, so later requests return nullptr without
    // trying again.
    it = entries_.emplace(key, Entry{sprite.image(), upload(renderer_, *sprite.image())}).first;
  }
  // The address stays good as the map grows, because unordered_map does not move its elements when
  // rehashing.
  return it->second.texture.valid() ? &it->second.texture : nullptr;
}

Texture TextureCache::upload(const std::weak_ptr<SDL_Renderer>& renderer, const Image& image) {
  // The lock keeps the renderer alive for the whole upload.
  auto r = renderer.lock();
  if (!r || image.empty()) return {};
  SDL_Texture* t = SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                     image.height);
  if (!t) {
    Log::error(std::string("render: cannot create texture: ") + SDL_GetError());
    return {};
  }
  SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return Texture(renderer, t, image.width, image.height);
}

}  // namespace platform
