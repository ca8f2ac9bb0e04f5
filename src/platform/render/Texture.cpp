#include "platform/render/Texture.h"

#include <SDL.h>

#include <utility>

namespace platform {

Texture::Texture(std::weak_ptr<SDL_Renderer> owner, SDL_Texture* texture, int width, int height)
    : owner_(std::move(owner)), texture_(texture), width_(width), height_(height) {}

Texture::~Texture() { release(); }

Texture::Texture(Texture&& other) noexcept
    : owner_(std::move(other.owner_)),
      texture_(std::exchange(other.texture_, nullptr)),
      width_(other.width_),
      height_(other.height_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = std::move(other.owner_);
    texture_ = std::exchange(other.texture_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

void Texture::release() {
  // SDL_DestroyRenderer frees its textures; destroying one again afterwards
  // would touch freed memory, so a texture of a dead renderer is just dropped.
  if (texture_ && !owner_.expired()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

}  // namespace platform
