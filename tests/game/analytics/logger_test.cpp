// The event log: line format, the on/off switch, the settings component and the rotation that
// keeps it in bounds.
#include "game/analytics/logger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/game_world.h"

namespace {

// Stands in for the analytics wrapper, the log's writer.
class FbAnalytics : public platform::Component {};

class LoggerTest : public crewtest::GameWorld {
 protected:
  std::string LogFile() const { return folder / "EventLog.txt"; }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(platform::ReadAllText(LogFile()).value_or(""));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(LoggerTest, LinesAreStampedTaggedAndAppendedInOrder) {
  auto& writer = engine->CreateObject("Analytics").AddComponent<FbAnalytics>();
  Logger::Log(writer, "level_start");
  Logger::Log(writer, "level_end");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  const std::regex format(R"(\[([^\]]+)\]FbAnalytics - (.*))");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, format)) << lines[0];
  EXPECT_TRUE(std::regex_search(m[1].str(), std::regex(R"(\d{1,2}:\d{2}:\d{2})"))) << m[1];
  EXPECT_EQ(m[2], "level_start");
  ASSERT_TRUE(std::regex_match(lines[1], m, format)) << lines[1];
  EXPECT_EQ(m[2], "level_end");
  EXPECT_EQ(platform::ReadAllText(LogFile())->back(), '\n');
}

// A writer that is not the analytics wrapper: tagged with its own class name.
class EventWriter : public platform::Component {};

TEST_F(LoggerTest, AComponentWriterLogsIntoItsEnginesFolder) {
  auto& writer = engine->CreateObject("Analytics").AddComponent<EventWriter>();
  Logger::Log(writer, "ready");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[[^\]]+\]EventWriter - ready)")))
      << lines[0];
}

TEST_F(LoggerTest, AnEngineWithoutADataFolderLogsIntoTheDefaultOne) {
  crewtest::TempFolder home;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string saved = oldXdg != nullptr ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  {
    platform::Engine bare(platform::EngineOptions{.dataFolder = {}, .echoLog = false});
    Logger::Log(bare, "Tagged", "ready");
  }
  if (oldXdg != nullptr) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  const auto text = platform::ReadAllText(home / "cleanup-crew/EventLog.txt");
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(std::regex_match(*text, std::regex(R"(\[[^\]]+\]Tagged - ready\n)"))) << *text;
  EXPECT_FALSE(platform::FileExists(LogFile()));
}

TEST_F(LoggerTest, SwitchedOffNothingIsWritten) {
  auto& writer = engine->CreateObject("Analytics").AddComponent<FbAnalytics>();
  Logger::IsActivated(*engine) = false;
  Logger::Log(writer, "level_start");
  EXPECT_FALSE(platform::FileExists(LogFile()));
}

TEST_F(LoggerTest, LogSettingsSetsTheSwitchAndMakesSureTheFileExists) {
  auto& off = engine->CreateObject("Off").AddComponent<LogSettings>();  // isActive false
  (void)off;
  EXPECT_FALSE(Logger::IsActivated(*engine));
  EXPECT_EQ(platform::ReadAllText(LogFile()), "");

  ASSERT_TRUE(platform::AppendLine(LogFile(), "kept"));
  platform::SceneObject& on = engine->Construct("On", nullptr, [](platform::SceneObject& o) {
    o.AddComponent<LogSettings>().isActive = true;  // set before it wakes, as a scene does
  });
  (void)on;
  EXPECT_TRUE(Logger::IsActivated(*engine));
  Logger::Log(*engine, "FbAnalytics", "after");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "kept");  // an existing log is never truncated
}

// A line that would take the log past 1 MiB moves the full file to "EventLog.1.txt" (replacing
// an older one) and starts a new file with it; a line that still fits is appended.
TEST_F(LoggerTest, AFullLogIsRotatedAndANewOneStarts) {
  const std::string rotated = folder / "EventLog.1.txt";
  const auto fill = [&](char c, std::uint64_t room) {
    const std::string body(Logger::kMaxBytes - room - 1, c);
    EXPECT_TRUE(platform::WriteFilePlainFsync(LogFile(), body + "\n"));
    return body + "\n";
  };
  // The line "[time]FbAnalytics - m" is longer than 20 bytes and shorter than 200.
  fill('a', 200);
  Logger::Log(*engine, "FbAnalytics", "fits");
  EXPECT_FALSE(platform::FileExists(rotated));
  EXPECT_EQ(Lines().size(), 2u);

  const std::string second = fill('b', 20);
  Logger::Log(*engine, "FbAnalytics", "next");
  EXPECT_EQ(platform::ReadAllText(rotated), second);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(std::regex_match(Lines()[0], std::regex(R"(\[[^\]]+\]FbAnalytics - next)")));

  const std::string third = fill('c', 20);
  Logger::Log(*engine, "FbAnalytics", "again");
  EXPECT_EQ(platform::ReadAllText(rotated), third) << "the older rotated file is replaced";
  EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
