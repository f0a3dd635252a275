// Delayed and repeated calls (scaled or unscaled game time), optionally owned by a component.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/ref.h"

namespace platform {

class Component;
struct Time;

// Identifies a pending delayed call; used to cancel it.
struct CallHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Options of a delayed call.
struct CallOptions {
  float delay = 0.0f;
  float repeatRate = 0.0f;  // > 0: repeat every repeatRate seconds after the first call
  bool unscaled = false;    // true: runs on real time, also while the time scale is 0
};

// Keeps the engine's delayed and repeated calls and runs those that are due.
class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  // A call owned by a component is dropped when the component is destroyed. owner may be null.
  CallHandle Schedule(Component* owner, std::function<void()> fn, CallOptions options);
  void Cancel(CallHandle handle);
  void CancelAll(const Component* owner);
  // Runs every call that is due (one frame step).
  void RunDue();
  std::size_t Count() const;
  std::size_t CountFor(const Component* owner) const;

 private:
  struct Call {
    std::uint64_t id;
    const Component* ownerKey;
    Ref<Component> owner;
    bool owned;
    std::function<void()> fn;
    double due;
    float repeatRate;
    bool unscaled;
    bool cancelled;
  };
  double Now(bool unscaled) const;
  const Time& time_;
  std::vector<Call> calls_;
  std::uint64_t nextId_ = 1;
  bool running_ = false;
};

}  // namespace platform
