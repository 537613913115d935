#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

// What a suspended routine waits for before the engine resumes it.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
};

// A routine that waits and resumes, written as a C++20 coroutine:
//
//   platform::Routine CountDown() {
//     while (...) { ...; co_await platform::WaitForSeconds{0.8}; }
//   }
//   engine().startRoutine(*this, CountDown());
//
// The engine runs the first step at once, inside startRoutine, and resumes it from the frame
// loop. A routine stops when its owner's object is destroyed or when it is stopped.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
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

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs the routine until its next wait (or its end).
  void resume() {
    if (!done()) handle_.resume();
  }
  const RoutineWait& wait() const { return handle_.promise().wait; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (which stands still in the background and follows the
// time scale). Zero seconds still resumes on a later frame.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {{RoutineWait::Kind::GameSeconds, seconds}};
}
// Waits this many seconds of real time.
inline detail::WaitAwaiter WaitForRealSeconds(double seconds) {
  return {{RoutineWait::Kind::RealSeconds, seconds}};
}
// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() {
  return {{RoutineWait::Kind::NextFrame, 0}};
}

// Names a running routine so it can be stopped. 0 is no routine.
using RoutineId = unsigned long long;

}  // namespace platform
