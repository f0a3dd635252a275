// Cost of the UI's per-frame work: the layout pass with no input, and a hit test for a press.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

platform::EngineOptions Quiet() {
  return platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1};
}

// A gameplay-like canvas: panels of buttons with labels, every fourth panel a grid. About 3
// objects per button (button, label) plus one per panel.
void BuildUi(platform::Engine& engine, int buttons) {
  platform::SceneObject& root = engine.CreateObject("Canvas");
  root.AddComponent<platform::Canvas>();
  const int perPanel = 10;
  for (int p = 0; p * perPanel < buttons; ++p) {
    platform::SceneObject& panel = engine.CreateObject("Panel" + std::to_string(p), &root);
    auto& rt = panel.AddComponent<platform::RectTransform>();
    rt.SetSizeDelta({600, 400});
    rt.SetAnchoredPosition({static_cast<float>(p % 5) * 100 - 200, 0});
    panel.AddComponent<platform::Image>();
    if (p % 4 == 0) panel.AddComponent<platform::GridLayoutGroup>();
    for (int b = 0; b < perPanel; ++b) {
      platform::SceneObject& button = engine.CreateObject("Button" + std::to_string(b), &panel);
      auto& brt = button.AddComponent<platform::RectTransform>();
      brt.SetSizeDelta({100, 40});
      brt.SetAnchoredPosition({0, static_cast<float>(b) * 45 - 200});
      button.AddComponent<platform::Image>();
      button.AddComponent<platform::Button>();
      platform::SceneObject& label = engine.CreateObject("Label", &button);
      label.AddComponent<platform::RectTransform>().SetAnchors({0, 0}, {1, 1});
      label.AddComponent<platform::Text>().text = "Buy";
    }
  }
  engine.Ui().UpdateLayout();
}

// The UI's frame step with no pointer activity: canvas drive, rectangle sync, layout groups.
void BM_UiRouteIdle(benchmark::State& state) {
  platform::Engine engine(Quiet());
  BuildUi(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) engine.Ui().Route();
}
BENCHMARK(BM_UiRouteIdle)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// Finding the topmost raycast target under a point (done once per press and release): a point
// on a button (found early in the reverse walk) and one beside every element (a full walk).
void BM_UiRaycastHit(benchmark::State& state) {
  platform::Engine engine(Quiet());
  BuildUi(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine.Ui().RaycastGraphic({960, 540}));
}
BENCHMARK(BM_UiRaycastHit)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastMiss(benchmark::State& state) {
  platform::Engine engine(Quiet());
  BuildUi(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine.Ui().RaycastGraphic({5, 5}));
}
BENCHMARK(BM_UiRaycastMiss)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
