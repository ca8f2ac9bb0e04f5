/*
 * Opens one typeface through SDL_ttf and renders or measures text with it, keeping an open font
 * for each pixel size asked for. Both paths go through Fonts::get, which settles on the first file
 * that opens and uses it for every later size. Failures are kept as text and the first is logged,
 * while callers get a null font and draw nothing. Each library holds its own TTF_Init, which its
 * destructor gives back after closing the fonts.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

namespace {
struct FontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

std::unique_ptr<FontLibrary>& sharedLibrary() {
  static std::unique_ptr<FontLibrary> library;
  return library;
}
}  // namespace

struct FontLibrary::Fonts {
  // Both markers are negative, so chosen >= 0 means that a file has been picked.
  static constexpr int kNotChosen = -1;
  static constexpr int kNoneOpens = -2;

  std::vector<std::string> paths;
  int chosen = kNotChosen;  // index into paths once a file has opened
  std::string failure;
  bool ttfReady = false;
  bool failureLogged = false;
  std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> bySize;

  TTF_Font* open(const std::string& path, int pixelSize) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    // The map owns the font from here on; callers get a plain pointer that is valid as long as the
    // library.
    if (font) bySize.emplace(pixelSize, std::unique_ptr<TTF_Font, FontDeleter>(font));
    return font;
  }

  // Keeps the latest message but logs only the first, since text is asked for again and again and
  // would flood the log.
  void fail(std::string line) {
    failure = std::move(line);
    if (!failureLogged) Log::error(failure);
    failureLogged = true;
  }

  TTF_Font* get(int pixelSize) {
    // Once no file has opened, the search is not repeated for this library.
    if (!ttfReady || pixelSize <= 0 || chosen == kNoneOpens) return nullptr;
    auto it = bySize.find(pixelSize);
    if (it != bySize.end()) return it->second.get();
    // The typeface is settled, so a size that fails to open does not fall back to another file,
    // which would mix typefaces. The failure is not remembered, and the next request tries again.
    if (chosen >= 0) {
      TTF_Font* font = open(paths[static_cast<std::size_t>(chosen)], pixelSize);
      if (!font) fail("ui: " + paths[static_cast<std::size_t>(chosen)] + ": cannot open font: " + TTF_GetError());
      return font;
    }
    // The first file that opens is the typeface of every size.
    std::string tried;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (TTF_Font* font = open(paths[i], pixelSize)) {
        chosen = static_cast<int>(i);
        return font;
      }
      tried += (tried.empty() ? "" : ", ") + paths[i];
    }
    // Reached with an empty list of paths too.
    chosen = kNoneOpens;
    fail("ui: no font: cannot open " + tried + " (" + TTF_GetError() + "): no text will show");
    return nullptr;
  }
};

void FontLibrary::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

FontLibrary& FontLibrary::shared() {
  std::unique_ptr<FontLibrary>& library = sharedLibrary();
  if (!library) library = std::make_unique<FontLibrary>();
  return *library;
}

void FontLibrary::useFonts(std::vector<std::string> paths) {
  // The new library is complete before the old one is destroyed, so SDL_ttf stays started across
  // the swap. References taken from shared() earlier end with the old library.
  sharedLibrary() = std::make_unique<FontLibrary>(std::move(paths));
}

FontLibrary::FontLibrary(std::string path) : FontLibrary(std::vector<std::string>{std::move(path)}) {}

FontLibrary::FontLibrary(std::vector<std::string> paths) : fonts_(std::make_unique<Fonts>()) {
  fonts_->paths = std::move(paths);
  // TTF_Init and TTF_Quit count their calls, so every library may pair its own.
  fonts_->ttfReady = TTF_Init() == 0;
  if (!fonts_->ttfReady) fonts_->fail(std::string("ui: SDL_ttf: cannot start: ") + TTF_GetError());
}

// The members are destroyed only after this body has run, so the map has to be emptied by hand
// ahead of TTF_Quit.
FontLibrary::~FontLibrary() {
  const bool ready = fonts_->ttfReady;
  fonts_->bySize.clear();  // fonts close before the library they came from
  if (ready) TTF_Quit();
}

const std::vector<std::string>& FontLibrary::paths() const { return fonts_->paths; }

std::string FontLibrary::openedPath() const {
  return fonts_->chosen >= 0 ? fonts_->paths[static_cast<std::size_t>(fonts_->chosen)] : std::string();
}

std::string FontLibrary::failure() const { return fonts_->failure; }

// Opening a real size is the test, so this call may already settle the typeface; the font stays in
// the map for later use.
bool FontLibrary::available() { return fonts_->get(16) != nullptr; }

FontLibrary::Surface FontLibrary::render(std::string_view text, int pixelSize, int wrapWidth) {
  if (text.empty()) return nullptr;
  TTF_Font* font = fonts_->get(pixelSize);
  if (!font) return nullptr;
  // SDL_ttf wants a terminated string, which a string_view does not promise.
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
