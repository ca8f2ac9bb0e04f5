#pragma once

#include <memory>
#include <string>

#include "platform/host/FrameStats.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"

namespace platform {

class AudioOutput;
class InputSystem;
class PhysicsWorld2D;
class Renderer;
class SimulatedClock;
class UiSystem;

struct GameHostDef {
  WindowDef window;
  // No display and no sound card: the offscreen video driver, the null audio
  // output and the simulated clock, one frameSeconds per frame.
  bool headless = false;
  double frameSeconds = 1.0 / 60.0;  // headless frame length, seconds
  int maxFrames = 0;                 // stop after this many frames; 0: run until quit
  std::string screenshotPath;        // write the last frame here as a PNG when the run ends
};

// The runtime with everything a game needs, in the order the frame loop
// drives them: input first, then the UI (which routes input to widgets),
// physics, the sound output, and the renderer, which draws last.
//
//   platform::GameHost host({.headless = true, .maxFrames = 120});
//   host.engine().scenes().registerScene(0, buildMenu);
//   host.engine().scenes().loadSceneNow(0);
//   return host.run();
class GameHost {
 public:
  explicit GameHost(GameHostDef def = {});
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  Engine& engine() { return *engine_; }
  InputSystem& input() { return *input_; }
  UiSystem& ui() { return *ui_; }
  PhysicsWorld2D& physics() { return *physics_; }
  AudioOutput& audio();
  Renderer& renderer() { return *renderer_; }
  const GameHostDef& def() const { return def_; }
  // Per-frame real time of every frame this host has stepped.
  const FrameStats& frameStats() const { return frameStats_; }
  FrameStats& frameStats() { return frameStats_; }

  // Runs frames until the engine is asked to quit (window closed) or
  // maxFrames have run; F11 toggles full screen. Returns 0, or 1 when the
  // screenshot could not be written or a windowed run has no display;
  // failure() then says why (for the display, what to do), for the caller to
  // show: the host prints nothing, as the process's stderr may not be the
  // user's (a program that keeps libraries' notes out of sight owns fd 2).
  int run();
  // Why the last run() returned 1; empty after a run that succeeded.
  const std::string& failure() const { return failure_; }
  // False for a windowed host with no display named in the environment, or
  // whose window would not open: run() then runs no frame.
  bool hasDisplay() const { return !noDisplay_; }
  // One frame, for callers that drive the loop themselves.
  void step();

 private:
  GameHostDef def_;
  std::unique_ptr<Engine> engine_;
  InputSystem* input_ = nullptr;
  UiSystem* ui_ = nullptr;
  PhysicsWorld2D* physics_ = nullptr;
  class SoundSystem* sound_ = nullptr;
  Renderer* renderer_ = nullptr;
  bool noDisplay_ = false;
  std::string failure_;
  FrameStats frameStats_;
};

}  // namespace platform
