#include "game/ui/ui_manager.h"

#include "game/core/singleton.h"
#include "game/missions/job_selection.h"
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

void UIManager::Awake() {
  Slot(GetEngine()).Reset(this);
}
void UIManager::CloseBlackBg(platform::SceneObject&, Action) { /* unbuilt */
}
void UIManager::OpenPanelWithBg(platform::SceneObject&, platform::SceneObject&, float, bool,
                                Action) { /* unbuilt */
}
void UIManager::ClosePanelWithBg(platform::SceneObject&, platform::SceneObject&, Action,
                                 float) { /* unbuilt */
}
void UIManager::OpenPanelWithTween(platform::SceneObject&, Action) { /* unbuilt */
}
void UIManager::ClosePanelWithTween(platform::SceneObject&, Action) { /* unbuilt */
}
void UIManager::ShowLoadingPanel(bool, Action) { /* unbuilt */
}
void UIManager::ShowMissionPanel(const std::string&) { /* unbuilt */
}
void UIManager::ShowModeSelectionPanel() { /* unbuilt */
}
void UIManager::ShowWelcomePanel() { /* unbuilt */
}
void UIManager::CloseWelcomePanel() { /* unbuilt */
}
void UIManager::ShowBloodSelectionPanel() { /* unbuilt */
}
void UIManager::HideBloodSelectionPanel() { /* unbuilt */
}
void UIManager::ShowLookAroundPanel() { /* unbuilt */
}
void UIManager::HideLookAroundPanel() { /* unbuilt */
}
void UIManager::ShowMoveAroundPanel() { /* unbuilt */
}
void UIManager::HideMoveAround() { /* unbuilt */
}
void UIManager::ShowInstructionsPanel() { /* unbuilt */
}
void UIManager::CloseInstructionsPanel() { /* unbuilt */
}
void UIManager::ShowToolInstructionsPanel(const std::string&, const std::string&,
                                          Action) { /* unbuilt */
}
void UIManager::CloseToolInstructionsPanel() { /* unbuilt */
}
void UIManager::OpenSettings() { /* unbuilt */
}
void UIManager::CloseSettings() { /* unbuilt */
}
void UIManager::ResetFail_Pref() { /* unbuilt */
}
void UIManager::MissionComplete(int, int, const std::string&) { /* unbuilt */
}
void UIManager::WatchVideo_DoubleReward() { /* unbuilt */
}
void UIManager::DoubleReward() { /* unbuilt */
}
void UIManager::CompleteOk() { /* unbuilt */
}
void UIManager::ReloadScene() { /* unbuilt */
}
void UIManager::RestartOnFail() { /* unbuilt */
}
void UIManager::WatchVideoToRevive() { /* unbuilt */
}
void UIManager::ReviveWithCoins() { /* unbuilt */
}
void UIManager::Revive() { /* unbuilt */
}
void UIManager::AddJobTasks(const std::vector<TaskValues>&, const std::string&) { /* unbuilt */
}
void UIManager::HideTasksPanel() { /* unbuilt */
}
void UIManager::EmptyTaskGrid() { /* unbuilt */
}
void UIManager::EnableInfo(const std::string&) { /* unbuilt */
}
void UIManager::DisableInfo() { /* unbuilt */
}
void UIManager::MakeToolBtnArrowVisible(const std::string&) { /* unbuilt */
}
void UIManager::DisableToolBtns() { /* unbuilt */
}
void UIManager::EnableToolBtns() { /* unbuilt */
}
void UIManager::ShowCleanInSink(bool) { /* unbuilt */
}
void UIManager::CloseCleanInSink() { /* unbuilt */
}
void UIManager::ShowNewTruckIns() { /* unbuilt */
}
void UIManager::ShowWorkingOnTaskPanel(const std::string&, int, float, Action) { /* unbuilt */
}
void UIManager::SpeedUpWorking(int, Action) { /* unbuilt */
}
void UIManager::ShowCleanStainPopup() { /* unbuilt */
}
void UIManager::WatchVideo_CleanStain() { /* unbuilt */
}
void UIManager::RewardCleanStains() { /* unbuilt */
}
void UIManager::Skip_CleanStain() { /* unbuilt */
}
void UIManager::WatchVideo_SkipAds() { /* unbuilt */
}
void UIManager::StopAdsForSometime() { /* unbuilt */
}
void UIManager::ShowEvidenceHunt() { /* unbuilt */
}
void UIManager::EvidenceHunt() { /* unbuilt */
}
void UIManager::StartEvidenceHunt() { /* unbuilt */
}
void UIManager::SkipEvidenceHunt() { /* unbuilt */
}
void UIManager::OpenPrivacy(const std::string&) { /* unbuilt */
}
void UIManager::OpenMoreGames(const std::string&) { /* unbuilt */
}
platform::Routine UIManager::ShowLoading(bool, Action) { /* unbuilt */
  co_return;
}
platform::Routine UIManager::AnimateTasks(std::vector<TaskValues>) { /* unbuilt */
  co_return;
}
platform::Routine UIManager::StartWorking(float, Action) { /* unbuilt */
  co_return;
}
platform::Routine UIManager::StopAds() { /* unbuilt */
  co_return;
}
void UIManager::Start() { /* unbuilt */
}
void UIManager::OpenBlackBg(platform::SceneObject&, float, Action) { /* unbuilt */
}
void UIManager::Describe(platform::ClassBuilder<UIManager>& b) {
  b.Field("blackBg", &UIManager::blackBg)
      .Field("MoneyBtn", &UIManager::MoneyBtn)
      .Field("StarBtn", &UIManager::StarBtn)
      .Field("StarTxt", &UIManager::StarTxt)
      .Field("MoneyTxt", &UIManager::MoneyTxt)
      .Field("GameLevelTxt", &UIManager::GameLevelTxt)
      .Field("GameLevelFiller", &UIManager::GameLevelFiller)
      .Field("StoreBtn", &UIManager::StoreBtn)
      .Field("EvidenceHuntBtn", &UIManager::EvidenceHuntBtn)
      .Field("WelcomePanel", &UIManager::WelcomePanel)
      .Field("BloodSelectionPanel", &UIManager::BloodSelectionPanel)
      .Field("LookAroundPanel", &UIManager::LookAroundPanel)
      .Field("MoveAroundPanel", &UIManager::MoveAroundPanel)
      .Field("JoyStick", &UIManager::JoyStick)
      .Field("InstructionsPanel", &UIManager::InstructionsPanel)
      .Field("ToolInstructionPanel", &UIManager::ToolInstructionPanel)
      .Field("ToolInsTitleTxt", &UIManager::ToolInsTitleTxt)
      .Field("ToolInsDescTxt", &UIManager::ToolInsDescTxt)
      .Field("TasksPanel", &UIManager::TasksPanel)
      .Field("ControlsPanel", &UIManager::ControlsPanel)
      .Field("MissionPanel", &UIManager::MissionPanel)
      .Field("MissionImg", &UIManager::MissionImg)
      .Field("MissionText", &UIManager::MissionText)
      .Field("MissionModeSelectionPanel", &UIManager::MissionModeSelectionPanel)
      .Field("SettingsBg", &UIManager::SettingsBg)
      .Field("SettingsPanel", &UIManager::SettingsPanel)
      .Field("LoadingPanel", &UIManager::LoadingPanel)
      .Field("FillImg", &UIManager::FillImg)
      .Field("TimeToLoad", &UIManager::TimeToLoad)
      .Field("MissionTimeObj", &UIManager::MissionTimeObj)
      .Field("CountDown", &UIManager::CountDown)
      .Field("CountDownTxt", &UIManager::CountDownTxt)
      .Field("TasksGrid", &UIManager::TasksGrid)
      .Field("MissionNameTxt", &UIManager::MissionNameTxt)
      .Field("TaskRow", &UIManager::TaskRow)
      .Field("LvlNameTxt", &UIManager::LvlNameTxt)
      .Field("LvlMoneyTxt", &UIManager::LvlMoneyTxt)
      .Field("LvlStarsTxt", &UIManager::LvlStarsTxt)
      .Field("BottomButtons", &UIManager::BottomButtons)
      .Field("FailPanel", &UIManager::FailPanel)
      .Field("FailLvlNameTxt", &UIManager::FailLvlNameTxt)
      .Field("WatchVideoBtnForTime", &UIManager::WatchVideoBtnForTime)
      .Field("timeLeftTxt", &UIManager::timeLeftTxt)
      .Field("timeFillImg", &UIManager::timeFillImg)
      .Field("timeTxt", &UIManager::timeTxt)
      .Field("Money", &UIManager::Money)
      .Field("infoTxt", &UIManager::infoTxt)
      .Field("ToolsButton", &UIManager::ToolsButton)
      .Field("ToolsBtn_Hand", &UIManager::ToolsBtn_Hand)
      .Field("HandsBtn_Hand", &UIManager::HandsBtn_Hand)
      .Field("SpongeBtn_Hand", &UIManager::SpongeBtn_Hand)
      .Field("MopBtn_Hand", &UIManager::MopBtn_Hand)
      .Field("TrashBtn_Hand", &UIManager::TrashBtn_Hand)
      .Field("BucketBtn_Hand", &UIManager::BucketBtn_Hand)
      .Field("CleanInSinkObject", &UIManager::CleanInSinkObject)
      .Field("DirtyToolTitle", &UIManager::DirtyToolTitle)
      .Field("DirtyToolDesc", &UIManager::DirtyToolDesc)
      .Field("CleanBloodStainPanel", &UIManager::CleanBloodStainPanel)
      .Field("VideoBtn_cleanStain", &UIManager::VideoBtn_cleanStain)
      .Field("skip_cleanStain", &UIManager::skip_cleanStain)
      .Field("SkipAdsButton", &UIManager::SkipAdsButton)
      .Field("IsWorkingOnTask", &UIManager::IsWorkingOnTask)
      .Field("WorkingTaskPanel", &UIManager::WorkingTaskPanel)
      .Field("TaskSpeedUpButton", &UIManager::TaskSpeedUpButton)
      .Field("SpeedUpPriceTxt", &UIManager::SpeedUpPriceTxt)
      .Field("TaskNameTxt", &UIManager::TaskNameTxt)
      .Field("working_fillImg", &UIManager::working_fillImg)
      .Field("EvidenceHuntPanel", &UIManager::EvidenceHuntPanel)
      .Field("EvidenHuntFromGameplay", &UIManager::EvidenHuntFromGameplay)
      .Method("ShowMissionPanel", &UIManager::ShowMissionPanel)
      .Method("ShowModeSelectionPanel", &UIManager::ShowModeSelectionPanel)
      .Method("ShowWelcomePanel", &UIManager::ShowWelcomePanel)
      .Method("CloseWelcomePanel", &UIManager::CloseWelcomePanel)
      .Method("ShowBloodSelectionPanel", &UIManager::ShowBloodSelectionPanel)
      .Method("HideBloodSelectionPanel", &UIManager::HideBloodSelectionPanel)
      .Method("ShowLookAroundPanel", &UIManager::ShowLookAroundPanel)
      .Method("HideLookAroundPanel", &UIManager::HideLookAroundPanel)
      .Method("ShowMoveAroundPanel", &UIManager::ShowMoveAroundPanel)
      .Method("HideMoveAround", &UIManager::HideMoveAround)
      .Method("ShowInstructionsPanel", &UIManager::ShowInstructionsPanel)
      .Method("CloseInstructionsPanel", &UIManager::CloseInstructionsPanel)
      .Method("CloseToolInstructionsPanel", &UIManager::CloseToolInstructionsPanel)
      .Method("OpenSettings", &UIManager::OpenSettings)
      .Method("CloseSettings", &UIManager::CloseSettings)
      .Method("ResetFail_Pref", &UIManager::ResetFail_Pref)
      .Method("WatchVideo_DoubleReward", &UIManager::WatchVideo_DoubleReward)
      .Method("DoubleReward", &UIManager::DoubleReward)
      .Method("CompleteOk", &UIManager::CompleteOk)
      .Method("ReloadScene", &UIManager::ReloadScene)
      .Method("RestartOnFail", &UIManager::RestartOnFail)
      .Method("WatchVideoToRevive", &UIManager::WatchVideoToRevive)
      .Method("ReviveWithCoins", &UIManager::ReviveWithCoins)
      .Method("Revive", &UIManager::Revive)
      .Method("HideTasksPanel", &UIManager::HideTasksPanel)
      .Method("EmptyTaskGrid", &UIManager::EmptyTaskGrid)
      .Method("EnableInfo", &UIManager::EnableInfo)
      .Method("DisableInfo", &UIManager::DisableInfo)
      .Method("MakeToolBtnArrowVisible", &UIManager::MakeToolBtnArrowVisible)
      .Method("DisableToolBtns", &UIManager::DisableToolBtns)
      .Method("EnableToolBtns", &UIManager::EnableToolBtns)
      .Method("ShowCleanInSink", &UIManager::ShowCleanInSink)
      .Method("CloseCleanInSink", &UIManager::CloseCleanInSink)
      .Method("ShowNewTruckIns", &UIManager::ShowNewTruckIns)
      .Method("ShowCleanStainPopup", &UIManager::ShowCleanStainPopup)
      .Method("WatchVideo_CleanStain", &UIManager::WatchVideo_CleanStain)
      .Method("RewardCleanStains", &UIManager::RewardCleanStains)
      .Method("Skip_CleanStain", &UIManager::Skip_CleanStain)
      .Method("WatchVideo_SkipAds", &UIManager::WatchVideo_SkipAds)
      .Method("StopAdsForSometime", &UIManager::StopAdsForSometime)
      .Method("ShowEvidenceHunt", &UIManager::ShowEvidenceHunt)
      .Method("EvidenceHunt", &UIManager::EvidenceHunt)
      .Method("StartEvidenceHunt", &UIManager::StartEvidenceHunt)
      .Method("SkipEvidenceHunt", &UIManager::SkipEvidenceHunt)
      .Method("OpenPrivacy", &UIManager::OpenPrivacy)
      .Method("OpenMoreGames", &UIManager::OpenMoreGames);
}
