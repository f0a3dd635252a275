// AdRetry: the wait before an ad controller tries a failed load again. Every failure in a row
// doubles it (2 s, 4 s, 8 s ... at most 64 s); the controller sets its count back to 0 when a
// load succeeds, so the next failure waits the shortest time again.
#pragma once

#include <functional>

#include "platform/fwd.h"
#include "platform/time/delayed_calls.h"

// Seconds to wait after the given number of failed loads in a row (1 or more).
float AdRetryDelaySeconds(int failures);

// The pending retry of one ad slot, scheduled on its controller's timer (game time: the wait
// stops while the game is paused).
class AdRetry {
 public:
  // Counts one more failure in failures and runs retry once after the wait for that count.
  void Schedule(platform::Component& owner, int& failures, std::function<void()> retry);
  // A retry is waiting to run.
  bool Pending() const { return static_cast<bool>(pending_); }

 private:
  platform::CallHandle pending_;
};
