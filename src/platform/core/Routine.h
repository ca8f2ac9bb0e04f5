#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// A frame-stepped routine: a C++20 coroutine that a RoutineScheduler resumes
// once per frame while its wait is satisfied.
//
//   Routine Fader::fadeOut() {
//     for (int i = 0; i < 30; ++i) { setAlpha(i / 30.0f); co_await nextFrame(); }
//     co_await waitSeconds(0.5f);
//     done.invoke();
//   }
//
// A Routine object only carries the coroutine until it is started; from then
// on the scheduler owns the frame and destroys it when the routine ends, is
// stopped, or its owner goes away (locals are destroyed, no code after the
// current suspension runs).
class Routine {
 public:
  struct Wait {
    enum class Kind { NextFrame, Seconds, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> until;
  };

  struct promise_type {
    Wait wait;
    bool waitIsNew = false;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return bool(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await nextFrame(): resume in the next frame's routine step.
// co_await waitSeconds(s): resume in the first frame step at least s seconds of
//   the scheduler's clock later (never in the same frame).
// co_await waitUntil(f): resume in the first later frame step in which f() is true.
struct RoutineAwaiter {
  Routine::Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = std::move(wait);
    h.promise().waitIsNew = true;
  }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter nextFrame() { return RoutineAwaiter{Routine::Wait{Routine::Wait::Kind::NextFrame, 0, {}}}; }
inline RoutineAwaiter waitSeconds(float seconds) {
  return RoutineAwaiter{Routine::Wait{Routine::Wait::Kind::Seconds, seconds, {}}};
}
inline RoutineAwaiter waitUntil(std::function<bool()> condition) {
  return RoutineAwaiter{Routine::Wait{Routine::Wait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace platform
