#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Vector2.h"

struct SDL_Surface;

namespace platform {

// The UI's typeface, opened once per pixel size on first use and kept (the
// game uses a handful of sizes). Text comes out white on transparent so that
// drawing can tint it to any colour without rasterising again.
//
// A library has a list of font files to try, first to last: the first that
// opens is the one every size uses. The executable names the game's own
// copy first with useFonts (an installed game does not depend on the system
// having the font) and the system's DejaVu Sans last. When none
// opens, that is logged once ("ui: ...") and every call then returns
// nothing: texts simply do not show.
class FontLibrary {
 public:
  // The system's copy (Debian's fonts-dejavu-core), the last resort of the
  // game's list.
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

  // The process-wide library, which Text draws with.
  static FontLibrary& shared();
  // The fonts the shared library tries, first to last (by default only the
  // system's). Called before any text is drawn; called later, the shared
  // library starts over with the new list (texts drawn already keep their
  // pictures).
  static void useFonts(std::vector<std::string> paths);

  // One font file, or a list of them to try in order.
  explicit FontLibrary(std::string path = kDefaultFontPath);
  explicit FontLibrary(std::vector<std::string> paths);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // White text at pixelSize; wrapWidth > 0 breaks lines at that many pixels
  // (explicit newlines always break). nullptr for an empty text or a failure.
  Surface render(std::string_view text, int pixelSize, int wrapWidth = 0);
  // Pixel size of one line of text; (0, 0) when the font is missing.
  Vector2 measure(std::string_view text, int pixelSize);
  bool available();
  // The files tried, in order.
  const std::vector<std::string>& paths() const;
  // The file in use; empty before the first text and when none opens.
  std::string openedPath() const;
  // Why no text shows, in one line naming every file tried; empty while a
  // font is in use (or none was tried yet).
  std::string failure() const;

 private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace platform
