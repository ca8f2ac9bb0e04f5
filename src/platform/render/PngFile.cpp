/*
 * Decodes an image file with SDL_image, converts it to R, G, B, A bytes and copies it into an
 * Image, freeing both surfaces on every way out.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace platform {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::optional<Image> loadPng(const std::string& path, std::string* error) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  // A failed load skips the conversion, so one check covers both failures.
  SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  if (!rgba) {
    if (error) *error = "render: " + path + ": " + IMG_GetError();
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  const auto* base = static_cast<const std::uint8_t*>(rgba->pixels);
  // Copied row by row because a surface's pitch can exceed width * 4.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * image.width * 4], base + y * rgba->pitch,
                static_cast<std::size_t>(image.width) * 4);
  }
  return image;
}

}  // namespace platform
