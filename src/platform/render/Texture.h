#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A picture uploaded to the window's renderer (RAII over SDL_Texture). Made
// by ScreenCanvas::createTexture (text, images) or by the renderer's own
// sprite cache. It may outlive the window: the texture keeps only a weak
// link to the renderer and, once that is gone, releasing it does nothing
// (the renderer already freed it) and drawing it is skipped.
class Texture {
 public:
  Texture() = default;
  Texture(std::weak_ptr<SDL_Renderer> owner, SDL_Texture* texture, int width, int height);
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A texture whose renderer still lives.
  bool valid() const { return texture_ && !owner_.expired(); }
  explicit operator bool() const { return valid(); }
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Texture* sdl() const { return valid() ? texture_ : nullptr; }

 private:
  void release();

  std::weak_ptr<SDL_Renderer> owner_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
