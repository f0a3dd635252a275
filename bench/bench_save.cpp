// One save of the game record (two serialisations, SHA-256, atomic durable write) against a
// plain write + fsync of the same bytes, and the serialisation and hashing on their own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/core/game_data.h"
#include "game/persistence/file_manager.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/log.h"

namespace {

// A data folder under /tmp with the live record of a player well into the game; everything is
// put back when it goes.
class SaveBench {
 public:
  SaveBench() {
    char pattern[] = "/tmp/crew-bench-save-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    folder_ = made != nullptr ? made : "";
    log_.SetEcho(false);
    FileManager::Use(folder_, &log_);
    GameData::Instance = std::make_shared<GameData>();
    Fill(*GameData::Instance);
  }
  ~SaveBench() {
    GameData::ResetInstanceForTests();
    FileManager::ResetForTests();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  bool Ok() const { return !folder_.empty() && log_.Count(platform::LogLevel::Error) == 0; }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

 private:
  static void Products(SharedList<StoreProduct>& list, int n) {
    for (int i = 0; i < n; ++i) list.push_back({i == 1, i < 2, 0, 5 + 3 * i});
  }
  static void Fill(GameData& d) {
    d.Money = 48250;
    d.Stars = 310;
    d.GameLevel = 14;
    d.Tutorial = d.CollectTools = d.FirstMission = d.UseToolTutorial = true;
    d.InMission = true;
    d.CurrentMode = Modes::Office;
    Products(d.Mops, 6);
    Products(d.Sponges, 5);
    Products(d.TrashBins, 4);
    Products(d.Washers, 4);
    Products(d.Buckets, 5);
    Products(d.Walls, 8);
    Products(d.Floors, 8);
    Products(d.Cars, 6);
    for (int i = 0; i < 6; ++i) d.Skills.push_back({i < 3, 0});
    for (int i = 0; i < 5; ++i) d.Fame.push_back({i < 2, 0});
    d.NewCarIndexes.push_back(2);
    d.NewCarIndexes.push_back(4);
    for (int i = 0; i < 10; ++i) {
      d.MissionTasks.push_back(
          {static_cast<TaskType>(i % 8), "Task number " + std::to_string(i), 10 + i, i});
    }
    for (int i = 0; i < 5; ++i) {
      const float f = static_cast<float>(i);
      d.PackedDeadBodies.push_back({"DeadBody_(" + std::to_string(i) + ".25, 0.00, -3.50)_Packed",
                                    {f + 0.25f, 0.0f, -3.5f},
                                    platform::Quaternion(0.9238795f, 0.0f, 0.3826834f, 0.0f)});
    }
    d.DeadBodiesInVehicle = 2;
    d.TrashBagsInVehicle = 3;
  }

  std::string folder_;
  platform::Log log_;
};

void BM_SaveData(benchmark::State& state) {
  SaveBench bench;
  int money = 0;
  for (auto _ : state) {
    GameData::Instance->Money = ++money;
    FileManager::SaveData();
  }
  if (!bench.Ok()) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveData)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlainWriteFsyncOfTheSaveBytes(benchmark::State& state) {
  SaveBench bench;
  FileManager::SaveData();
  const std::string bytes = platform::ReadAllText(bench.Path("GameDataFile.json")).value_or("");
  state.counters["bytes"] = static_cast<double>(bytes.size());
  const std::string path = bench.Path("Plain.json");
  for (auto _ : state) {
    if (!platform::WriteFilePlainFsync(path, bytes)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_PlainWriteFsyncOfTheSaveBytes)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The atomic durable replace alone, of the same bytes (the rest of a save is the serialising).
void BM_AtomicWriteOfTheSaveBytes(benchmark::State& state) {
  SaveBench bench;
  FileManager::SaveData();
  const std::string path = bench.Path("GameDataFile.json");
  const std::string bytes = platform::ReadAllText(path).value_or("");
  for (auto _ : state) {
    if (!platform::WriteFileAtomic(path, bytes)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_AtomicWriteOfTheSaveBytes)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Everything a save does before touching the disk.
void BM_SerialiseAndHash(benchmark::State& state) {
  SaveBench bench;
  for (auto _ : state) {
    GameData& live = *GameData::Instance;
    live.hashData = FileManager::HashGenerator(FileManager::SaveObjectJSON());
    std::string text = platform::DumpPretty(ToJson(live));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SerialiseAndHash)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
