#include "platform/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>

#include "platform/core/Log.h"

namespace platform {

namespace {
struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
}  // namespace

struct FontLibrary::Fonts {
  std::string path;
  bool ttfReady = false;
  bool failureLogged = false;
  std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> bySize;

  TTF_Font* get(int pixelSize) {
    if (!ttfReady || pixelSize <= 0) return nullptr;
    auto it = bySize.find(pixelSize);
    if (it != bySize.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
      if (!failureLogged) Log::error("ui: " + path + ": cannot open font: " + TTF_GetError());
      failureLogged = true;
      return nullptr;
    }
    bySize.emplace(pixelSize, std::unique_ptr<TTF_Font, FontDeleter>(font));
    return font;
  }
};

void FontLibrary::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

FontLibrary& FontLibrary::shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary(std::string path) : fonts_(std::make_unique<Fonts>()) {
  fonts_->path = std::move(path);
  // TTF_Init and TTF_Quit count their calls, so every library may pair its own.
  fonts_->ttfReady = TTF_Init() == 0;
  if (!fonts_->ttfReady) {
    Log::error(std::string("ui: SDL_ttf: cannot start: ") + TTF_GetError());
    fonts_->failureLogged = true;
  }
}

FontLibrary::~FontLibrary() {
  const bool ready = fonts_->ttfReady;
  fonts_->bySize.clear();  // fonts close before the library they came from
  if (ready) TTF_Quit();
}

bool FontLibrary::available() { return fonts_->get(16) != nullptr; }

FontLibrary::Surface FontLibrary::render(std::string_view text, int pixelSize, int wrapWidth) {
  if (text.empty()) return nullptr;
  TTF_Font* font = fonts_->get(pixelSize);
  if (!font) return nullptr;
  const std::string line(text);
  const SDL_Color white{255, 255, 255, 255};
  // Wrapped rendering also honours newlines; with no width given it wraps
  // only at them.
  const bool multiline = wrapWidth > 0 || line.find('\n') != std::string::npos;
  SDL_Surface* surface = multiline
      ? TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)))
      : TTF_RenderUTF8_Blended(font, line.c_str(), white);
  if (!surface) Log::error("ui: cannot render text \"" + line + "\": " + TTF_GetError());
  return Surface(surface);
}

Vector2 FontLibrary::measure(std::string_view text, int pixelSize) {
  TTF_Font* font = fonts_->get(pixelSize);
  if (!font) return {};
  int w = 0, h = 0;
  TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace platform
