// Timed routines: C++20 coroutines owned by a component, resumed by the engine each frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;
class RoutineScheduler;
struct RoutineState;

// What a suspended routine waits for.
enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, Condition };

// A coroutine that runs across frames. Return it from a member function and hand it to
// Component::StartRoutine, or co_await it from another routine to run it as a step.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it to its end as a nested step of the awaiting routine.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume();

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

// Identifies a started routine; used to stop it.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// co_await WaitSeconds(s): resumes once s seconds of scaled game time have passed.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitRealSeconds(s): resumes once s real seconds have passed, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(cond): resumes in the first later frame in which cond() is true.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Book-keeping of one started routine.
struct RoutineState {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle top;
  Routine::Handle current;  // innermost coroutine to resume
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::int64_t waitFrame = 0;
  std::function<bool()> condition;
  bool running = false;
  bool stopped = false;
  bool done = false;
  RoutineScheduler* scheduler = nullptr;
};

// Runs the engine's routines: starts them, resumes them when their wait is over, stops them
// with their owner.
class RoutineScheduler {
 public:
  RoutineScheduler(const struct Time& time, class Log& log) : time_(time), log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait, then keeps it until it ends or is stopped.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  // Resumes every routine whose wait is over (one frame step).
  void Resume();
  std::size_t Count() const;
  std::size_t CountFor(const Component* owner) const;
  bool IsRunning(RoutineHandle handle) const;

 private:
  friend struct WaitSeconds;
  friend struct WaitRealSeconds;
  friend struct NextFrame;
  friend struct WaitUntil;
  void Run(RoutineState& s);
  void Sweep();
  const struct Time& time_;
  class Log& log_;
  std::vector<std::unique_ptr<RoutineState>> states_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace platform
