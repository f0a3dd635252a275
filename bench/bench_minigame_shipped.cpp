// The evidence hunt of the shipped game, opened as a player opens it (the early game's first
// run, then the hunt's button and its offer): a headless frame of level 1 while a drag pans the
// zoomed-in view (under 0.25 ms), and a tap's hit test among the level's items as the engine
// makes it on a press — the canvas first, then the ray through the camera to the item, then
// whether its name is listed (under 20 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/minigame/game_manager_fh.h"
#include "game/minigame/hidden_object.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_system.h"
#include "shipped_game.h"

namespace {

using crewbench::ShippedGame;

// The shipped game at the start of the hunt's level 1, its controller and camera found.
class InTheHunt {
 public:
  InTheHunt() {
    if (!game.PlayFirstRun() || !game.Play("open_hunt")) return;
    platform::Engine& engine = game.GetEngine();
    hunt = GameManagerFH::Instance(engine);
    camera = platform::Camera::Main(engine);
    if (engine.Scenes().ActiveScene().name != "EvidenceHunt" || hunt == nullptr ||
        camera == nullptr || !camera->orthographic) {
      game.Fail("the hunt did not open on its orthographic camera");
      return;
    }
    if (hunt->currentLevelIndex != 0 || hunt->m_HiddenList.empty())
      game.Fail("the hunt is not at the start of level 1 with its list filled");
  }

  // Items of the shown level.
  int Items() const {
    return static_cast<int>(hunt->levels[0]->GetComponentsInChildren<HiddenObject>().size());
  }

  ShippedGame game;
  GameManagerFH* hunt = nullptr;
  platform::Camera* camera = nullptr;
};

// Zoomed in by three wheel steps, a press on the picture and then moves left and right, one a
// frame: every frame routes the drag and pans the view within the picture.
void BM_ShippedHuntFramePanning(benchmark::State& state) {
  InTheHunt at;
  if (!at.game.Ok()) {
    state.SkipWithError(at.game.Error().c_str());
    return;
  }
  platform::Input& input = at.game.GetEngine().GetInput();
  input.InjectScroll(3.0f);
  at.game.Frame();
  const platform::Vector2 from(400, 400);  // bottom-left pixels: the picture, clear of the UI
  input.InjectPointerDown(from);
  at.game.Frame();
  float left = at.camera->Object().Position().x;
  float right = left;
  int step = 0;
  for (auto _ : state) {
    // 40, 80, ... 320 pixels right of the press, then back to 40, and again.
    const int leg = step % 16 < 8 ? step % 8 : 7 - step % 8;
    input.InjectPointerMove({from.x + 40.0f * static_cast<float>(1 + leg), from.y});
    at.game.Frame();
    ++step;
    const float x = at.camera->Object().Position().x;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  if (right - left < 0.05f) state.SkipWithError("the view did not pan");
  if (at.camera->orthographicSize >= 5.0f) state.SkipWithError("the view was not zoomed in");
  state.counters["items"] = at.Items();
}
BENCHMARK(BM_ShippedHuntFramePanning)->Unit(benchmark::kMicrosecond);

// A press where a listed item lies: no UI element there, the ray to the item, its name listed.
void BM_ShippedHuntTap(benchmark::State& state) {
  InTheHunt at;
  if (!at.game.Ok()) {
    state.SkipWithError(at.game.Error().c_str());
    return;
  }
  platform::Engine& engine = at.game.GetEngine();
  const HiddenObject& target = *at.hunt->m_HiddenList.front();
  const platform::Vector3 screen = at.camera->WorldToScreenPoint(target.Object().Position());
  const platform::Vector2 point(screen.x, screen.y);
  platform::LayerMask mask{static_cast<std::uint32_t>(at.camera->cullingMask)};
  if (const int ignore = engine.GetLayers().NameToLayer("Ignore Raycast"); ignore >= 0)
    mask.bits &= ~(1u << ignore);
  bool found = false;
  for (auto _ : state) {
    found = false;
    if (engine.Ui().RaycastGraphic(point) == nullptr) {
      const auto hit = engine.Physics().Raycast(at.camera->ScreenPointToRay(point),
                                                at.camera->farClipPlane, mask, true);
      const auto* item = hit && hit->object ? hit->object->GetComponent<HiddenObject>() : nullptr;
      found = item == &target && at.hunt->ExistInCurrentList(item->m_ObjectName);
    }
    benchmark::DoNotOptimize(found);
  }
  if (!found) state.SkipWithError("the tap did not reach the listed item");
  state.counters["items"] = at.Items();
}
BENCHMARK(BM_ShippedHuntTap)->Unit(benchmark::kMicrosecond);

}  // namespace
