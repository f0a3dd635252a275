/*
 * Holds calls in one vector and, on each RunDue, runs the due ones in the order they were
 * scheduled, not by due time. Cancelling only marks an entry; RunDue erases marked entries after
 * its loop, so indexes stay valid while callbacks schedule or cancel.
 */
#include "platform/time/delayed_calls.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/time/time.h"

namespace platform {

double DelayedCalls::Now(bool unscaled) const {
  return unscaled ? time_.unscaledTime : time_.time;
}

CallHandle DelayedCalls::Schedule(Component* owner, std::function<void()> fn, CallOptions o) {
  // A negative delay counts as 0. With delay 2 at time 10 the call is due at 12, on the clock
  // chosen by unscaled.
  Call c{nextId_++,        owner,         Ref<Component>(owner),
         owner != nullptr, std::move(fn), Now(o.unscaled) + std::max(0.0f, o.delay),
         o.repeatRate,     o.unscaled,    false};
  calls_.push_back(std::move(c));
  return CallHandle{calls_.back().id};
}

void DelayedCalls::Cancel(CallHandle handle) {
  for (auto& c : calls_) {
    if (c.id == handle.id) c.cancelled = true;
  }
}

void DelayedCalls::CancelAll(const Component* owner) {
  for (auto& c : calls_) {
    if (c.owned && c.ownerKey == owner) c.cancelled = true;
  }
}

void DelayedCalls::RunDue() {
  if (running_) return;
  running_ = true;
  // Calls scheduled while running wait for the next frame.
  const std::size_t count = calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled) continue;
    if (calls_[i].owned && !calls_[i].owner) {
      calls_[i].cancelled = true;
      continue;
    }
    if (Now(calls_[i].unscaled) < calls_[i].due) continue;
    // Copy the function: the call may schedule others and move the vector.
    auto fn = calls_[i].fn;
    if (calls_[i].repeatRate > 0.0f) {
      // Counts on from the old due time, not from now: due at 10 with rate 0.5 and run at 10.2, it
      // is next due at 10.5.
      calls_[i].due += calls_[i].repeatRate;
    } else {
      // Marked before fn runs, so Count no longer includes it inside its own call.
      calls_[i].cancelled = true;
    }
    fn();
  }
  calls_.erase(
      std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
      calls_.end());
  running_ = false;
}

std::size_t DelayedCalls::Count() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

std::size_t DelayedCalls::CountFor(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owned && c.ownerKey == owner;
  }));
}

}  // namespace platform
