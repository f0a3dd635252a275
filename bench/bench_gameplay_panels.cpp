// The gameplay UI of the shipped game at work: a headless frame with the result panel counting
// its figures up while the task panel is open with its rows (under 0.25 ms), and opening the job
// board at the truck (under 1 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "game/cleaning/vehicle_script.h"
#include "game/missions/job_selection.h"
#include "game/missions/mission_script.h"
#include "game/scene/game_manager.h"
#include "game/ui/delayed_counter.h"
#include "game/ui/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shipped_game.h"

namespace {

using crewbench::ShippedGame;

constexpr const char* kCompletePanel = "Canvas/Panels/CompletePanel";
constexpr const char* kMoneyFigure = "Canvas/Panels/CompletePanel/Card/MoneyRow/Amount";
constexpr const char* kStarsFigure = "Canvas/Panels/CompletePanel/Card/StarsRow/Amount";
constexpr const char* kBottomButtons = "Canvas/Panels/CompletePanel/Card/BottomButtons";
constexpr const char* kTaskGrid = "Canvas/ControlsPanel/TasksPanel/Grid";
constexpr const char* kStartJob = "Canvas/ActionLayer/StartJobButton";

bool Shown(ShippedGame& game, const char* path) {
  platform::SceneObject* object = game.GetEngine().FindByPath(path);
  return object != nullptr && object->ActiveInHierarchy();
}

// Plays the first job through to its result panel.
bool FinishFirstJob(ShippedGame& game) {
  return game.Play("to_truck") && game.Play("start_first_job") && game.Play("finish_first_job") &&
         game.RunUntil([&game] { return Shown(game, kCompletePanel); }, 15.0f,
                       "showing the result panel");
}

// The first job just finished: its result panel counts the pay up, and the task panel is open
// again with the job's rows (the game closes it as the last row goes; here it is reopened with
// the same list, as the job's start opens it).
class ResultWithTasks {
 public:
  ResultWithTasks() {
    if (!FinishFirstJob(game)) return;
    money_ = game.Get<DelayedCounter>(kMoneyFigure);
    stars_ = game.Get<DelayedCounter>(kStarsFigure);
    buttons_ = game.At(kBottomButtons);
    grid_ = game.At(kTaskGrid);
    ui_ = UIManager::Find(game.GetEngine());
    GameManager* manager = GameManager::Find(game.GetEngine());
    MissionScript* job = manager != nullptr ? manager->CurrentMission.Get() : nullptr;
    if (ui_ == nullptr || job == nullptr) game.Fail("no UI manager or finished job");
    if (!game.Ok()) return;
    ui_->AddJobTasks(job->Tasks, job->MissionName);
    rows_ = job->Tasks.size();
    game.RunUntil([this] { return grid_->ChildCount() == rows_; }, 5.0f, "listing the tasks");
    game.Frames(static_cast<int>(1.0f / crewbench::kFrame));  // the last row grows in
    if (game.Ok() && !(Shown(game, kTaskGrid) && Shown(game, kCompletePanel)))
      game.Fail("the result and task panels are not both open");
  }

  // Counts the result's figures again, as the panel does, once the last count has ended.
  void KeepCounting() {
    if (!buttons_->ActiveSelf()) return;
    buttons_->SetActive(false);
    ++counts;
    money_->StartCounting(true, 0, ui_->Money, [this] {
      stars_->StartCounting(false, 0, ui_->Stars, [this] { buttons_->SetActive(true); });
    });
  }
  bool Counting() const { return !buttons_->ActiveSelf(); }

  ShippedGame game;
  int counts = 0;

 private:
  DelayedCounter* money_ = nullptr;
  DelayedCounter* stars_ = nullptr;
  platform::SceneObject* buttons_ = nullptr;
  platform::SceneObject* grid_ = nullptr;
  UIManager* ui_ = nullptr;
  std::size_t rows_ = 0;
};

void BM_ShippedResultCountingWithTasks(benchmark::State& state) {
  ResultWithTasks scene;
  if (!scene.game.Ok()) {
    state.SkipWithError(scene.game.Error().c_str());
    return;
  }
  long countingFrames = 0;
  for (auto _ : state) {
    if (!scene.Counting()) {
      state.PauseTiming();
      scene.KeepCounting();
      state.ResumeTiming();
    }
    scene.game.Frame();
    if (scene.Counting()) ++countingFrames;
  }
  state.counters["counting_share"] =
      static_cast<double>(countingFrames) / static_cast<double>(state.iterations());
  if (!Shown(scene.game, kTaskGrid)) state.SkipWithError("the task panel closed while measuring");
}
// Fixed counts: each run plays the game up to the scene first, and each opening of the board is
// followed by the frames of its closing, outside the timing.
BENCHMARK(BM_ShippedResultCountingWithTasks)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// At the truck with the start-job offer shown: before the first job (the board opens on the
// House list and saves the choice) or after it (the board opens on the mode choice).
class AtTheTruck {
 public:
  explicit AtTheTruck(bool afterFirstJob) {
    const bool there = afterFirstJob
                           ? FinishFirstJob(game) &&
                                 game.RunUntil([this] { return Shown(game, kBottomButtons); },
                                               10.0f, "done counting the result") &&
                                 game.Play("back_to_truck")
                           : game.Play("to_truck");
    if (!there) return;
    start_ = game.Get<platform::Button>(kStartJob);
    if (UIManager* ui = UIManager::Find(game.GetEngine()))
      board_ = ui->MissionModeSelectionPanel.Get();
    if (game.Ok() && (board_ == nullptr || !Shown(game, kStartJob)))
      game.Fail("no job board, or the truck offers no job");
  }
  // The truck's button as a tap ends it: the board opens.
  void Open() { start_->onClick.Emit(); }
  // Closes whatever the opening showed and lets its tweens end.
  void Close() {
    board_->CloseMissionSelectionPanel();
    board_->CloseModeSelectionPanel();
    game.Frames(static_cast<int>(0.6f / crewbench::kFrame));
  }
  bool BoardShown() {
    auto shown = [](const platform::Ref<platform::SceneObject>& panel) {
      return panel && panel->ActiveInHierarchy();
    };
    return shown(board_->MissionsSelectionPanel) || shown(board_->ModeSelectionPanel);
  }

  ShippedGame game;

 private:
  platform::Button* start_ = nullptr;
  JobSelection* board_ = nullptr;
};

// The tap's click and the frame that follows it (the board's first frame of its grow-in).
void BM_ShippedOpenJobBoard(benchmark::State& state) {
  AtTheTruck truck(state.range(0) != 0);
  if (!truck.game.Ok()) {
    state.SkipWithError(truck.game.Error().c_str());
    return;
  }
  bool opened = true;
  for (auto _ : state) {
    truck.Open();
    truck.game.Frame();
    state.PauseTiming();
    opened = opened && truck.BoardShown();
    truck.Close();
    state.ResumeTiming();
  }
  if (!opened) state.SkipWithError("the board did not open");
}
BENCHMARK(BM_ShippedOpenJobBoard)
    ->ArgName("after_first_job")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
