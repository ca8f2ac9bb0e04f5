#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Vector2.h"

struct SDL_Surface;

namespace platform {

// The UI's typeface (DejaVu Sans from fonts-dejavu-core), opened once per
// pixel size on first use and kept (the game uses a handful of sizes). Text
// comes out white on transparent so that drawing can tint it to any colour
// without rasterising again.
//
// A font that cannot be opened is logged once ("ui: ...") and every call
// then returns nothing: texts simply do not show.
class FontLibrary {
 public:
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

  // The process-wide library of the default font.
  static FontLibrary& shared();

  explicit FontLibrary(std::string path = kDefaultFontPath);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // White text at pixelSize; wrapWidth > 0 breaks lines at that many pixels
  // (explicit newlines always break). nullptr for an empty text or a failure.
  Surface render(std::string_view text, int pixelSize, int wrapWidth = 0);
  // Pixel size of one line of text; (0, 0) when the font is missing.
  Vector2 measure(std::string_view text, int pixelSize);
  bool available();

 private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace platform
