#include "game/scene/game_manager.h"

#include "game/cleaning/blood_color_selection.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_picker.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/core/singleton.h"
#include "game/missions/mission_script.h"
#include "game/missions/tutorial_manager.h"
#include "game/scene/tool_selector.h"
#include "game/store/store_controller.h"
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

GameManagerRunState& GameManager::RunState(platform::Engine& engine) {
  return engine.Context<GameManagerRunState>();
}
void GameManager::Awake() {
  Slot(GetEngine()).Reset(this);
}
void GameManager::SetVehicle() { /* unbuilt */
}
void GameManager::SpawnPlayerAtSafeHouse() { /* unbuilt */
}
void GameManager::InitializeSafeHouseMission(int) { /* unbuilt */
}
void GameManager::ToMission(int) { /* unbuilt */
}
void GameManager::InitializeMission(int) { /* unbuilt */
}
void GameManager::SetPlayer() { /* unbuilt */
}
void GameManager::EnableMission() { /* unbuilt */
}
void GameManager::WatchVideo_To_SkipCutScene() { /* unbuilt */
}
void GameManager::Skip_CutScene() { /* unbuilt */
}
void GameManager::ToNextMission() { /* unbuilt */
}
void GameManager::EnableComputer() { /* unbuilt */
}
void GameManager::DisableComputer() { /* unbuilt */
}
void GameManager::OpenStore() { /* unbuilt */
}
void GameManager::SetSafeHouseProps(bool) { /* unbuilt */
}
void GameManager::UpdateCurrency() { /* unbuilt */
}
void GameManager::UpdateGameLevel(int) { /* unbuilt */
}
void GameManager::GiveMissionReward() { /* unbuilt */
}
void GameManager::ChangeRotation(float) { /* unbuilt */
}
void GameManager::AddPlayerSpeed(float) { /* unbuilt */
}
void GameManager::SelectTool(int) { /* unbuilt */
}
void GameManager::ShowHideTools() { /* unbuilt */
}
void GameManager::CheckToolsStatus() { /* unbuilt */
}
void GameManager::EnablePlayerTool() { /* unbuilt */
}
void GameManager::EnableToolArrow() { /* unbuilt */
}
void GameManager::ToolBtn_Enabler() { /* unbuilt */
}
void GameManager::DisableToolArrow() { /* unbuilt */
}
void GameManager::EnableToolDirty() { /* unbuilt */
}
void GameManager::DisableToolDirty() { /* unbuilt */
}
void GameManager::EnableCleanInSink() { /* unbuilt */
}
void GameManager::DisableCleanInSink() { /* unbuilt */
}
bool GameManager::CheckIfToolsDirty() { /* unbuilt */
  return false;
}
void GameManager::CleanAllTools() { /* unbuilt */
}
void GameManager::CleanTools() { /* unbuilt */
}
void GameManager::ToComputerMission() { /* unbuilt */
}
void GameManager::EnableCleanerSense() { /* unbuilt */
}
void GameManager::EnableNoStars() { /* unbuilt */
}
void GameManager::DisableNoStars() { /* unbuilt */
}
void GameManager::Pick_Furniture() { /* unbuilt */
}
void GameManager::Pick_Trash() { /* unbuilt */
}
void GameManager::Pick_WaterBucket() { /* unbuilt */
}
platform::Routine GameManager::CutScene(platform::SceneObject*, float) { /* unbuilt */
  co_return;
}
platform::Routine GameManager::CleanerSenseCountdown(int) { /* unbuilt */
  co_return;
}
void GameManager::Start() { /* unbuilt */
}
void GameManager::Init() { /* unbuilt */
}
void GameManager::Describe(platform::ClassBuilder<GameManager>& b) {
  b.Field("_tutorial", &GameManager::_tutorial)
      .Field("SafeHouseProps", &GameManager::SafeHouseProps)
      .Field("SafeHouseMissions", &GameManager::SafeHouseMissions)
      .Field("OfcMissions", &GameManager::OfcMissions)
      .Field("Missions", &GameManager::Missions)
      .Field("PlayerSafeHouse", &GameManager::PlayerSafeHouse)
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
      .Field("_ToolToPick", &GameManager::_ToolToPick)
      .Field("_stain", &GameManager::_stain)
      .Field("_trashObj", &GameManager::_trashObj)
      .Field("_deadBody", &GameManager::_deadBody)
      .Field("_deadBodyPacked", &GameManager::_deadBodyPacked)
      .Field("_Vehicle", &GameManager::_Vehicle)
      .Field("_washer", &GameManager::_washer)
      .Field("_waterBucketOutline", &GameManager::_waterBucketOutline)
      .Field("_washerOutline", &GameManager::_washerOutline)
      .Field("SpongController", &GameManager::SpongController)
      .Field("MopController", &GameManager::MopController)
      .Field("WasherController", &GameManager::WasherController)
      .Field("TrashController_", &GameManager::TrashController_)
      .Field("_waterBucket", &GameManager::_waterBucket)
      .Field("_playerBodyPicker", &GameManager::_playerBodyPicker)
      .Field("selectedTool", &GameManager::selectedTool)
      .Field("ToolActive", &GameManager::ToolActive)
      .Field("toolsBtn", &GameManager::toolsBtn)
      .Field("DirtyTxt", &GameManager::DirtyTxt)
      .Field("cleanTxt", &GameManager::cleanTxt)
      .Field("_playerTools", &GameManager::_playerTools)
      .Field("check", &GameManager::check)
      .Field("SinkCleanTime", &GameManager::SinkCleanTime)
      .Field("SinkCleanBtn", &GameManager::SinkCleanBtn)
      .Field("SinkCleanArrow", &GameManager::SinkCleanArrow)
      .Field("_cleanerSenseBtn", &GameManager::_cleanerSenseBtn)
      .Field("CleanerSenseVal", &GameManager::CleanerSenseVal)
      .Field("CleanerSenseDuration", &GameManager::CleanerSenseDuration)
      .Field("CleanerSenseVal_object", &GameManager::CleanerSenseVal_object)
      .Field("CleanerSenseTime_object", &GameManager::CleanerSenseTime_object)
      .Field("CleanerSense_valTxt", &GameManager::CleanerSense_valTxt)
      .Field("CleanerSense_timeTxt", &GameManager::CleanerSense_timeTxt)
      .Field("NoStarsObject", &GameManager::NoStarsObject)
      .Field("HitObject", &GameManager::HitObject)
      .Field("OtherPos", &GameManager::OtherPos)
      .Field("TrashPos", &GameManager::TrashPos)
      .Field("WaterCanPos", &GameManager::WaterCanPos)
      .Field("DustBin", &GameManager::DustBin)
      .Field("Pick_btn", &GameManager::Pick_btn)
      .Field("TrashPick_btn", &GameManager::TrashPick_btn)
      .Method("SetVehicle", &GameManager::SetVehicle)
      .Method("SpawnPlayerAtSafeHouse", &GameManager::SpawnPlayerAtSafeHouse)
      .Method("InitializeSafeHouseMission", &GameManager::InitializeSafeHouseMission)
      .Method("ToMission", &GameManager::ToMission)
      .Method("InitializeMission", &GameManager::InitializeMission)
      .Method("SetPlayer", &GameManager::SetPlayer)
      .Method("EnableMission", &GameManager::EnableMission)
      .Method("WatchVideo_To_SkipCutScene", &GameManager::WatchVideo_To_SkipCutScene)
      .Method("Skip_CutScene", &GameManager::Skip_CutScene)
      .Method("ToNextMission", &GameManager::ToNextMission)
      .Method("EnableComputer", &GameManager::EnableComputer)
      .Method("DisableComputer", &GameManager::DisableComputer)
      .Method("OpenStore", &GameManager::OpenStore)
      .Method("SetSafeHouseProps", &GameManager::SetSafeHouseProps)
      .Method("UpdateCurrency", &GameManager::UpdateCurrency)
      .Method("UpdateGameLevel", &GameManager::UpdateGameLevel)
      .Method("GiveMissionReward", &GameManager::GiveMissionReward)
      .Method("ChangeRotation", &GameManager::ChangeRotation)
      .Method("AddPlayerSpeed", &GameManager::AddPlayerSpeed)
      .Method("SelectTool", &GameManager::SelectTool)
      .Method("ShowHideTools", &GameManager::ShowHideTools)
      .Method("CheckToolsStatus", &GameManager::CheckToolsStatus)
      .Method("EnablePlayerTool", &GameManager::EnablePlayerTool)
      .Method("EnableToolArrow", &GameManager::EnableToolArrow)
      .Method("ToolBtn_Enabler", &GameManager::ToolBtn_Enabler)
      .Method("DisableToolArrow", &GameManager::DisableToolArrow)
      .Method("EnableToolDirty", &GameManager::EnableToolDirty)
      .Method("DisableToolDirty", &GameManager::DisableToolDirty)
      .Method("EnableCleanInSink", &GameManager::EnableCleanInSink)
      .Method("DisableCleanInSink", &GameManager::DisableCleanInSink)
      .Method("CleanAllTools", &GameManager::CleanAllTools)
      .Method("CleanTools", &GameManager::CleanTools)
      .Method("ToComputerMission", &GameManager::ToComputerMission)
      .Method("EnableCleanerSense", &GameManager::EnableCleanerSense)
      .Method("EnableNoStars", &GameManager::EnableNoStars)
      .Method("DisableNoStars", &GameManager::DisableNoStars)
      .Method("Pick_Furniture", &GameManager::Pick_Furniture)
      .Method("Pick_Trash", &GameManager::Pick_Trash)
      .Method("Pick_WaterBucket", &GameManager::Pick_WaterBucket);
}
