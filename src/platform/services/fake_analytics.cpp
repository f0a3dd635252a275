/*
 * Records analytics calls for tests: every override adds a line to the call log, and LogEvent also
 * keeps the event with its parameters until a reset.
 */
#include "platform/services/fake_analytics.h"

namespace platform::services {

void FakeAnalytics::SetCollectionEnabled(bool enabled) {
  calls_.Add(CallLine("SetCollectionEnabled", enabled ? "true" : "false"));
  // Only stored: LogEvent records events whether this is true or false.
  collectionEnabled_ = enabled;
}

void FakeAnalytics::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

void FakeAnalytics::LogEvent(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) {
  calls_.Add(CallLine("LogEvent", name));
  events_.push_back(AnalyticsEvent{name, parameters});
}

void FakeAnalytics::ResetAnalyticsData() {
  calls_.Add("ResetAnalyticsData");
  // Only the events go; the call log and the collection flag stay as they are.
  events_.clear();
}

std::vector<std::string> FakeAnalytics::EventNames() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const auto& event : events_) names.push_back(event.name);
  return names;
}

}  // namespace platform::services
