/*
 * Checks that the fake answers the dependency check through the queue, so the status is known only
 * after a drain, while logged events are recorded at once and in order.
 */
#include "platform/services/fake_analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/app/main_thread.h"

namespace platform::services {
namespace {

TEST(FakeAnalyticsTest, DependencyStatusArrivesAtDrainAndEventsAreRecorded) {
  MainThreadQueue queue;
  FakeAnalytics analytics(&queue);
  // Set before the check, so that a status other than success can be simulated.
  analytics.dependencyStatus = DependencyStatus::UnavailableMissing;
  std::optional<DependencyStatus> status;
  analytics.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
  EXPECT_FALSE(status.has_value());
  queue.Drain();
  EXPECT_EQ(status, DependencyStatus::UnavailableMissing);

  analytics.LogEvent(std::string(AnalyticsService::kLoginEvent));
  analytics.LogEvent(
      "ad_impression",
      {{"valuemicros", std::int64_t{1250}}, {"value", 0.5}, {"currency", std::string("USD")}});
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"login", "ad_impression"}));
  const auto& parameters = analytics.Events()[1].parameters;
  ASSERT_EQ(parameters.size(), 3u);
  // Parameters keep their order and their exact type. std::get throws if the variant holds another
  // type, so an integer stored as a double would fail here.
  EXPECT_EQ(std::get<std::int64_t>(parameters[0].value), 1250);
  EXPECT_EQ(std::get<double>(parameters[1].value), 0.5);
  EXPECT_EQ(std::get<std::string>(parameters[2].value), "USD");
}

}  // namespace
}  // namespace platform::services
