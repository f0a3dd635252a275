// One save of the game record (two serialisations, SHA-256, atomic durable write) against a
// plain write + fsync of the same bytes, and the serialisation and hashing on their own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/core/game_data.h"
#include "game/persistence/file_manager.h"
#include "platform/engine.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/log.h"

namespace {

// A data folder under /tmp and an engine on it whose live record is that of a player well into
// the game; the folder goes with it.
class SaveBench {
 public:
  SaveBench() {
    char pattern[] = "/tmp/crew-bench-save-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    folder_ = made != nullptr ? made : "";
    engine_ = std::make_unique<platform::Engine>(
        platform::EngineOptions{.dataFolder = folder_, .echoLog = false, .randomSeed = 7});
    FileManager::LoadData(*engine_);  // a first start: a new game, saved
    Fill(GameData::Instance(*engine_));
  }
  ~SaveBench() {
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  bool Ok() const {
    return !folder_.empty() && engine_->GetLog().Count(platform::LogLevel::Error) == 0;
  }
  platform::Engine& Engine() { return *engine_; }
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
  std::unique_ptr<platform::Engine> engine_;
};

void BM_SaveData(benchmark::State& state) {
  SaveBench bench;
  int money = 0;
  GameData& live = GameData::Instance(bench.Engine());
  for (auto _ : state) {
    live.Money = ++money;
    FileManager::SaveData(bench.Engine());
  }
  if (!bench.Ok()) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveData)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlainWriteFsyncOfTheSaveBytes(benchmark::State& state) {
  SaveBench bench;
  FileManager::SaveData(bench.Engine());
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
  FileManager::SaveData(bench.Engine());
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
  GameData& live = GameData::Instance(bench.Engine());
  for (auto _ : state) {
    live.hashData = FileManager::HashGenerator(FileManager::SaveObjectJSON(bench.Engine()));
    std::string text = platform::DumpPretty(ToJson(live));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SerialiseAndHash)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
