// LocalAnalytics: the analytics service of a game run on this machine. Each event becomes one
// JSON line in the data folder's "analytics.jsonl".
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/analytics.h"

namespace platform {
class Log;
class MainThreadQueue;
}  // namespace platform

namespace platform::services {

// Appends {"name", "params", "time"} per event: parameters typed (integers and doubles as
// numbers, texts as strings) in the order given, the time in ISO-8601 UTC with milliseconds.
// Each line is one write(2) of the whole line on a descriptor opened for appending, so lines
// never interleave or tear inside the file. A write the system cuts short is cut back off; only
// a kill can leave the very last line torn (the kernel may stop a write at a page boundary for a
// fatal signal), and such a line is cut off when the service next starts. A line that
// would take the file past 4 MiB first moves it to "analytics.1.jsonl" (replacing the one
// before). Collection is on until the game switches it off; while off, nothing is written.
// Without a data folder nothing is written (said once in the log). Main thread only.
class LocalAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kRotatedFileName = "analytics.1.jsonl";
  static constexpr std::uint64_t kMaxBytes = std::uint64_t{4} << 20;

  // Answers go through mainThread (at its next drain), or at once without one. Cuts off a torn
  // last line of an existing file.
  LocalAnalytics(std::string dataFolder, Log& log, MainThreadQueue* mainThread);
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  // Always Available.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override;
  const ServiceAppInfo& DefaultApp() override { return app_; }
  void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;
  // Removes what was recorded: both files.
  void ResetAnalyticsData() override;

  bool CollectionEnabled() const { return collectionEnabled_; }
  // The file, or "" without a data folder.
  const std::string& Path() const { return path_; }

  // The line of one event, without its newline.
  static std::string EventLine(const std::string& name,
                               const std::vector<AnalyticsParameter>& parameters,
                               std::chrono::system_clock::time_point when);
  // "2025-01-31T09:05:03.250Z".
  static std::string IsoTime(std::chrono::system_clock::time_point when);

 private:
  void CutTornLine();
  bool OpenFile();
  void CloseFile();
  void Append(std::string line);
  void ReportFailure(const std::string& message);

  std::string path_;
  std::string rotatedPath_;
  Log& log_;
  MainThreadQueue* mainThread_;
  ServiceAppInfo app_{"local"};
  bool collectionEnabled_ = true;
  bool toldNoFolder_ = false;
  bool failing_ = false;  // the last write failed (said once until one succeeds)
  bool stopped_ = false;  // a torn line could not be taken back: no more lines this run
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace platform::services
