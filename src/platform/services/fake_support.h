// What the service fakes share: the log of calls they received and the delivery of scripted
// answers through a MainThreadQueue (at its next Drain) or at once when there is none.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/main_thread.h"

namespace platform::services {

// The calls a fake received, one line each, e.g. "LoadRewardedAd(unit-1)". Secrets (keys,
// tokens) are never part of a line.
class CallLog {
 public:
  void Add(std::string call) { calls_.push_back(std::move(call)); }
  const std::vector<std::string>& All() const { return calls_; }
  // How many lines start with prefix.
  std::size_t Count(std::string_view prefix) const;
  bool Contains(std::string_view prefix) const { return Count(prefix) > 0; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

// Runs scripted answers through a queue, or at once without one.
class FakeDelivery {
 public:
  explicit FakeDelivery(MainThreadQueue* queue) : queue_(queue) {}
  void operator()(std::function<void()> fn) const;

 private:
  MainThreadQueue* queue_;
};

// How a shown fake ad ends.
enum class FakeShowOutcome { Completed, ClosedEarly, FailedToShow };

// "name(argument)", a line of a CallLog.
std::string CallLine(std::string_view name, std::string_view argument);

}  // namespace platform::services
