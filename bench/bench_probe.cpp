// Cost of one frame of the look-at probe: an offer held in view, a hint held in view (which
// reads "ToolInfo" each frame), and nothing in view (the latch keeps the clean-up from running).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/mop_script.h"
#include "game/scene/game_manager.h"
#include "game/scene/raycaster.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// A probe with a camera, the scene controller, a mop, and a row of stains and walls; the
// preferences live in a file of a fresh temporary folder.
class ProbeScene {
 public:
  explicit ProbeScene(int props) {
    char pattern[] = "/tmp/crew-bench-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    engine_.SetPrefs(platform::Prefs::Open(folder_ + "/prefs.sqlite3", engine_.GetLog()));
    camera_ = &engine_.CreateObject("Main Camera");
    camera_->SetTag("MainCamera");
    camera_->AddComponent<platform::Camera>();
    engine_.CreateObject("Player").AddComponent<Raycaster>();
    gm_ = &engine_.CreateObject("GameManager").AddComponent<GameManager>();
    gm_->SetEnabled(false);
    MopScript& mop = engine_.CreateObject("Mop").AddComponent<MopScript>();
    mop.SetEnabled(false);
    gm_->MopController = &mop;
    for (int i = 0; i < props; ++i) {
      SceneObject& o = engine_.CreateObject("Stain");
      o.SetPosition(Vector3(2.0f * static_cast<float>(i), 0.0f, 5.0f));
      o.SetTag(i % 2 == 0 ? "GroundStain" : "Untagged");
      o.AddComponent<platform::BoxCollider>();
      o.AddComponent<BloodStainScript>().SetEnabled(false);
    }
    engine_.Tick(1.0f / 120.0f);
  }
  ~ProbeScene() {
    engine_.DestroyAll();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  void Aim(float x, Tools tool) {
    gm_->selectedTool = tool;
    camera_->SetPosition(Vector3(x, 0.0f, 0.0f));
    engine_.Tick(1.0f / 120.0f);
  }
  void Frame() { engine_.Tick(1.0f / 120.0f); }

 private:
  std::string folder_;
  platform::Engine engine_{
      platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1}};
  SceneObject* camera_ = nullptr;
  GameManager* gm_ = nullptr;
};

void BM_ProbeFrameOfferInView(benchmark::State& state) {
  ProbeScene scene(static_cast<int>(state.range(0)));
  scene.Aim(0.0f, Tools::Mop);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_ProbeFrameOfferInView)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ProbeFrameHintInView(benchmark::State& state) {
  ProbeScene scene(static_cast<int>(state.range(0)));
  scene.Aim(0.0f, Tools::Hand);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_ProbeFrameHintInView)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ProbeFrameNothingInView(benchmark::State& state) {
  ProbeScene scene(static_cast<int>(state.range(0)));
  scene.Aim(-100.0f, Tools::Mop);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_ProbeFrameNothingInView)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Alternating between a stain and a wall: the offer goes on and the clean-up runs every frame.
void BM_ProbeFrameLookingOnAndOff(benchmark::State& state) {
  ProbeScene scene(static_cast<int>(state.range(0)));
  bool onStain = false;
  for (auto _ : state) {
    onStain = !onStain;
    scene.Aim(onStain ? 0.0f : 2.0f, Tools::Mop);
  }
}
BENCHMARK(BM_ProbeFrameLookingOnAndOff)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
