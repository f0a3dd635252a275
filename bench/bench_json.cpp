// Parsing cost of the game's JSON reader: objects of 10^3 to 10^5 keys (the time per key must
// stay flat), the same objects through nlohmann's own ordered parser for comparison (its ordered
// map looks every key up member by member), and a save file of the size a long game reaches.
#include <benchmark/benchmark.h>

#include <string>

#include "game/core/game_data.h"
#include "platform/io/json.h"

namespace {

// {"key0": 0, "key1": 1, ...} with n members, pretty-printed like a save.
std::string ObjectOfKeys(int n) {
  platform::Json doc = platform::Json::object();
  auto& members = doc.get_ref<platform::Json::object_t&>();
  for (int i = 0; i < n; ++i) members.emplace_back("key" + std::to_string(i), i);
  return platform::DumpPretty(doc);
}

// The game record of a player with long lists, written as the game writes its save file.
std::string LargeSave(int entries) {
  GameData d;
  d.Money = 48250;
  d.Stars = 310;
  d.GameLevel = 14;
  for (int i = 0; i < entries; ++i) {
    d.Mops.push_back({i == 1, i < 2, 0, 5 + 3 * i});
    d.MissionTasks.push_back(
        {static_cast<TaskType>(i % 8), "Task number " + std::to_string(i), 10 + i, i});
    const float f = static_cast<float>(i);
    d.PackedDeadBodies.push_back({"DeadBody_(" + std::to_string(i) + ".25, 0.00, -3.50)_Packed",
                                  {f + 0.25f, 0.0f, -3.5f},
                                  platform::Quaternion(0.9238795f, 0.0f, 0.3826834f, 0.0f)});
  }
  return platform::DumpPretty(ToJson(d));
}

void Report(benchmark::State& state, const std::string& text, std::size_t items) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ParseObjectOfKeys(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = ObjectOfKeys(n);
  for (auto _ : state) {
    auto doc = platform::ParseJson(text);
    if (!doc || doc->size() != static_cast<std::size_t>(n)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(doc);
  }
  Report(state, text, static_cast<std::size_t>(n));
}
BENCHMARK(BM_ParseObjectOfKeys)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// nlohmann's ordered DOM parser on the same text, which the game's reader replaced; 10^5 keys
// would take seconds, so it stops at 10^4.
void BM_ParseObjectOfKeysOrderedDom(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = ObjectOfKeys(n);
  for (auto _ : state) {
    auto doc = platform::Json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  Report(state, text, static_cast<std::size_t>(n));
}
BENCHMARK(BM_ParseObjectOfKeysOrderedDom)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ParseLargeSave(benchmark::State& state) {
  const std::string text = LargeSave(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto doc = platform::ParseJson(text);
    if (!doc) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(doc);
  }
  Report(state, text, 1);
}
BENCHMARK(BM_ParseLargeSave)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
