// Cost of the evidence hunt on its scene built in code (the test's HuntScene): one frame while a
// drag pans the view, and a tap's hit test among a level's items. Budgets: a panning frame
// under 0.25 ms, a hit test under 20 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../tests/common/hunt_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/layers.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

platform::EngineOptions Quiet() {
  return platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1};
}

// A level of n items, named in turn from a few names, like a real picture's clutter.
crewtest::HuntOptions LevelOf(int items) {
  static const char* const kNames[] = {"Knife", "Gun", "Phone", "Wallet", "Key", "Ring", "Pill"};
  crewtest::HuntOptions options;
  options.levels.assign(1, {});
  for (int i = 0; i < items; ++i) options.levels[0].push_back(kNames[i % 7]);
  return options;
}

// The hunt zoomed in, a finger held down and moving left and right: every frame pans.
void BM_HuntFramePanning(benchmark::State& state) {
  platform::Engine engine(Quiet());
  crewtest::HuntScene scene(engine, LevelOf(static_cast<int>(state.range(0))));
  scene.Open(kFrame);
  platform::Input& input = engine.GetInput();
  input.InjectScroll(3.0f);
  engine.Tick(kFrame);
  const platform::Vector2 from(700, 500);
  input.InjectPointerDown(from);
  engine.Tick(kFrame);
  int step = 0;
  float left = scene.camera->Object().Position().x;
  float right = left;
  for (auto _ : state) {
    // 40, 80, ... 320 pixels right of the press, then back to 40, and again.
    const int leg = step % 16 < 8 ? step % 8 : 7 - step % 8;
    const float x = from.x + 40.0f * static_cast<float>(1 + leg);
    input.InjectPointerMove({x, from.y});
    engine.Tick(kFrame);
    ++step;
    const float cameraX = scene.camera->Object().Position().x;
    left = std::min(left, cameraX);
    right = std::max(right, cameraX);
  }
  if (right - left < 0.05f) state.SkipWithError("the view did not pan");
  engine.DestroyAll();
}
BENCHMARK(BM_HuntFramePanning)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

// What a tap asks on its press and on its release: the ray through the camera to the item
// under the pointer, and whether that item's name is listed.
void BM_HuntTapHitTest(benchmark::State& state) {
  platform::Engine engine(Quiet());
  crewtest::HuntScene scene(engine, LevelOf(static_cast<int>(state.range(0))));
  scene.Open(kFrame);
  const HiddenObject& target = *scene.hunt->m_HiddenList.front();
  const platform::Vector2 at = scene.ScreenOf(target);
  const platform::LayerMask mask{static_cast<std::uint32_t>(scene.camera->cullingMask)};
  bool found = false;
  for (auto _ : state) {
    const auto hit = engine.Physics().Raycast(scene.camera->ScreenPointToRay(at),
                                              scene.camera->farClipPlane, mask, true);
    const auto* item = hit && hit->object ? hit->object->GetComponent<HiddenObject>() : nullptr;
    found = item != nullptr && scene.hunt->ExistInCurrentList(item->m_ObjectName);
    benchmark::DoNotOptimize(found);
  }
  if (!found) state.SkipWithError("the tap found no listed item");
  engine.DestroyAll();
}
BENCHMARK(BM_HuntTapHitTest)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
