// One cleaning frame against its budget (under 100 us including its two preferences writes and
// commits): the mop held on a stain, in an engine whose store is a real database on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/mop_script.h"
#include "game/scene/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace {

// An engine on a folder under /tmp with the scene controller, the mop and one stain in view;
// the folder goes with it.
class CleaningBench {
 public:
  CleaningBench() {
    char pattern[] = "/tmp/crew-bench-cleaning-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    folder_ = made != nullptr ? made : "";
    engine_ = std::make_unique<platform::Engine>(
        platform::EngineOptions{.dataFolder = folder_, .echoLog = false, .randomSeed = 7});
    engine_->SetPrefs(platform::Prefs::Open(folder_ + "/prefs.sqlite3", engine_->GetLog()));
    auto& manager = engine_->CreateObject("GameManager").AddComponent<GameManager>();
    manager.SetEnabled(false);  // registered, not started: only the mop and the stain run

    platform::SceneObject& stainObject = engine_->CreateObject("Stain");
    stainObject.SetTag("GroundStain");
    stain_ = &stainObject.AddComponent<BloodStainScript>();
    stain_->objectSprite = &stainObject.AddComponent<platform::SpriteRenderer>();
    stain_->cleaningRate = 1e-4f;  // far from finishing within a run

    mop_ = &engine_->CreateObject("Mop").AddComponent<MopScript>();
    mop_->toolID = "Mop";
    engine_->Tick(1.0f / 120.0f);
    mop_->maxDirtiness = 1e9f;
    manager._stain = stain_;
    mop_->EnableMop();
    mop_->DoMop(true);
  }
  ~CleaningBench() {
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  bool Ok() const {
    return !folder_.empty() && engine_->GetPrefs() != nullptr &&
           engine_->GetLog().Count(platform::LogLevel::Error) == 0;
  }
  void Frame() { engine_->Tick(1.0f / 120.0f); }
  float Opacity() const { return stain_->Alpha(); }

 private:
  std::string folder_;
  std::unique_ptr<platform::Engine> engine_;
  BloodStainScript* stain_ = nullptr;
  MopScript* mop_ = nullptr;
};

void BM_CleaningFrame(benchmark::State& state) {
  CleaningBench bench;
  if (!bench.Ok()) {
    state.SkipWithError("no preferences store");
    return;
  }
  for (auto _ : state) bench.Frame();
  if (!(bench.Opacity() < 1.0f)) state.SkipWithError("nothing was cleaned");
}
BENCHMARK(BM_CleaningFrame)->UseRealTime();

}  // namespace
