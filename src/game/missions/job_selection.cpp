#include "game/missions/job_selection.h"

#include "game/ui/ui_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

void JobSelection::InitModes() { /* unbuilt */
}
void JobSelection::InitMissions(int) { /* unbuilt */
}
void JobSelection::WatchVideo_To_UnlockMode() { /* unbuilt */
}
void JobSelection::Unlock_Mode() { /* unbuilt */
}
void JobSelection::UpdateModeAdValue() { /* unbuilt */
}
void JobSelection::SpawnMissions() { /* unbuilt */
}
void JobSelection::ShowStartMissionPanel(const JobValues&) { /* unbuilt */
}
void JobSelection::HideStartMissionPanel() { /* unbuilt */
}
void JobSelection::StartMission(int) { /* unbuilt */
}
void JobSelection::CloseMissionSelectionPanel() { /* unbuilt */
}
void JobSelection::CloseModeSelectionPanel() { /* unbuilt */
}
void JobSelection::SelectMode(int) { /* unbuilt */
}
void JobSelection::HideMissions() { /* unbuilt */
}
void JobSelection::Describe(platform::ClassBuilder<JobSelection>& b) {
  b.Field("HouseJobs", &JobSelection::HouseJobs)
      .Field("OfficeJobs", &JobSelection::OfficeJobs)
      .Field("JobsTransform", &JobSelection::JobsTransform)
      .Field("HomeModeBtn", &JobSelection::HomeModeBtn)
      .Field("OfcModeBtn", &JobSelection::OfcModeBtn)
      .Field("HomeMode_Arrow", &JobSelection::HomeMode_Arrow)
      .Field("SelectOfcModeBtn", &JobSelection::SelectOfcModeBtn)
      .Field("OfcUnlockBtn", &JobSelection::OfcUnlockBtn)
      .Field("Max_OfcAdValue", &JobSelection::Max_OfcAdValue)
      .Field("adValueTxt", &JobSelection::adValueTxt)
      .Field("BackToSafeHouseBtn", &JobSelection::BackToSafeHouseBtn)
      .Field("MissionsSelectionPanel", &JobSelection::MissionsSelectionPanel)
      .Field("MissionsPanel", &JobSelection::MissionsPanel)
      .Field("BackToModesBtn", &JobSelection::BackToModesBtn)
      .Field("startMissionPanel", &JobSelection::startMissionPanel)
      .Field("_title", &JobSelection::_title)
      .Field("Desc", &JobSelection::Desc)
      .Field("bodyCount", &JobSelection::bodyCount)
      .Field("missionTime", &JobSelection::missionTime)
      .Field("missionReward", &JobSelection::missionReward)
      .Field("startJobBtn", &JobSelection::startJobBtn)
      .Field("CloseMissionPanelBtn", &JobSelection::CloseMissionPanelBtn)
      .Field("jobs", &JobSelection::jobs)
      .Field("Missions", &JobSelection::Missions)
      .Field("jobIndex", &JobSelection::jobIndex)
      .Field("startedMission", &JobSelection::startedMission)
      .Method("InitModes", &JobSelection::InitModes)
      .Method("InitMissions", &JobSelection::InitMissions)
      .Method("WatchVideo_To_UnlockMode", &JobSelection::WatchVideo_To_UnlockMode)
      .Method("Unlock_Mode", &JobSelection::Unlock_Mode)
      .Method("UpdateModeAdValue", &JobSelection::UpdateModeAdValue)
      .Method("SpawnMissions", &JobSelection::SpawnMissions)
      .Method("HideStartMissionPanel", &JobSelection::HideStartMissionPanel)
      .Method("StartMission", &JobSelection::StartMission)
      .Method("CloseMissionSelectionPanel", &JobSelection::CloseMissionSelectionPanel)
      .Method("CloseModeSelectionPanel", &JobSelection::CloseModeSelectionPanel)
      .Method("SelectMode", &JobSelection::SelectMode)
      .Method("HideMissions", &JobSelection::HideMissions);
}
