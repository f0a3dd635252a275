/*
 * Drives coroutines from frame to frame. Start takes the handle out of a Routine, ties it to a
 * RoutineState and runs it to its first wait; the wait records in that state what it needs, and
 * Resume checks this in later frames. A nested Routine shares the state of the one awaiting it and
 * hands control back through FinalAwaiter. Stopping only marks a state: Sweep destroys frames, and
 * only while depth_ is 0, so no frame is freed under running code.
 */
#include "platform/time/routine.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/log.h"
#include "platform/time/time.h"

namespace platform {

// --- Routine -----------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

// A nested Routine held in the awaiting frame is destroyed with it, so destroying the top frame
// also frees the steps inside.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Makes the child the innermost coroutine, so later frames resume it directly and not its parent.
// Returning its handle starts it at once.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  auto& child = handle_.promise();
  child.parent = awaiting;
  child.state = awaiting.promise().state;
  if (child.state) child.state->current = handle_;
  return handle_;
}

// Carries a failure of the child into the awaiting routine, which may catch it or fail in turn.
void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

// With a parent, control passes straight back to it. Without one, the noop handle returns to Run,
// and the frame stays suspended so that Run can still read its error.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    if (p.state) p.state->current = p.parent;
    return p.parent;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

// --- waits -------------------------------------------------------------------------------------

namespace {
RoutineState& StateOf(Routine::Handle h, WaitKind kind) {
  RoutineState& s = *h.promise().state;
  s.current = h;
  s.wait = kind;
  return s;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h, WaitKind::GameSeconds);
  const Time& t = s.scheduler->time_;
  // Resume skips the routine while this frame lasts, so even a wait of 0 seconds ends in a later
  // frame.
  s.waitFrame = t.frameCount;
  s.until = t.time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h, WaitKind::RealSeconds);
  const Time& t = s.scheduler->time_;
  s.waitFrame = t.frameCount;
  s.until = t.realtimeSinceStartup + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h, WaitKind::NextFrame);
  s.waitFrame = s.scheduler->time_.frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h, WaitKind::Condition);
  s.waitFrame = s.scheduler->time_.frameCount;
  s.condition = condition;
}

// --- scheduler ---------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : states_) {
    if (s->top) s->top.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->owner = owner;
  state->top = h;
  state->current = h;
  state->scheduler = this;
  // Link and store the state before Run: the waits write through it, and a Stop from inside the
  // routine must find it.
  h.promise().state = state.get();
  RoutineState& s = *state;
  states_.push_back(std::move(state));
  const RoutineHandle handle{s.id};
  Run(s);
  Sweep();
  return handle;
}

void RoutineScheduler::Run(RoutineState& s) {
  ++depth_;
  s.running = true;
  // Reset before resuming, because the coroutine records its next wait during resume().
  s.wait = WaitKind::None;
  s.condition = nullptr;
  s.current.resume();
  s.running = false;
  --depth_;
  if (s.top.done()) {
    s.done = true;
    if (auto err = s.top.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        log_.Error(std::string("A timed routine failed: ") + e.what());
      } catch (...) {
        log_.Error("A timed routine failed with an unknown error");
      }
    }
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& s : states_) {
    // A routine may stop itself: it is only marked here, runs on to its next wait, and is
    // destroyed by a later Sweep.
    if (s->id == handle.id) s->stopped = true;
  }
  Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& s : states_) {
    if (s->owner == owner) s->stopped = true;
  }
  Sweep();
}

void RoutineScheduler::Resume() {
  ++depth_;
  // Routines started during this loop are left for the next call.
  const std::size_t count = states_.size();
  for (std::size_t i = 0; i < count && i < states_.size(); ++i) {
    RoutineState& s = *states_[i];
    if (s.stopped || s.done || s.running) continue;
    if (time_.frameCount <= s.waitFrame) continue;
    bool ready = false;
    switch (s.wait) {
      case WaitKind::GameSeconds:
        ready = time_.time >= s.until;
        break;
      case WaitKind::RealSeconds:
        ready = time_.realtimeSinceStartup >= s.until;
        break;
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::Condition:
        ready = !s.condition || s.condition();
        break;
      case WaitKind::None:
        ready = false;
        break;
    }
    // The condition itself may have stopped this routine, so look again.
    if (ready && !s.stopped) Run(s);
  }
  --depth_;
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (depth_ != 0) return;
  // Live states move to the front in their old order, which keeps the order of resumption.
  auto it = std::stable_partition(states_.begin(), states_.end(), [](const auto& s) {
    return !((s->stopped || s->done) && !s->running);
  });
  if (it == states_.end()) return;
  // Move the dead states out before destroying frames: a frame's destructor may start or stop
  // other routines.
  std::vector<std::unique_ptr<RoutineState>> removed(std::make_move_iterator(it),
                                                     std::make_move_iterator(states_.end()));
  states_.erase(it, states_.end());
  // Holds off a nested Sweep while frame destructors run; routines they stop are removed by a
  // later one.
  ++depth_;
  for (auto& s : removed) s->top.destroy();
  --depth_;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(
      states_.begin(), states_.end(), [](const auto& s) { return !s->stopped && !s->done; }));
}

std::size_t RoutineScheduler::CountFor(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [&](const auto& s) {
    return s->owner == owner && !s->stopped && !s->done;
  }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const auto& s) { return s->id == handle.id && !s->stopped && !s->done; });
}

}  // namespace platform
