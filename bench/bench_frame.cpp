// Frame cost of many active objects with a trivial Update.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

class Spinner : public platform::Component {
 public:
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};

void BM_FrameOfActiveObjects(benchmark::State& state) {
  platform::Engine engine(
      platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1});
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.CreateObject("Spinner").AddComponent<Spinner>();
  engine.Tick(1.0f / 120.0f);  // first frame runs Start
  for (auto _ : state) {
    engine.Tick(1.0f / 120.0f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfActiveObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
