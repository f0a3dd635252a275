// The minutes:seconds text of the ad timers.
#include "game/ads/timer_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/table_rows.h"

namespace {

using crewtest::PrintTo;

struct TimerTextRow {
  const char* name;
  float seconds;
  const char* text;
};

// The fraction is cut, not rounded: 75.9 leaves 15.9 seconds after one minute and shows 01:15, and
// 59.99 stays at 00:59. Two digits are a minimum, so 6000.5 seconds give a minute part of 100.
// Negative and NaN input both end up as 00:00.
const TimerTextRow kTimes[] = {
    {"MinuteAndFifteen", 75.9f, "01:15"},
    {"Zero", 0.0f, "00:00"},
    {"JustUnderAMinute", 59.99f, "00:59"},
    {"OneMinute", 60.0f, "01:00"},
    {"HundredMinutes", 6000.5f, "100:00"},
    {"Negative", -3.0f, "00:00"},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), "00:00"},
};

class TimerTextTest : public ::testing::TestWithParam<TimerTextRow> {};

TEST_P(TimerTextTest, WholeMinutesThenWholeSecondsTwoDigitsEach) {
  EXPECT_EQ(TimerText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, TimerTextTest, ::testing::ValuesIn(kTimes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
