// Frame cost of many running tweens, and of making and finishing short ones.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/tween/tween_manager.h"

namespace {

platform::EngineOptions Quiet() {
  return platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1};
}

// n objects, each with an endless yoyo move and scale running (two tweens per object).
void BM_FrameOfRunningTweens(benchmark::State& state) {
  platform::Engine engine(Quiet());
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    platform::SceneObject& o = engine.CreateObject("Item");
    engine.Tweens()
        .Move(o, platform::Vector3(1, 2, 3), 0.5f)
        .SetLoops(-1, platform::LoopType::Yoyo);
    engine.Tweens().Scale(o, 0.5f, 0.35f).SetLoops(-1, platform::LoopType::Yoyo);
  }
  engine.Tick(1.0f / 120.0f);
  for (auto _ : state) engine.Tick(1.0f / 120.0f);
  state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_FrameOfRunningTweens)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A panel's worth of short tweens made, played to the end and dropped each iteration.
void BM_MakeAndFinishTweens(benchmark::State& state) {
  platform::Engine engine(Quiet());
  platform::SceneObject& o = engine.CreateObject("Panel");
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) {
      engine.Tweens().ScaleY(o, 0.0f, 0.0f).From().OnComplete([&done] { ++done; });
    }
    engine.Tick(1.0f / 120.0f);
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_MakeAndFinishTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
