#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

struct WindowDef {
  std::string title = "beatclimb";
  int width = 540;  // pixels; portrait like the phone the game was made for
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;
  // A hidden window on the offscreen video driver (unless SDL_VIDEODRIVER
  // names another, such as dummy) with a software renderer: for tests, CI and
  // `--headless` runs.
  bool headless = false;
};

// The outcome of writing a file: ok, or what failed and why ("render: ...").
struct SaveResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// The game's window and its SDL renderer. Every frame is drawn into an
// off-screen target of the window's size and then copied to the window, so
// the last frame can be read back (screenshots) with or without a display.
//
// A window that cannot be opened (no video driver) is not an error for the
// caller: isOpen() is false, the reason is logged once as "render: ..." and
// every drawing call does nothing.
class Window {
 public:
  explicit Window(WindowDef def = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The largest size of width x height's shape that fits within the bounds
  // (a desktop's usable area): a portrait window taller than a laptop's
  // screen would lose its top and bottom. The size itself when it fits or
  // when the bounds are unknown (zero or less); never below 1 x 1.
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };
  static Size fitWithin(Size wanted, Size bounds);

  bool isOpen() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  bool headless() const { return headless_; }
  // The SDL video driver the window opened on ("x11", "offscreen", ...); empty
  // when video did not start.
  std::string videoDriver() const;

  // The drawing area in pixels (what Camera screen points span).
  int width() const { return width_; }
  int height() const { return height_; }
  void setSize(int width, int height);
  void setFullscreen(bool fullscreen);
  bool isFullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  // Re-reads the size after the window was resized by the user or system;
  // true when it changed.
  bool refreshSize();

  // SDL window id, so that the input layer can route window events.
  std::uint32_t windowId() const;
  SDL_Window* sdlWindow() const { return window_.get(); }
  SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
  // Shared ownership of the renderer for textures and canvases: they check it
  // is still alive before touching it.
  const std::shared_ptr<SDL_Renderer>& rendererLink() const { return renderer_; }

  // Frame use (Renderer): begin targets the off-screen frame, resized to the
  // window first; end copies it to the window and presents.
  void beginFrame();
  void endFrame();
  bool hasFrame() const { return framesShown_ > 0; }

  // The last finished frame, top row first; nullopt before the first frame.
  std::optional<Image> captureFrame() const;
  // The last finished frame as a PNG file.
  SaveResult screenshot(const std::string& path) const;

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* w) const;
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };

  void fail(std::string reason);
  bool ensureTarget();

  bool videoInitialised_ = false;
  bool headless_ = false;
  bool fullscreen_ = false;
  // The size to come back to from full screen: SDL keeps the full screen's
  // size when no window manager restores the old one (a bare X server, the
  // offscreen driver).
  Size windowed_;
  int width_ = 0;
  int height_ = 0;
  std::string error_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::shared_ptr<SDL_Renderer> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> target_;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  std::uint64_t framesShown_ = 0;
};

}  // namespace platform
