#include "platform/host/GameHost.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioClipRequest.h"
#include "platform/host/DisplayCheck.h"
#include "platform/host/SoundSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/RealClock.h"
#include "platform/runtime/SimulatedClock.h"
#include "platform/sound/AudioOutput.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Without vsync a window would spin as fast as the CPU allows; this is the
// pace a real run keeps at most (seconds per frame).
constexpr double kRealFrameSeconds = 1.0 / 60.0;

EngineDef engineDef(const GameHostDef& def) {
  EngineDef e;
  if (def.headless) e.clock = std::make_unique<SimulatedClock>(def.frameSeconds);
  else e.clock = std::make_unique<RealClock>();
  return e;
}

}  // namespace

GameHost::GameHost(GameHostDef def) : def_(std::move(def)) {
  const bool driverChosen = DisplayCheck::driverChosen();
  noDisplay_ = !def_.headless && !DisplayCheck::displayNamed();
  // Without a display the host is still whole (callers register scenes on
  // it), on the headless drivers, but run() refuses to start.
  if (def_.headless || noDisplay_) {
    // Only when the caller has not chosen drivers itself.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    def_.window.headless = true;
  }
  engine_ = std::make_unique<Engine>(engineDef(def_));
  input_ = &engine_->addSubsystem<InputSystem>(*engine_);
  renderer_ = &engine_->addSubsystem<Renderer>(def_.window);
  // A display was named but no window opens there (a driver SDL lacks: the
  // reason is in the debug log as "render: ..."), or SDL fell back to a driver
  // nobody sees (no server behind DISPLAY).
  const Window& window = renderer_->window();
  if (!def_.headless && (!window.isOpen() || (!driverChosen && !DisplayCheck::showsWindows(window.videoDriver())))) {
    noDisplay_ = true;
  }
  ui_ = &engine_->addSubsystem<UiSystem>(*input_, renderer_);
  physics_ = &engine_->addSubsystem<PhysicsWorld2D>();
  // Nobody would see the game, so nobody should hear it.
  sound_ = &engine_->addSubsystem<SoundSystem>(AudioOutput::create(def_.headless || noDisplay_));
}

GameHost::~GameHost() {
  // Behaviours may still hold audio sources attached to the output: the
  // engine takes the objects down before its subsystems.
  engine_.reset();
}

AudioOutput& GameHost::audio() { return sound_->output(); }

void GameHost::step() {
  // On the simulated clock a frame must not depend on how fast a worker
  // decodes a song, or the same run could take other frames.
  if (def_.headless) AudioClipRequest::waitForDecodes();
  if (input_->state().keyDown(Key::F11)) renderer_->window().toggleFullscreen();
  engine_->step();
  constexpr double kNanosPerMilli = 1e6;
  const FrameTiming& t = engine_->lastFrameTiming();
  frameStats_.add(static_cast<double>(t.workNanos) / kNanosPerMilli, static_cast<double>(t.renderNanos) / kNanosPerMilli);
}

int GameHost::run() {
  failure_.clear();
  if (noDisplay_) {
    failure_ = DisplayCheck::kNoDisplay;
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  for (int frame = 0; !engine_->quitRequested() && (def_.maxFrames <= 0 || frame < def_.maxFrames); ++frame) {
    step();
    if (!def_.headless) {
      next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kRealFrameSeconds));
      const auto now = Clock::now();
      if (next > now) std::this_thread::sleep_for(next - now);
      else next = now;  // fell behind: don't try to catch up with a burst of frames
    }
  }
  if (def_.screenshotPath.empty()) return 0;
  const SaveResult saved = renderer_->window().screenshot(def_.screenshotPath);
  if (!saved.ok) {
    failure_ = saved.error;
    return 1;
  }
  return 0;
}

}  // namespace platform
