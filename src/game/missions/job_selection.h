// JobSelection: the job board — the mode choice (House, Office) and the list of the next open
// jobs of a mode, each with a start panel.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// The board's panel component (the UI keeps it as MissionModeSelectionPanel).
class JobSelection : public platform::Component {
 public:
  std::vector<JobValues> HouseJobs;
  std::vector<JobValues> OfficeJobs;
  std::vector<platform::Ref<platform::SceneObject>> JobsTransform;  // one per list slot
  std::vector<platform::Ref<platform::SceneObject>> JobsInPanel;    // the job buttons
  platform::Ref<platform::SceneObject> ModeSelectionPanel;
  platform::Ref<platform::Button> HomeModeBtn;
  platform::Ref<platform::Button> OfcModeBtn;
  platform::Ref<platform::SceneObject> HomeMode_Arrow;
  platform::Ref<platform::SceneObject> SelectOfcModeBtn;
  platform::Ref<platform::SceneObject> OfcUnlockBtn;
  int Max_OfcAdValue = 2;
  platform::Ref<platform::Text> adValueTxt;
  platform::Ref<platform::Button> BackToSafeHouseBtn;
  platform::Ref<platform::SceneObject> MissionsSelectionPanel;
  platform::Ref<platform::SceneObject> MissionsPanel;
  platform::Ref<platform::Button> BackToModesBtn;
  platform::Ref<platform::SceneObject> startMissionPanel;
  platform::Ref<platform::Text> _title;
  platform::Ref<platform::Text> Desc;
  platform::Ref<platform::Text> bodyCount;
  platform::Ref<platform::Text> missionTime;
  platform::Ref<platform::Text> missionReward;
  platform::Ref<platform::Button> startJobBtn;
  platform::Ref<platform::Button> CloseMissionPanelBtn;

  // Set by the code.
  std::vector<JobValues> jobs;
  std::vector<platform::Ref<platform::SceneObject>> Missions;
  int jobIndex = 0;
  bool startedMission = false;

  void InitModes();
  void InitMissions(int index);
  void WatchVideo_To_UnlockMode();
  void Unlock_Mode();
  void UpdateModeAdValue();
  void SpawnMissions();
  void ShowStartMissionPanel(const JobValues& job);
  void HideStartMissionPanel();
  void StartMission(int index);
  void CloseMissionSelectionPanel();
  void CloseModeSelectionPanel();
  void SelectMode(int index);
  void HideMissions();

  static void Describe(platform::ClassBuilder<JobSelection>& b);

 private:
  // How many job buttons the list can show: the slots that have a button.
  std::size_t SlotCount() const;
  // Fills job button `slot` with the job, binds its click to the job's start panel and lets it
  // grow in after `delay` seconds.
  void ShowJobButton(std::size_t slot, const JobValues& job, float delay, bool pointer);
  // Replaces the code-connected click handlers of the button with the given one.
  void Rebind(const platform::Ref<platform::Button>& button, std::function<void()> onClick);
  // Shows the Office button as unlocked (true) or locked.
  void ShowOfficeUnlocked(bool unlocked);
};
