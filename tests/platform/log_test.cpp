// The engine log's debug lines: dropped unless switched on.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Debug lines logged before SetDebug(true) reach neither the stored lines nor the sink, so ten
// per-frame calls leave only the Info line; after the switch one more Debug line reaches both.
TEST(LogTest, DebugLinesOnlyWhenSwitchedOn) {
  platform::Log log(3);
  log.SetEcho(false);
  std::vector<std::string> sunk;
  log.AddSink([&](const platform::LogLine& line) { sunk.push_back(line.text); });
  log.Info("kept");
  for (int i = 0; i < 10; ++i) log.Debug("every frame");
  EXPECT_EQ(log.Lines().size(), 1u) << "per-frame lines do not push the others out";
  EXPECT_EQ(sunk.size(), 1u);

  // The switch is not retroactive: the ten dropped lines stay gone.
  log.SetDebug(true);
  log.Debug("now kept");
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines().back().level, platform::LogLevel::Debug);
  EXPECT_TRUE(log.Contains("now kept", platform::LogLevel::Debug));
  EXPECT_EQ(log.Count(platform::LogLevel::Info), 1u);
  EXPECT_EQ(sunk.size(), 2u);
}

}  // namespace
