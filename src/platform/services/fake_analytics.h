// A recording stand-in for the analytics service.
#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/services/fake_service_app.h"

namespace platform::services {

// One event the fake analytics service received.
struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

// A recording analytics service.
class FakeAnalytics : public FakeServiceApp<AnalyticsService> {
 public:
  explicit FakeAnalytics(MainThreadQueue* queue = nullptr) : FakeServiceApp(queue) {}

  void SetCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;
  void ResetAnalyticsData() override;

  bool CollectionEnabled() const { return collectionEnabled_; }
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  std::vector<std::string> EventNames() const;

 private:
  bool collectionEnabled_ = false;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace platform::services
