/*
 * Opens an SDL window and renderer and routes frames through an off-screen texture of the same
 * size. beginFrame binds that texture, drawing lands in it, and endFrame copies it to the window
 * and presents, so the two belong in that order. captureFrame reads the same texture back and
 * screenshot encodes the result as PNG. When opening fails, window_ and renderer_ both end up
 * null, and the size and frame calls test them before touching SDL.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

void Window::WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void Window::TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

Window::Window(WindowDef def) : headless_(def.headless), fullscreen_(def.fullscreen) {
  // A headless run picks the offscreen driver unless the environment already
  // chose one (tests may ask for dummy); the hint only counts before init.
  if (headless_ && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Without this SDL backs a software renderer's window with a GL texture
  // when it can, which on the offscreen driver loads EGL for nothing.
  if (headless_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail(std::string("cannot start video: ") + SDL_GetError());
    return;
  }
  // Set only after a successful start, so the destructor quits the subsystem exactly when this
  // object started it.
  videoInitialised_ = true;

  Size size{std::max(def.width, 1), std::max(def.height, 1)};
  // A headless window keeps its size: screenshots and tests rely on it.
  if (!headless_ && !fullscreen_) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = fitWithin(size, {usable.w, usable.h});
  }

  // Recorded even when starting in full screen, so that leaving it later has a size to return to.
  windowed_ = size;

  Uint32 flags = headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.width, size.height, flags));
  if (!window_) {
    fail(std::string("cannot open window: ") + SDL_GetError());
    return;
  }

  // Off-screen frames need render targets; the software renderer always has
  // them, so it is both the headless choice and the fallback.
  SDL_Renderer* r = nullptr;
  if (!headless_) r = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r) r = SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    fail(std::string("cannot create renderer: ") + SDL_GetError());
    // Dropping the window as well matters because setSize and setFullscreen test window_, not the
    // renderer.
    window_.reset();
    return;
  }
  // Texture objects hold weak links to this pointer; the links expire when the last owner lets go,
  // which tells them not to destroy their SDL textures again.
  renderer_ = std::shared_ptr<SDL_Renderer>(r, [](SDL_Renderer* p) { SDL_DestroyRenderer(p); });
  // Geometry without a texture blends by this renderer setting rather than a texture's own mode;
  // trail ribbons need it to fade out.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  refreshSize();
}

Window::Size Window::fitWithin(Size wanted, Size bounds) {
  wanted = {std::max(wanted.width, 1), std::max(wanted.height, 1)};
  if (bounds.width <= 0 || bounds.height <= 0) return wanted;
  if (wanted.width <= bounds.width && wanted.height <= bounds.height) return wanted;
  // The tighter axis sets the scale for both, which keeps the shape: 540 x 960 within 1280 x 720
  // gives min(2.37, 0.75) = 0.75, so 405 x 720.
  const double scale = std::min(static_cast<double>(bounds.width) / wanted.width,
                                static_cast<double>(bounds.height) / wanted.height);
  return {std::max(static_cast<int>(wanted.width * scale), 1), std::max(static_cast<int>(wanted.height * scale), 1)};
}

std::string Window::videoDriver() const {
  const char* driver = videoInitialised_ ? SDL_GetCurrentVideoDriver() : nullptr;
  return driver ? driver : "";
}

Window::~Window() {
  // Order matters: the frame texture belongs to the renderer, the renderer to the window.
  target_.reset();
  renderer_.reset();
  window_.reset();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::fail(std::string reason) {
  error_ = "render: " + reason;
  Log::error(error_);
}

bool Window::refreshSize() {
  if (!renderer_) return false;
  int w = 0;
  int h = 0;
  // The renderer's output is asked first because it counts pixels, while the window size may be in
  // larger units on high-density displays; the latter is only the fallback.
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0)
    SDL_GetWindowSize(window_.get(), &w, &h);
  bool changed = w != width_ || h != height_;
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  return changed;
}

void Window::setSize(int width, int height) {
  if (!window_) return;
  SDL_SetWindowSize(window_.get(), std::max(width, 1), std::max(height, 1));
  refreshSize();
}

void Window::setFullscreen(bool fullscreen) {
  // Returning when nothing changes also protects windowed_: a second request for full screen would
  // otherwise store the full-screen size as the one to restore.
  if (!window_ || fullscreen == fullscreen_) return;
  if (fullscreen) SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
  if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning(std::string("render: cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  // Updated only after SDL has accepted the switch, so a refusal leaves the flag matching the
  // window.
  fullscreen_ = fullscreen;
  if (!fullscreen) SDL_SetWindowSize(window_.get(), std::max(windowed_.width, 1), std::max(windowed_.height, 1));
  refreshSize();
}

std::uint32_t Window::windowId() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

bool Window::ensureTarget() {
  if (target_ && targetWidth_ == width_ && targetHeight_ == height_) return true;
  // Unbinds the old target before it is replaced, since reset() destroys the texture that may
  // still be bound.
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  target_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_));
  if (!target_) {
    Log::error(std::string("render: cannot create frame target: ") + SDL_GetError());
    // With no target, endFrame and captureFrame do nothing, and the next beginFrame tries to
    // create one again.
    targetWidth_ = targetHeight_ = 0;
    return false;
  }
  targetWidth_ = width_;
  targetHeight_ = height_;
  return true;
}

void Window::beginFrame() {
  if (!renderer_) return;
  // The size must be read before ensureTarget, which compares it with the texture's size to decide
  // on a new one.
  refreshSize();
  if (ensureTarget()) SDL_SetRenderTarget(renderer_.get(), target_.get());
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void Window::endFrame() {
  if (!renderer_ || !target_) return;
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_RenderCopy(renderer_.get(), target_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
  ++framesShown_;
}

std::optional<Image> Window::captureFrame() const {
  if (!renderer_ || !target_ || framesShown_ == 0) return std::nullopt;
  // Uses the texture's size, not width_ and height_, which may already have changed through a
  // resize since the frame was drawn.
  Image image(targetWidth_, targetHeight_);
  // The bound target is put back after reading, even on failure, so a capture between beginFrame
  // and endFrame does not redirect later drawing.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
  SDL_SetRenderTarget(renderer_.get(), target_.get());
  int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
  SDL_SetRenderTarget(renderer_.get(), previous);
  if (rc != 0) {
    Log::error(std::string("render: cannot read frame: ") + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

SaveResult Window::screenshot(const std::string& path) const {
  std::optional<Image> frame = captureFrame();
  if (!frame) return {false, "render: " + path + ": no frame has been drawn"};
  // The surface borrows the pixels of frame without copying them, so frame has to outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame->rgba.data(), frame->width, frame->height, 32,
                                                            frame->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {false, "render: " + path + ": " + SDL_GetError()};
  // The file is opened here rather than by SDL, whose "Couldn't open FILE"
  // leaves out why.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    // Copied at once, because freeing the surface or building the message could overwrite errno.
    const int error = errno;
    SDL_FreeSurface(surface);
    std::string reason = std::generic_category().message(error);
    // Lowers the first letter to fit mid-sentence, as in "cannot write: permission denied"; the
    // unsigned char cast is needed because tolower is undefined for negative values.
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return {false, "render: " + path + ": cannot write: " + reason};
  }
  SDL_RWops* out = SDL_RWFromFP(file, SDL_TRUE);  // closes the file with itself
  if (!out) {
    std::fclose(file);
    SDL_FreeSurface(surface);
    return {false, "render: " + path + ": " + SDL_GetError()};
  }
  // The final 1 makes the call close the stream, and with it the file, on success or failure; only
  // the surface remains to be freed.
  const int rc = IMG_SavePNG_RW(surface, out, 1);
  SDL_FreeSurface(surface);
  if (rc != 0) {
    SaveResult failed{false, "render: " + path + ": " + IMG_GetError()};
    Log::error(failed.error);
    return failed;
  }
  return {true, {}};
}

}  // namespace platform
