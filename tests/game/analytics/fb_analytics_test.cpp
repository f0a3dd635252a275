// The analytics wrapper before the service comes: event names from mission names, and events
// written to the log instead of being sent.
#include "game/analytics/fb_analytics.h"

#include <gtest/gtest.h>

#include "common/test_world.h"

namespace {

TEST(FbAnalyticsNames, BlanksOfAMissionNameBecomeUnderscores) {
  EXPECT_EQ(FbAnalytics::EventName("user_started_", "Blood In Kitchen"),
            "user_started_Blood_In_Kitchen");
  EXPECT_EQ(FbAnalytics::EventName("user_failed_", "Garage"), "user_failed_Garage");
  EXPECT_EQ(FbAnalytics::EventName("user_completed_", " Two  Blanks-Kept"),
            "user_completed__Two__Blanks-Kept")
      << "every blank, and nothing else";
  EXPECT_EQ(FbAnalytics::EventName("user_started_", ""), "user_started_");
}

class FbAnalyticsTest : public crewtest::TestWorld {};

TEST_F(FbAnalyticsTest, EventsAreOnlyLoggedUntilTheServiceComes) {
  FbAnalytics::LogEvent(engine, "user_started_Garage");
  EXPECT_TRUE(engine.GetLog().Contains("analytics event not sent: user_started_Garage",
                                       platform::LogLevel::Info));
}

}  // namespace
