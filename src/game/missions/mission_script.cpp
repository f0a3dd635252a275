#include "game/missions/mission_script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "game/ads/ads_calling_manager.h"
#include "game/analytics/fb_analytics.h"
#include "game/cleaning/vehicle_script.h"
#include "game/missions/mission_support.h"
#include "game/missions/task_script.h"
#include "game/persistence/file_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/format.h"
#include "platform/io/json.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr float kCountDownFrom = 10.0f;  // seconds left when the countdown shows
constexpr float kMoreTimeFrom = 60.0f;   // seconds left when the more-time offer shows
constexpr float kCompleteDelay = 1.0f;   // from the last task row to the completion

// Whole seconds of a time, truncated toward zero and kept within an int.
int WholeSeconds(float seconds) {
  if (std::isnan(seconds)) return 0;
  if (seconds >= 2147483520.0f) return INT_MAX;  // the largest float below 2^31
  if (seconds <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(seconds);
}

std::string TasksText(const SharedList<TaskValues>& tasks) {
  platform::Json list = platform::Json::array();
  for (const TaskValues& task : tasks) list.push_back(ToJson(task));
  return list.dump();
}

void Paint(platform::Graphic* graphic, const platform::Color& color) {
  if (graphic != nullptr) graphic->color = color;
}

}  // namespace

// --- start and timer -----------------------------------------------------------------------------

void MissionScript::OnEnable() {
  isComplete = false;
  Place_PackedDeadBodies();
  EnableDoors();
  // Taken before the first display, so that the time bar starts full.
  TotalMissionTime = LevelTime;
  if (isTimerEnabled) {
    CancelInvoke(timerCall_);
    MissionTimer();
    timerCall_ = InvokeRepeating([this] { MissionTimer(); }, 1.0f, 1.0f);
    GameManager* game = GameManager::Find(GetEngine());
    if (platform::Button* sense = game != nullptr ? game->_cleanerSenseBtn.Get() : nullptr) {
      sense->Object().SetActive(true);
    }
  }
}

void MissionScript::OnDisable() {
  CancelInvoke(timerCall_);
  timerCall_ = {};
}

void MissionScript::Update() {
  if (!isTimerEnabled || isComplete) return;
  // The clock stands while the player is in the settings.
  if (UIManager* ui = UIManager::Find(GetEngine());
      ui && ui->SettingsBg && ui->SettingsBg->ActiveInHierarchy()) {
    return;
  }
  if (LevelTime > 0.0f) LevelTime -= GetEngine().GetTime().deltaTime;
  if (LevelTime <= 0.0f && !TimerEnded) MissionFailed();
}

void MissionScript::MissionFailed() {
  platform::Engine& engine = GetEngine();
  TimerEnded = true;
  if (UIManager* ui = UIManager::Find(engine)) {
    missions::SetShown(ui->CountDown, false);
    missions::SetShown(ui->FailPanel, true);
    missions::SetText(ui->FailLvlNameTxt, MissionName);
  }
  Ads_Calling_Manager::ShowMediumBanner1(engine);
  FbAnalytics::LogEvent(engine, FbAnalytics::EventName("user_failed_", MissionName));
}

void MissionScript::MissionTimer() {
  if (isComplete) return;
  const int whole = WholeSeconds(LevelTime);
  minutes = whole / 60;
  seconds = whole % 60;
  time = platform::FormatInt00(minutes) + ":" + platform::FormatInt00(seconds);
  UIManager* ui = UIManager::Find(GetEngine());
  if (ui == nullptr) return;
  missions::SetShown(ui->MissionTimeObj, true);
  missions::SetText(ui->timeTxt, time);
  if (platform::Image* bar = ui->timeFillImg.Get()) {
    bar->SetFillAmount(TotalMissionTime > 0.0f ? LevelTime / TotalMissionTime : 0.0f);
  }
  if (LevelTime > 0.0f && LevelTime <= kCountDownFrom) {
    ShowTimeRed();
    missions::SetShown(ui->CountDown, true);
    missions::SetText(ui->CountDownTxt, platform::FormatFixed(LevelTime, 0));
  } else if (LevelTime <= kMoreTimeFrom) {
    missions::SetShown(ui->WatchVideoBtnForTime, true);
    ShowTimeRed();
  }
}

void MissionScript::ShowTimeRed() {
  UIManager* ui = UIManager::Find(GetEngine());
  if (ui == nullptr) return;
  const platform::Color red = platform::Color::Red();
  Paint(ui->timeLeftTxt.Get(), red);
  Paint(ui->timeFillImg.Get(), red);
  Paint(ui->timeTxt.Get(), red);
}

// --- tasks ---------------------------------------------------------------------------------------

void MissionScript::UpdateMissionTasks(TaskType type, int val) {
  const std::vector<platform::Ref<TaskScript>> rows = _tasks;  // a report may change the list
  for (const platform::Ref<TaskScript>& listed : rows) {
    TaskScript* row = listed.Get();
    if (row != nullptr && row->Type == type) row->UpdateProgress(val);
  }
  if (GameManager* game = GameManager::Find(GetEngine())) game->UpdateGameLevel(val);
}

void MissionScript::Map_TaskToGameData(const TaskValues& task) {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  data.MissionTasks.push_back(TaskValues{task.Type, task.Name, task.totalValue, task.Value});
  FileManager::SaveData(engine);
  GetLog().Info("mission tasks count is " + TasksText(data.MissionTasks));
}

void MissionScript::Update_TaskToGameData(TaskType Type, int val) {
  platform::Engine& engine = GetEngine();
  for (TaskValues& stored : GameData::Instance(engine).MissionTasks) {
    if (stored.Type == Type) stored.Value = val;
  }
  FileManager::SaveData(engine);
}

void MissionScript::Remove_TaskToGameData(TaskType Type) {
  platform::Engine& engine = GetEngine();
  SharedList<TaskValues>& stored = GameData::Instance(engine).MissionTasks;
  for (auto it = stored.begin(); it != stored.end();) {
    if (it->Type != Type) {
      ++it;
      continue;
    }
    it = stored.erase(it);
    GetLog().Info("mission tasks count is " + std::to_string(stored.size()));
  }
  GetLog().Info("mission tasks count is " + std::to_string(stored.size()));
  FileManager::SaveData(engine);
}

// A row at the end of its strike-through leaves the list with every row of its kind; after the
// last one the mission completes. A row that is no longer listed (the list was emptied, or a
// row of the same kind already took it away) changes nothing, so a mission completes once.
void MissionScript::Remove_Task(TaskScript& row) {
  const bool listed = std::any_of(_tasks.begin(), _tasks.end(),
                                  [&row](const platform::Ref<TaskScript>& r) { return r == &row; });
  if (!listed) {
    GetLog().Info("task row is not listed any more");
    return;
  }
  const TaskType type = row.Type;
  std::erase_if(_tasks, [type](const platform::Ref<TaskScript>& r) {
    const TaskScript* other = r.Get();
    return other != nullptr && other->Type == type;
  });
  if (!_tasks.empty()) {
    Remove_TaskToGameData(type);
    GetLog().Info("tasks count is " + std::to_string(_tasks.size()));
    return;
  }
  // The last row. Its stored copy (done) stays until the reward is paid: a game quit in the
  // second before completion comes back to a done row, which completes the mission again,
  // instead of to a fresh task list over objects that are already cleaned.
  GetLog().Info("tasks count is 0");
  if (UIManager* ui = UIManager::Find(GetEngine())) ui->HideTasksPanel();
  EmptyTasksList();
  isComplete = true;
  Invoke([this] { MissionComplete(); }, kCompleteDelay);
}

void MissionScript::EmptyTasksList() {
  _tasks.clear();
}

// --- completion ----------------------------------------------------------------------------------

void MissionScript::MissionComplete() {
  platform::Engine& engine = GetEngine();
  CloseDoors();
  GameManager* game = GameManager::Find(engine);
  platform::SceneObject* truck = game != nullptr ? game->CurrentVehicle.Get() : nullptr;
  platform::SceneObject* model = truck != nullptr ? truck->GetChild(0) : nullptr;
  if (VehicleScript* vehicle = model != nullptr ? model->GetComponent<VehicleScript>() : nullptr) {
    vehicle->EmptyVehicle();
  }
  if (!IsSafeHouseMission()) SetProps(false);
  // The emptied task list is saved with the payment, in one save: a game killed before it comes
  // back to the done task, which completes and pays the mission then, instead of to a fresh
  // task list over objects that are already cleaned.
  GameData& data = GameData::Instance(engine);
  data.MissionTasks.clear();
  if (UIManager* ui = UIManager::Find(engine)) {
    ui->MissionComplete(MoneyReward, StarsReward, MissionName);
  } else {
    FileManager::SaveData(engine);
  }
  GetLog().Error("after clear saved mission tasks are :" +
                 std::to_string(GameData::Instance(engine).MissionTasks.size()));
  GetLog().Info("mission complete");
  SavePrefInt(engine, ProgressKeys::kRemoveStains, 0);
  SavePrefInt(engine, ProgressKeys::kCollectBody, 0);
  SavePrefInt(engine, ProgressKeys::kCollectTrash, 0);
}

bool MissionScript::IsSafeHouseMission() const {
  const GameManager* game = GameManager::Find(GetEngine());
  if (game == nullptr) return false;
  return std::any_of(game->SafeHouseMissions.begin(), game->SafeHouseMissions.end(),
                     [this](const platform::Ref<MissionScript>& m) { return m == this; });
}

void MissionScript::Describe(platform::ClassBuilder<MissionScript>& b) {
  b.Field("MissionName", &MissionScript::MissionName)
      .Field("MoneyReward", &MissionScript::MoneyReward)
      .Field("StarsReward", &MissionScript::StarsReward)
      .Field("isTimerEnabled", &MissionScript::isTimerEnabled)
      .Field("LevelTime", &MissionScript::LevelTime)
      .Field("PlayerPos", &MissionScript::PlayerPos)
      .Field("VehiclePos", &MissionScript::VehiclePos)
      .Field("Cutscene", &MissionScript::Cutscene)
      .Field("CutsceneDuration", &MissionScript::CutsceneDuration)
      .Field("DisableExtra", &MissionScript::DisableExtra)
      .Field("ExtraThings", &MissionScript::ExtraThings)
      .Field("Props", &MissionScript::Props)
      .Field("Doors", &MissionScript::Doors)
      .Field("ObjectToClean", &MissionScript::ObjectToClean)
      .Field("PackedDeadBody", &MissionScript::PackedDeadBody)
      .Field("Tasks", &MissionScript::Tasks)
      .Field("_tasks", &MissionScript::_tasks)
      .Field("isComplete", &MissionScript::isComplete)
      .Field("TimerEnded", &MissionScript::TimerEnded)
      .Field("TotalMissionTime", &MissionScript::TotalMissionTime)
      .Field("minutes", &MissionScript::minutes)
      .Field("seconds", &MissionScript::seconds)
      .Field("time", &MissionScript::time)
      .Method("MissionComplete", &MissionScript::MissionComplete)
      .Method("EmptyTasksList", &MissionScript::EmptyTasksList)
      .Method("Place_PackedDeadBodies", &MissionScript::Place_PackedDeadBodies)
      .Method("SetProps", &MissionScript::SetProps)
      .Method("DisableExtraThings", &MissionScript::DisableExtraThings)
      .Method("EnableDoors", &MissionScript::EnableDoors)
      .Method("CloseDoors", &MissionScript::CloseDoors)
      .Method("EnableCleanSenser", &MissionScript::EnableCleanSenser)
      .Method("DisableCleanSenser", &MissionScript::DisableCleanSenser)
      .Method("cleanPercentedStains", &MissionScript::cleanPercentedStains);
}
