// The local analytics service: one typed JSON line per event in analytics.jsonl, never half a
// line read back (a kill, a short write, a torn line from an earlier run), rotation at 4 MiB, and
// nothing written while collection is off or without a data folder.
#include "platform/services/local_analytics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "platform/app/main_thread.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/log.h"

namespace {

using platform::LogLevel;
using platform::services::AnalyticsParameter;
using platform::services::DependencyStatus;
using platform::services::LocalAnalytics;

class LocalAnalyticsTest : public ::testing::Test {
 protected:
  LocalAnalyticsTest() { log.SetEcho(false); }

  std::string File() const { return folder / "analytics.jsonl"; }
  std::string Rotated() const { return folder / "analytics.1.jsonl"; }
  std::string Text(const std::string& path) const {
    return platform::ReadAllText(path).value_or("");
  }
  std::vector<std::string> LinesOf(const std::string& path) const {
    std::vector<std::string> lines;
    std::istringstream in(Text(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Every line of the file is a whole event and the file ends with a newline.
  void ExpectWholeLines(const std::string& path) const {
    const std::string text = Text(path);
    if (!text.empty()) {
      EXPECT_EQ(text.back(), '\n');
    }
    for (const std::string& line : LinesOf(path)) {
      const auto json = platform::ParseJson(line);
      ASSERT_TRUE(json.has_value()) << line;
      EXPECT_TRUE(json->contains("name") && json->contains("params") && json->contains("time"));
    }
  }

  crewtest::TempFolder folder;
  platform::Log log;
  platform::MainThreadQueue queue;
};

TEST(LocalAnalyticsLine, NameTypedParametersInOrderAndUtcTime) {
  using namespace std::chrono;
  const system_clock::time_point when =
      system_clock::time_point(seconds(1738314303)) + milliseconds(250);
  const std::vector<AnalyticsParameter> params{
      {"valuemicros", std::int64_t{1250000}},
      {"currency", std::string("EUR")},
      {"value", 0.5},
      {"adunitid", std::string("unit \"1\"")},
  };
  EXPECT_EQ(LocalAnalytics::EventLine("ad_impression", params, when),
            R"({"name":"ad_impression","params":{"valuemicros":1250000,"currency":"EUR",)"
            R"("value":0.5,"adunitid":"unit \"1\""},"time":"2025-01-31T09:05:03.250Z"})");
  EXPECT_EQ(LocalAnalytics::EventLine("login", {}, system_clock::time_point()),
            R"({"name":"login","params":{},"time":"1970-01-01T00:00:00.000Z"})");
  // Bytes that are no UTF-8 still make a line that reads back.
  EXPECT_TRUE(platform::ParseJson(LocalAnalytics::EventLine("bad\xFF", {}, when)).has_value());
}

TEST_F(LocalAnalyticsTest, EachEventAppendsOneLineAndTheDependencyCheckAnswersAvailable) {
  LocalAnalytics analytics(folder.Path(), log, &queue);
  DependencyStatus status = DependencyStatus::UnavailableOther;
  analytics.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
  EXPECT_EQ(status, DependencyStatus::UnavailableOther) << "the answer comes on the main thread";
  queue.Drain();
  EXPECT_EQ(status, DependencyStatus::Available);

  EXPECT_FALSE(platform::FileExists(File())) << "nothing is written before the first event";
  const auto before = std::chrono::system_clock::now();
  analytics.LogEvent("login");
  analytics.LogEvent("ad_impression", {{"value", 0.25}, {"currency", std::string("USD")}});
  const std::vector<std::string> lines = LinesOf(File());
  ASSERT_EQ(lines.size(), 2u);
  ExpectWholeLines(File());
  const platform::Json second = *platform::ParseJson(lines[1]);
  EXPECT_EQ(second["name"], "ad_impression");
  EXPECT_EQ(second["params"]["value"], 0.25);
  EXPECT_EQ(second["params"]["currency"], "USD");
  // The time is this moment's (ISO-8601 texts of one form sort as the times do).
  const std::string stamp = second["time"];
  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  EXPECT_LE(LocalAnalytics::IsoTime(before), stamp);
  EXPECT_LE(stamp, LocalAnalytics::IsoTime(std::chrono::system_clock::now()));
}

TEST_F(LocalAnalyticsTest, ATornLastLineFromAnEarlierRunIsCutOffAtStart) {
  const std::string whole = R"({"name":"a","params":{},"time":"2025-01-01T00:00:00.000Z"})"
                            "\n";
  struct Case {
    std::string before;
    std::string after;
  };
  for (const Case& c : {Case{whole + R"({"name":"b","par)", whole},
                        Case{R"({"name":"b","par)", ""},  // no complete line at all
                        Case{whole + whole, whole + whole}, Case{"", ""}}) {
    ASSERT_TRUE(platform::WriteFilePlainFsync(File(), c.before));
    log.Clear();
    { LocalAnalytics analytics(folder.Path(), log, nullptr); }
    EXPECT_EQ(Text(File()), c.after) << c.before;
    EXPECT_EQ(log.Contains("was incomplete", LogLevel::Warning), c.before != c.after);
  }
  // The next event follows the last whole line.
  ASSERT_TRUE(platform::WriteFilePlainFsync(File(), whole + "{\"torn"));
  LocalAnalytics analytics(folder.Path(), log, nullptr);
  analytics.LogEvent("next");
  ASSERT_EQ(LinesOf(File()).size(), 2u);
  ExpectWholeLines(File());
}

// A line that would take the file past 4 MiB moves it to analytics.1.jsonl (replacing an older
// one) and starts a new file; until then the file grows.
TEST_F(LocalAnalyticsTest, AFullFileIsRotatedAndTheOlderRotatedOneReplaced) {
  const auto fill = [&](char c, std::uint64_t room) {
    const std::string line = R"({"name":")" +
                             std::string(LocalAnalytics::kMaxBytes - room - 40, c) +
                             R"(","params":{},"time":"x"})"
                             "\n";
    EXPECT_TRUE(platform::WriteFilePlainFsync(File(), line));
    return line;
  };
  fill('a', 500);
  {
    LocalAnalytics analytics(folder.Path(), log, nullptr);
    analytics.LogEvent("fits");
    EXPECT_FALSE(platform::FileExists(Rotated()));
    EXPECT_EQ(LinesOf(File()).size(), 2u);
  }
  const std::string second = fill('b', 30);
  LocalAnalytics analytics(folder.Path(), log, nullptr);
  analytics.LogEvent("next");
  EXPECT_EQ(Text(Rotated()), second);
  ASSERT_EQ(LinesOf(File()).size(), 1u);
  EXPECT_EQ((*platform::ParseJson(LinesOf(File())[0]))["name"], "next");

  // The open file itself rotates too, as events fill it.
  const std::string big(1 << 20, 'x');
  for (int i = 0; i < 5; ++i) analytics.LogEvent("big", {{"blob", big}});
  EXPECT_LE(*platform::FileSize(File()), LocalAnalytics::kMaxBytes);
  EXPECT_LE(*platform::FileSize(Rotated()), LocalAnalytics::kMaxBytes);
  ExpectWholeLines(File());
  ExpectWholeLines(Rotated());
  // "next" and the five big ones; the rotated file of b's before them is gone.
  EXPECT_EQ(LinesOf(File()).size() + LinesOf(Rotated()).size(), 6u);
}

TEST_F(LocalAnalyticsTest, WithCollectionOffNothingIsWritten) {
  LocalAnalytics analytics(folder.Path(), log, nullptr);
  analytics.SetCollectionEnabled(false);
  analytics.LogEvent("hidden");
  EXPECT_FALSE(platform::FileExists(File()));
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("shown");
  EXPECT_EQ(LinesOf(File()).size(), 1u);
}

TEST_F(LocalAnalyticsTest, WithoutADataFolderNothingIsWrittenAndTheLogSaysSoOnce) {
  LocalAnalytics analytics("", log, nullptr);
  analytics.LogEvent("one");
  analytics.LogEvent("two");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("no data folder", LogLevel::Warning));
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(LocalAnalyticsTest, ResettingRemovesWhatWasRecorded) {
  ASSERT_TRUE(platform::WriteFilePlainFsync(Rotated(), "{}\n"));
  LocalAnalytics analytics(folder.Path(), log, nullptr);
  analytics.LogEvent("one");
  analytics.ResetAnalyticsData();
  EXPECT_TRUE(folder.Names().empty());
  analytics.LogEvent("two");
  EXPECT_EQ(LinesOf(File()).size(), 1u);
}

// A process killed while it writes events leaves whole lines, except that the kernel may stop
// the very last write at a page boundary; the next start cuts that torn line off, so only whole
// lines are ever read back.
TEST_F(LocalAnalyticsTest, AKilledWriterLeavesWholeLinesOnceTheNextStartHasRun) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    platform::Log quiet;
    quiet.SetEcho(false);
    LocalAnalytics analytics(folder.Path(), quiet, nullptr);
    const std::string padding(3000, 'p');
    for (long i = 0;; ++i) analytics.LogEvent("event", {{"i", std::int64_t{i}}, {"pad", padding}});
  }
  // Let it write a good number of lines, then kill it mid-stream.
  for (int i = 0; i < 30'000 && platform::FileSize(File()).value_or(0) < 2'000'000; ++i) {
    ::usleep(1000);
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<std::string> lines = LinesOf(File());
  ASSERT_GT(lines.size(), 100u);
  const std::string text = Text(File());
  const bool torn = text.back() != '\n';
  for (std::size_t i = 0; i + (torn ? 1 : 0) < lines.size(); ++i) {
    ASSERT_TRUE(platform::ParseJson(lines[i]).has_value())
        << "line " << i << " of " << lines.size();
  }
  LocalAnalytics after(folder.Path(), log, nullptr);
  EXPECT_EQ(log.Contains("was incomplete"), torn);
  ExpectWholeLines(File());
  EXPECT_EQ(LinesOf(File()).size(), lines.size() - (torn ? 1 : 0));
}

// A write the file system cuts short (here the file size limit) is taken back: the file keeps its
// whole lines, the event is reported lost once, and the next one that fits is written.
TEST_F(LocalAnalyticsTest, AShortWriteIsCutBackOff) {
  const int rc = crewtest::RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    platform::Log childLog;
    childLog.SetEcho(false);
    LocalAnalytics analytics(folder.Path(), childLog, nullptr);
    analytics.LogEvent("small");
    const rlim_t limit = static_cast<rlim_t>(*platform::FileSize(File()) + 100);
    const rlimit fsize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) return 10;
    analytics.LogEvent("large", {{"pad", std::string(500, 'p')}});
    analytics.LogEvent("large", {{"pad", std::string(500, 'p')}});
    if (childLog.Count(LogLevel::Error) != 1) return 11;
    analytics.LogEvent("ok");
    return 0;
  });
  ASSERT_EQ(rc, 0);
  const std::vector<std::string> lines = LinesOf(File());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ((*platform::ParseJson(lines[1]))["name"], "ok");
  ExpectWholeLines(File());
}

}  // namespace
