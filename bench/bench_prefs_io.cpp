// Preferences writes and save-file writes, against the budgets: one preferences write + commit
// under 100 us, and the atomic durable save within 1.3x of a plain write + fsync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/io/files.h"
#include "platform/log.h"
#include "platform/prefs/prefs.h"

namespace {

// A folder under /tmp for one benchmark run, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    char pattern[] = "/tmp/crew-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path_ = made != nullptr ? made : "/tmp";
  }
  ~BenchFolder() {
    std::error_code ec;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// One cleaning-frame style write: a float set and saved, in a database with the game's ~100 keys.
void BM_PrefsSetFloatAndSave(benchmark::State& state) {
  BenchFolder folder;
  platform::Log log;
  log.SetEcho(false);
  auto prefs = platform::Prefs::Open(folder / "prefs.sqlite3", log);
  for (int i = 0; i < 100; ++i) prefs->SetInt("Key" + std::to_string(i), i);
  float progress = 0.0f;
  for (auto _ : state) {
    progress += 0.001f;
    prefs->SetFloat("StainProgress", progress);
    prefs->Save();
  }
  if (log.Count(platform::LogLevel::Error) != 0) state.SkipWithError("preferences write failed");
}
BENCHMARK(BM_PrefsSetFloatAndSave)->UseRealTime();

std::string SaveSizedBytes() {
  std::string bytes;
  while (bytes.size() < 5 * 1024)
    bytes += "{\"Cash\": 1500, \"Missions\": [1, 0, 1], \"x\": 0.25},\n";
  bytes.resize(5 * 1024);
  return bytes;
}

void BM_SaveWriteAtomic5K(benchmark::State& state) {
  BenchFolder folder;
  const std::string file = folder / "GameDataFile.json";
  const std::string bytes = SaveSizedBytes();
  platform::WriteFileAtomic(file, bytes);
  for (auto _ : state) {
    if (!platform::WriteFileAtomic(file, bytes)) state.SkipWithError("atomic write failed");
  }
}
BENCHMARK(BM_SaveWriteAtomic5K)->UseRealTime();

void BM_SaveWritePlainFsync5K(benchmark::State& state) {
  BenchFolder folder;
  const std::string file = folder / "GameDataFile.json";
  const std::string bytes = SaveSizedBytes();
  platform::WriteFilePlainFsync(file, bytes);
  for (auto _ : state) {
    if (!platform::WriteFilePlainFsync(file, bytes)) state.SkipWithError("plain write failed");
  }
}
BENCHMARK(BM_SaveWritePlainFsync5K)->UseRealTime();

}  // namespace
