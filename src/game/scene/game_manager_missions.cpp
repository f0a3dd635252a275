// The scene controller's missions: starting a safe-house mission or a job, the job's opening
// cutscene, the mission name panel, making the mission playable, and moving on between the
// safe-house missions.
#include <string>
#include <vector>

#include "game/ads/ads_calling_manager.h"
#include "game/analytics/fb_analytics.h"
#include "game/app/sound_manager.h"
#include "game/cleaning/blood_color_selection.h"
#include "game/missions/mission_script.h"
#include "game/missions/tutorial_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/outline.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// The mission of list at index, or null when the list has no such mission.
MissionScript* MissionAt(const std::vector<platform::Ref<MissionScript>>& list, int index) {
  // Both ends are checked, so in a list of four the indexes 0 to 3 pass while -1 and 4 give null.
  // The cast keeps the comparison signed; an empty slot in range gives null as well.
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].Get();
}

}  // namespace

// Clears the stage before a mission starts. The player and the vehicle stay off until
// EnableMission puts them in place and switches them on again.
void GameManager::DeactivateAllMissions() {
  if (cutsceneRoutine_ && GetEngine().Routines().IsRunning(cutsceneRoutine_)) {
    // Another mission starts over a running cutscene: it simply goes away.
    StopRoutine(cutsceneRoutine_);
    // EndCutScene is not used here: it would mark the cutscene as played and open the name panel
    // for the mission being left. A cutscene cut off this way plays again the next time its job
    // starts.
    if (cutsceneObject_) cutsceneObject_->SetActive(false);
    if (SkipCutScene) SkipCutScene->SetActive(false);
    if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->UnmuteBg();
  }
  cutsceneRoutine_ = {};
  cutsceneObject_.Reset();
  for (const auto* list : {&Missions, &SafeHouseMissions}) {
    for (const auto& mission : *list) {
      if (mission) mission->Object().SetActive(false);
    }
  }
  if (_Player) _Player->SetActive(false);
  if (CurrentVehicle) CurrentVehicle->SetActive(false);
}

// Stores the index, makes the mission current and hands over to the name panel; the mission's own
// object stays off until EnableMission. An index without a mission returns before anything has
// changed.
void GameManager::InitializeSafeHouseMission(int index) {
  MissionScript* mission = MissionAt(SafeHouseMissions, index);
  if (mission == nullptr) {
    GetLog().Error("The scene has no safe-house mission " + std::to_string(index));
    return;
  }
  StopCleanerSense();
  DeactivateAllMissions();
  GameData& data = GameData::Instance(GetEngine());
  data.MissionIndex = index;
  Save();
  CurrentMission = mission;
  SetSafeHouseProps(true);
  // This overwrites the name on the mission itself, so the name panel, the task rows and the
  // analytics event in EnableMission all take the new one.
  if (data.CheckComputer) mission->MissionName = "Next Mission";
  // EnableMission reads this flag to decide on the sink prompt; for jobs SetPlayer sets it back to
  // false.
  isSafeHouseMission = true;
  ToolActive = true;  // so that selecting the hand closes the panel
  SelectTool(static_cast<int>(Tools::Hand));
  // The name panel enables the mission when it closes; without an interface, at once.
  if (UIManager* ui = Ui()) {
    ui->ShowMissionPanel(mission->MissionName);
  } else if (!mission->Object().ActiveSelf()) {
    EnableMission();
  }
}

// Puts the start of a job behind the loading panel. The callback holds a Ref and checks it,
// because the manager may be gone by the time the panel runs it.
void GameManager::ToMission(int index) {
  platform::Ref<GameManager> self(this);
  auto start = [self, index] {
    GameManager* manager = self.Get();
    if (manager == nullptr) return;
    manager->InitializeMission(index);
    Ads_Calling_Manager::ShowBanner1(manager->GetEngine());
    Ads_Calling_Manager::ShowBanner2(manager->GetEngine());
  };
  if (UIManager* ui = Ui()) {
    ui->ShowLoadingPanel(true, start);
  } else {
    start();
  }
}

void GameManager::ReturnFromMissingJob(int index) {
  GameData& data = GameData::Instance(GetEngine());
  GetLog().Error("The scene has no job " + std::to_string(index) + " in the " +
                 EnumName(data.CurrentMode) + " list: back to the safe house");
  if (data.InMission) {
    // The stored job cannot be played; its tasks would otherwise land on the next job.
    data.InMission = false;
    data.MissionTasks.clear();
    Save();
  }
  SetVehicle();
  SpawnPlayerAtSafeHouse();
}

// Starts the job at index of the list in use, fresh or resumed. The job is stored as running
// before its cutscene, so the record already names it if the run ends while the cutscene plays.
void GameManager::InitializeMission(int index) {
  MissionScript* mission = MissionAt(Missions, index);
  if (mission == nullptr) {
    ReturnFromMissingJob(index);
    return;
  }
  platform::Engine& engine = GetEngine();
  StopCleanerSense();
  DeactivateAllMissions();
  GameData& data = GameData::Instance(engine);
  data.MissionIndex = index;
  data.InMission = true;
  Save();
  CurrentMissionIndex = index;  // also when a job is resumed at scene start
  CurrentMission = mission;
  SetSafeHouseProps(false);
  mission->SetProps(true);

  // The key joins the job index and the mode name, so the same index in two modes keeps two
  // separate played marks.
  const std::string key = CutsceneKey(data.MissionIndex, EnumName(data.CurrentMode));
  const int played = PrefInt(engine, key, 0);
  GetLog().Info("cutscene val is " + std::to_string(played));
  // The cutscene needs both an object and a played mark of 0. Once EndCutScene has saved 1, the
  // next start of this job goes straight to SetPlayer.
  if (mission->Cutscene && played == 0) {
    UIManager* ui = Ui();
    // SetPlayer shows the controls again once the cutscene has ended or was skipped.
    if (ui != nullptr && ui->ControlsPanel) ui->ControlsPanel->SetActive(false);
    // Set before the routine starts, since EndCutScene saves the played mark under this key.
    cutsceneKey_ = key;
    cutsceneRoutine_ = StartRoutine(CutScene(mission->Cutscene, mission->CutsceneDuration));
  } else {
    SetPlayer();
  }
}

platform::Routine GameManager::CutScene(platform::Ref<platform::SceneObject> cutscene,
                                        float duration) {
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->MuteBg();
  if (CurrentMission && CurrentMission->DisableExtra) CurrentMission->DisableExtraThings();
  cutsceneObject_ = cutscene;
  if (cutscene) cutscene->SetActive(true);
  if (SkipCutScene) SkipCutScene->SetActive(true);
  // A skip stops the routine during this wait, so the lines below do not run then and
  // Skip_CutScene does the closing itself.
  co_await platform::WaitSeconds{duration};
  // The handle is emptied first, so a skip arriving during the closing steps finds no running
  // cutscene and cannot close it twice.
  cutsceneRoutine_ = {};
  EndCutScene();
}

void GameManager::EndCutScene() {
  if (SkipCutScene) SkipCutScene->SetActive(false);
  if (cutsceneObject_) cutsceneObject_->SetActive(false);
  cutsceneObject_.Reset();
  SavePrefInt(GetEngine(), cutsceneKey_, 1);  // a job's cutscene plays once
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->UnmuteBg();
  SetPlayer();
}

// Only asks for the video; the cutscene keeps running until Skip_CutScene is called.
void GameManager::WatchVideo_To_SkipCutScene() {
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "SkipCutScene");
}

void GameManager::Skip_CutScene() {
  // A reward that arrives after the cutscene has ended has nothing left to skip (the name
  // panel must not open twice).
  if (!cutsceneRoutine_ || !GetEngine().Routines().IsRunning(cutsceneRoutine_)) return;
  // Without this stop the wait would still run out later and EndCutScene would run a second time.
  StopRoutine(cutsceneRoutine_);
  cutsceneRoutine_ = {};
  EndCutScene();
  GetLog().Info("cutscene is skipped");
}

// Marks the mission as a job and opens its name panel. The player is not moved here; EnableMission
// does that.
void GameManager::SetPlayer() {
  isSafeHouseMission = false;
  UIManager* ui = Ui();
  if (ui == nullptr) {
    EnableMission();  // no name panel to wait for
    return;
  }
  if (ui->ControlsPanel) ui->ControlsPanel->SetActive(true);
  if (CurrentMission) ui->ShowMissionPanel(CurrentMission->MissionName);
}

void GameManager::EnableMission() {
  MissionScript* mission = CurrentMission.Get();
  if (mission == nullptr) return;
  platform::Engine& engine = GetEngine();
  // PlaceAt also switches its object on, which brings back what DeactivateAllMissions hid. Both
  // stand at their markers before the mission's object becomes active.
  PlaceAt(_Player.Get(), mission->PlayerPos.Get());
  PlaceAt(CurrentVehicle.Get(), mission->VehiclePos.Get());
  mission->Object().SetActive(true);
  IsLevelStarted = true;
  UIManager* ui = Ui();
  // A restarted job's objects start fresh now; the failure flag may go five seconds later.
  if (ui != nullptr && IsFailedRestart(engine)) ui->Invoke([ui] { ui->ResetFail_Pref(); }, 5.0f);
  if (ui != nullptr && ui->ToolsButton) ui->ToolsButton->SetActive(true);

  GameData& data = GameData::Instance(engine);
  // An empty stored list means a fresh start: the mission's own tasks are shown and stored.
  // Otherwise the mission is resumed, and the rows come from the stored tasks instead.
  if (data.MissionTasks.empty()) {
    if (ui != nullptr) ui->AddJobTasks(mission->Tasks, mission->MissionName);
    GetLog().Info("mission tasks are " + std::to_string(mission->Tasks.size()));
    // A copy: storing a task may save and touch the record, never the mission's own list.
    const std::vector<TaskValues> tasks = mission->Tasks;
    for (const TaskValues& task : tasks) mission->Map_TaskToGameData(task);
  } else {
    GetLog().Info("mission saved tasks are " + std::to_string(data.MissionTasks.size()));
    const std::vector<TaskValues> saved = data.MissionTasks.Items();
    if (ui != nullptr) ui->AddJobTasks(saved, mission->MissionName);
  }
  if (isSafeHouseMission && CheckIfToolsDirty() && ui != nullptr) ui->ShowCleanInSink(true);
  FbAnalytics::LogEvent(engine, FbAnalytics::EventName("user_started_", mission->MissionName));
}

// The stored task list and its rows are emptied before the next safe-house step starts.
void GameManager::ClearMissionTasks() {
  GameData& data = GameData::Instance(GetEngine());
  data.MissionTasks.clear();
  Save();
  GetLog().Error("after clear saved mission tasks are :" +
                 std::to_string(data.MissionTasks.size()));
  if (UIManager* ui = Ui()) {
    ui->HideTasksPanel();
    ui->EmptyTaskGrid();
  }
  // CurrentMission must still be the mission being left, so this has to run before the next one is
  // initialized.
  if (CurrentMission) CurrentMission->EmptyTasksList();
}

// Goes to index 1, the second safe-house mission, whichever one is current. The tasks are cleared
// first, or EnableMission would take the old ones for saved progress.
void GameManager::ToNextMission() {
  ClearMissionTasks();
  if (GameManager* manager = GameManager::Find(GetEngine())) {
    manager->InitializeSafeHouseMission(1);
  }
}

// Each string repeats its member's name. Internal steps such as EndCutScene and
// DeactivateAllMissions are left out of the list.
void GameManager::DescribeMissions(platform::ClassBuilder<GameManager>& b) {
  b.Field("_tutorial", &GameManager::_tutorial)
      .Field("SafeHouseProps", &GameManager::SafeHouseProps)
      .Field("SafeHouseMissions", &GameManager::SafeHouseMissions)
      .Field("HouseMissions", &GameManager::HouseMissions)
      .Field("OfcMissions", &GameManager::OfcMissions)
      .Field("Missions", &GameManager::Missions)
      .Field("_Player", &GameManager::_Player)
      .Field("PlayerSafeHouse", &GameManager::PlayerSafeHouse)
      .Field("VehicleSafeHouse", &GameManager::VehicleSafeHouse)
      .Field("Vehicles", &GameManager::Vehicles)
      .Field("VehicleTextures", &GameManager::VehicleTextures)
      .Field("SkipCutScene", &GameManager::SkipCutScene)
      .Field("_Computer", &GameManager::_Computer)
      .Field("computerBtn", &GameManager::computerBtn)
      .Field("computerArrow", &GameManager::computerArrow)
      .Field("_Store", &GameManager::_Store)
      .Field("BodyTutorialObj", &GameManager::BodyTutorialObj)
      .Field("_bloodColorSelection", &GameManager::_bloodColorSelection)
      .Field("CurrentMission", &GameManager::CurrentMission)
      .Field("CurrentVehicle", &GameManager::CurrentVehicle)
      .Field("isSafeHouseMission", &GameManager::isSafeHouseMission)
      .Field("CurrentMissionIndex", &GameManager::CurrentMissionIndex)
      .Field("IsLevelStarted", &GameManager::IsLevelStarted)
      .Method("Init", &GameManager::Init)
      .Method("InitializeSafeHouseMission", &GameManager::InitializeSafeHouseMission)
      .Method("ToMission", &GameManager::ToMission)
      .Method("InitializeMission", &GameManager::InitializeMission)
      .Method("SetPlayer", &GameManager::SetPlayer)
      .Method("EnableMission", &GameManager::EnableMission)
      .Method("WatchVideo_To_SkipCutScene", &GameManager::WatchVideo_To_SkipCutScene)
      .Method("Skip_CutScene", &GameManager::Skip_CutScene)
      .Method("ToNextMission", &GameManager::ToNextMission);
}
