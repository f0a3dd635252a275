/*
 * Holds the call log search, the delivery of answers and the log line format used by the fakes.
 */
#include "platform/services/fake_support.h"

#include <algorithm>
#include <utility>

namespace platform::services {

std::size_t CallLog::Count(std::string_view prefix) const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const auto& c) {
    // A line shorter than the prefix is compared whole and doesn't match. "Show" counts both
    // "ShowBanner(a)" and "ShowMRec(a)".
    return std::string_view(c).substr(0, prefix.size()) == prefix;
  }));
}

void FakeDelivery::operator()(std::function<void()> fn) const {
  if (queue_ != nullptr) {
    queue_->Post(std::move(fn));
  } else {
    // Without a queue fn finishes before the caller goes on, so callers must update their state
    // first.
    fn();
  }
}

std::string CallLine(std::string_view name, std::string_view argument) {
  return std::string(name) + "(" + std::string(argument) + ")";
}

}  // namespace platform::services
