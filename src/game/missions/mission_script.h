// MissionScript: one mission (a safe-house mission or a job) — its configuration, its timer, the
// progress reports of the tools, the stored task list and packed bodies, and its end.
#pragma once

#include <string>
#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/delayed_calls.h"

class TaskScript;

// On the mission's scene object; the scene controller activates it when the mission starts.
class MissionScript : public platform::Component {
 public:
  std::string MissionName;
  int MoneyReward = 0;
  int StarsReward = 0;
  bool isTimerEnabled = false;
  float LevelTime = 0.0f;                           // seconds left
  platform::Ref<platform::SceneObject> PlayerPos;   // marker: position and rotation
  platform::Ref<platform::SceneObject> VehiclePos;  // marker: position and rotation
  platform::Ref<platform::SceneObject> Cutscene;
  float CutsceneDuration = 0.0f;
  bool DisableExtra = false;
  std::vector<platform::Ref<platform::SceneObject>> ExtraThings;
  std::vector<platform::Ref<platform::SceneObject>> Props;
  std::vector<platform::Ref<platform::SceneObject>> Doors;
  std::vector<platform::Ref<platform::SceneObject>> ObjectToClean;
  const platform::Template* PackedDeadBody = nullptr;
  std::vector<TaskValues> Tasks;

  // Set by the code.
  std::vector<platform::Ref<TaskScript>> _tasks;
  bool isComplete = false;
  bool TimerEnded = false;
  float TotalMissionTime = 0.0f;
  int minutes = 0;
  int seconds = 0;
  std::string time;

  void OnEnable() override;
  void OnDisable() override;  // the timer display stops with the mission
  void Update() override;     // the timer

  void MissionTimer();
  // The time ran out: the fail panel, its banner and the analytics event.
  void MissionFailed();
  void UpdateMissionTasks(TaskType type, int val);
  void Map_TaskToGameData(const TaskValues& task);
  void Update_TaskToGameData(TaskType Type, int val);
  void Remove_TaskToGameData(TaskType Type);
  void Remove_Task(TaskScript& row);
  void MissionComplete();
  void EmptyTasksList();
  void Map_PackedDeadToGameData(platform::SceneObject& body);
  void Remove_PackedDeadFromGameData(platform::SceneObject& body);
  void Place_PackedDeadBodies();
  void SetProps(bool value);
  void DisableExtraThings();
  void EnableDoors();
  void CloseDoors();
  void EnableCleanSenser();
  void DisableCleanSenser();
  void cleanPercentedStains(int percentage);
  // True while the clean-stains reward is cleaning (its reports open no new offer).
  bool IsCleaningByReward() const { return cleaningByReward_; }

  static void Describe(platform::ClassBuilder<MissionScript>& b);

 private:
  // The timer's label, bar and time text turn red.
  void ShowTimeRed();
  // One of the scene controller's safe-house missions (their props are the safe house's).
  bool IsSafeHouseMission() const;

  platform::CallHandle timerCall_;
  bool bodiesPlaced_ = false;  // the stored packed bodies are placed once per scene run
  bool cleaningByReward_ = false;
};
