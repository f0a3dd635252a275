// The safe house's computer in the shipped game: opening it on its store page with every one of
// the store's eight catalogues built — the tools tab (mops, washers, buckets, trash bins,
// sponges), then the safe-house tab (walls, floors) and the trucks tab — headless, under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "game/scene/game_manager.h"
#include "game/store/cars_panel_script.h"
#include "game/store/safe_house_panel_script.h"
#include "game/store/store_controller.h"
#include "game/store/store_handler_script.h"
#include "game/store/store_tools_script.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "shipped_game.h"

namespace {

using crewbench::ShippedGame;

constexpr const char* kComputerButton = "Canvas/ActionLayer/ComputerButton";
constexpr const char* kCloseButton =
    "Canvas/Panels/Computer/ComputerPanel/Screen/Header/CloseButton";

bool Shown(const platform::Component* component) {
  return component != nullptr && component->Object().ActiveInHierarchy();
}

// In the safe house after the first run's tutorial, at the computer's desk with the computer
// shut and offered.
class AtTheComputer {
 public:
  AtTheComputer() {
    if (!game.Play("to_truck") || !game.Play("to_computer")) return;
    open_ = game.Get<platform::Button>(kComputerButton);
    close_ = game.Get<platform::Button>(kCloseButton);
    GameManager* manager = GameManager::Find(game.GetEngine());
    store_ = manager != nullptr ? manager->_Store.Get() : nullptr;
    page_ = store_ != nullptr ? store_->StorePanel.Get() : nullptr;
    if (game.Ok() && (page_ == nullptr || !page_->SafeHouseBtn || !page_->CarsBtn))
      game.Fail("no computer with a store page and its tabs");
    if (game.Ok() && !open_->Object().ActiveInHierarchy())
      game.Fail("the computer is not offered at its desk");
  }

  // The computer's button as a tap ends it, then the safe-house and trucks tabs as tapped.
  void OpenAllTabs() {
    open_->onClick.Emit();
    tools = tools && Shown(page_->ToolsPanel.Get());
    page_->SafeHouseBtn->onClick.Emit();
    safeHouse = safeHouse && Shown(page_->SafeHousePanel.Get());
    page_->CarsBtn->onClick.Emit();
  }
  bool CarsShown() const { return Shown(page_->CarsPanel.Get()); }
  // Shuts the computer and lets its closing tween end.
  void Close() {
    close_->onClick.Emit();
    game.Frames(static_cast<int>(0.4f / crewbench::kFrame));
  }

  ShippedGame game;
  bool tools = true;
  bool safeHouse = true;

 private:
  platform::Button* open_ = nullptr;
  platform::Button* close_ = nullptr;
  StoreController* store_ = nullptr;
  StoreHandlerScript* page_ = nullptr;
};

// The opening with its three tabs and the frame that follows (the panel's first frame of its
// grow-in).
void BM_ShippedOpenStorePage(benchmark::State& state) {
  AtTheComputer computer;
  if (!computer.game.Ok()) {
    state.SkipWithError(computer.game.Error().c_str());
    return;
  }
  bool cars = true;
  for (auto _ : state) {
    computer.OpenAllTabs();
    computer.game.Frame();
    state.PauseTiming();
    cars = cars && computer.CarsShown();
    computer.Close();
    state.ResumeTiming();
  }
  if (!computer.tools || !computer.safeHouse || !cars)
    state.SkipWithError("a tab of the store page did not show");
}
// A fixed count: each opening is followed by the frames of its closing, outside the timing.
BENCHMARK(BM_ShippedOpenStorePage)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
