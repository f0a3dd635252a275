// One analytics event end to end: FbAnalytics takes it, writes it to the event log, and the local
// analytics service appends its line to analytics.jsonl. Budget: median under 50 us.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/analytics/fb_analytics.h"
#include "platform/engine.h"
#include "platform/io/files.h"
#include "platform/services/local_analytics.h"
#include "platform/services/service_set.h"

namespace {

// A folder under /tmp for one benchmark run, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    char pattern[] = "/tmp/crew-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path_ = made != nullptr ? made : "";
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void BM_AnalyticsEventEndToEnd(benchmark::State& state) {
  BenchFolder folder;
  if (folder.Path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  platform::Engine engine(
      platform::EngineOptions{.dataFolder = folder.Path(), .echoLog = false, .randomSeed = 1});
  engine.Context<platform::services::ServiceSet>().analytics =
      std::make_shared<platform::services::LocalAnalytics>(folder.Path(), engine.GetLog(),
                                                           &engine.MainThread());
  engine.CreateObject("FbAnalytics").AddComponent<FbAnalytics>();
  engine.Tick(1.0f / 60.0f);  // the service is ready: events are sent as they come
  const std::string name = FbAnalytics::EventName("user_completed_", "Blood In Kitchen");
  for (auto _ : state) FbAnalytics::LogEvent(engine, name);
  const auto lines = platform::FileSize(folder.Path() + "/analytics.jsonl");
  if (!lines || *lines == 0) state.SkipWithError("no event reached analytics.jsonl");
  engine.DestroyAll();
}
BENCHMARK(BM_AnalyticsEventEndToEnd)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
