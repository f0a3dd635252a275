// Cold start of the shipped game, in process: from nothing to the first frame of the gameplay
// scene in which the player can walk, on a saved game (the safe house's lessons done), as
// `cleanup-crew --headless` does it (the whole command is timed by bench/scripts/cold_start.sh).
// The start is the data folder checked, the preferences opened, the content's build list read,
// the consent and splash scenes run (the splash's loading bar runs on game time, two seconds
// of 60 frames each) and the gameplay scene built. Under 300 ms. The second benchmark is the
// gameplay scene's build alone: loaded again on a running game.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/game_host.h"
#include "platform/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/screen.h"
#include "shipped_game.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kGameplay = "Gameplay_CrimeScene";
constexpr float kStep = 1.0f / 60.0f;  // the headless runner's time step
constexpr int kMaxFrames = 60 * 30;

// A scratch folder holding a saved game ("saved") made by playing up to the truck; removed
// afterwards.
class SavedGame {
 public:
  SavedGame() {
    std::string pattern = (fs::temp_directory_path() / "crew-bench-start-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      error = "no scratch folder";
      return;
    }
    root = pattern;
    crewbench::ShippedGame game(Saved());
    if (!game.Play("to_truck")) error = game.Error();
  }
  ~SavedGame() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  std::string Saved() const { return root + "/saved"; }
  // A fresh copy of the saved game to start from.
  std::string FreshCopy() const {
    const std::string run = root + "/run";
    std::error_code ec;
    fs::remove_all(run, ec);
    fs::copy(Saved(), run, fs::copy_options::recursive, ec);
    return run;
  }

  std::string root;
  std::string error;
};

bool PlayerCanWalk(platform::Engine& engine) {
  return engine.Scenes().ActiveScene().name == kGameplay && engine.FindByPath("Player") != nullptr;
}

crew::HostConfig ConfigFor(const std::string& dataDir) {
  return crew::HostConfig{.dataDir = dataDir,
                          .contentDir = std::string(CREW_SOURCE_DIR) + "/content",
                          .seed = 1,
                          .echoLog = false,
                          .requireWritableData = true};
}

void BM_ShippedColdStartToGameplay(benchmark::State& state) {
  SavedGame saved;
  if (!saved.error.empty()) {
    state.SkipWithError(saved.error.c_str());
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string run = saved.FreshCopy();
    state.ResumeTiming();
    auto host = std::make_unique<crew::GameHost>(ConfigFor(run));
    host->GetEngine().GetScreen().SetSize(1280, 720);
    std::string why;
    if (!host->Boot(why)) {
      state.SkipWithError(("the game did not boot: " + why).c_str());
      return;
    }
    platform::Engine& engine = host->GetEngine();
    for (frames = 0; frames < kMaxFrames && !PlayerCanWalk(engine); ++frames) {
      crew::RunFrame(engine, kStep);
    }
    state.PauseTiming();
    host.reset();  // the save written on the way out is not part of the start
    state.ResumeTiming();
    if (frames == kMaxFrames) {
      state.SkipWithError("the gameplay scene never came up");
      return;
    }
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ShippedColdStartToGameplay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShippedGameplaySceneBuild(benchmark::State& state) {
  SavedGame saved;
  if (!saved.error.empty()) {
    state.SkipWithError(saved.error.c_str());
    return;
  }
  crew::GameHost host(ConfigFor(saved.FreshCopy()));
  host.GetEngine().GetScreen().SetSize(1280, 720);
  std::string why;
  if (!host.Boot(why)) {
    state.SkipWithError(("the game did not boot: " + why).c_str());
    return;
  }
  platform::Engine& engine = host.GetEngine();
  for (int i = 0; i < kMaxFrames && !PlayerCanWalk(engine); ++i) crew::RunFrame(engine, kStep);
  if (!PlayerCanWalk(engine)) {
    state.SkipWithError("the gameplay scene never came up");
    return;
  }
  for (auto _ : state) {
    engine.Scenes().LoadNow(kGameplay);
    crew::RunFrame(engine, kStep);
  }
  if (!PlayerCanWalk(engine)) state.SkipWithError("the gameplay scene did not come back");
  state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_ShippedGameplaySceneBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
