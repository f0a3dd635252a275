// The gameplay UI controller: its registration, its start-up and its fields for the scenes. The
// operations live beside it by what they serve: ui_manager_transitions.cpp (panels and screens),
// ui_manager_results.cpp (mission result and task list), ui_manager_prompts.cpp (tool buttons,
// prompts and side offers).
#include "game/ui/ui_manager.h"

#include "game/missions/job_selection.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/store/store_controller.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// Puts this object into the engine's slot for the gameplay UI. Until it has run,
// UIManager::Instance and Find do not lead to this controller, so code that needs the UI has to
// come later.
void UIManager::Awake() {
  Slot(GetEngine()).Reset(this);
}

// Sets up the top bar from GameData and schedules the clearing of the failure flag. Each control
// is checked before use, so a scene may leave any of them unset and the rest still works. The
// money and level labels are not filled here, although they are fields of the same bar.
void UIManager::Start() {
  GameData& data = GameData::Instance(GetEngine());
  // The list holds copies of the two references, which still lead to the same buttons. A missing
  // counter is skipped, and the other one still gets its listener.
  for (const platform::Ref<platform::Button>& counter : {MoneyBtn, StarBtn}) {
    if (!counter) continue;
    // Nothing is disconnected first, so this relies on Start running once per object. A second run
    // would add another listener, and one tap would then call OpenBank twice.
    counter->onClick.Connect(*this, [this] { OpenBank(); });
  }
  // Written once, with no link to later changes: code that alters data.Stars during the scene has
  // to write the label itself.
  if (StarTxt) StarTxt->text = std::to_string(data.Stars);
  // The delay leaves the flag readable while the restarted job's objects start. Cleared at once,
  // it would make a restart after a failure look like an ordinary start to an object that reads it
  // a little later.
  Invoke([this] { ResetFail_Pref(); }, 5.0f);
  // Sets the state both ways: with CheckComputer false the button is hidden, even if the scene has
  // it active.
  if (StoreBtn) StoreBtn->SetActive(data.CheckComputer);
  // Unlike the store button, this one is only ever switched on here. While UseToolTutorial is
  // false it keeps the state it has in the scene.
  if (data.UseToolTutorial && EvidenceHuntBtn) EvidenceHuntBtn->SetActive(true);
}

// The failure flag goes once the restarted job's objects have started fresh. A job that has not
// been made playable yet (the run's first scene opens on the bank, and the player may take any
// time there) keeps it: the scene controller asks again five seconds after the job starts.
void UIManager::ResetFail_Pref() {
  platform::Engine& engine = GetEngine();
  // May be null. The flag is then cleared without waiting, as there is no level start to look at.
  const GameManager* game = GameManager::Find(engine);
  // All four conditions have to hold for the flag to stay. A failed restart in a mission whose
  // level has not started keeps it; the same restart with IsLevelStarted true, or with InMission
  // false, goes on to write 0.
  if (IsFailedRestart(engine) && GameData::Instance(engine).InMission && game != nullptr &&
      !game->IsLevelStarted) {
    // Sets no new timer. The flag now stays until ResetFail_Pref is called again, so the later
    // call after the job's start must not be dropped.
    return;
  }
  // Also reached when no failure is marked; 0 is then written over 0, so the method can be called
  // repeatedly.
  SavePrefInt(engine, ProgressKeys::kFailed, 0);
}

// The computer on its bank page, with its opening animation.
void UIManager::OpenBank() {
  // Looked up at every tap and not stored in Start, so the listener does not depend on the game
  // manager existing before this controller.
  GameManager* game = GameManager::Find(GetEngine());
  // The arguments are playsound and onStart: a tap is heard and is not treated as the opening at
  // the start. Without a manager or a store the tap does nothing.
  if (game != nullptr && game->_Store) game->_Store->EnableBank(true, false);
}

// Binds each field to a name given as a string literal. Renaming a C++ member leaves its string
// unchanged, and changing the string breaks whatever already refers to the field by it.
// ToolInsAction is left out, being a callback held in code, and so is the private state:
// transition claims, routine handles and the queue of waiting jobs.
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
      .Field("CompletePanel", &UIManager::CompletePanel)
      .Field("BottomButtons", &UIManager::BottomButtons)
      .Field("DoubleRewardBtn", &UIManager::DoubleRewardBtn)
      .Field("FailPanel", &UIManager::FailPanel)
      .Field("FailLvlNameTxt", &UIManager::FailLvlNameTxt)
      .Field("WatchVideoBtnForTime", &UIManager::WatchVideoBtnForTime)
      .Field("timeLeftTxt", &UIManager::timeLeftTxt)
      .Field("timeFillImg", &UIManager::timeFillImg)
      .Field("timeTxt", &UIManager::timeTxt)
      .Field("Money", &UIManager::Money)
      .Field("Stars", &UIManager::Stars)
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
      .Field("EvidenHuntFromGameplay", &UIManager::EvidenHuntFromGameplay);
  // Makes the methods part of the one description, so a caller of Describe must not call
  // DescribeMethods on the same builder as well, or each method would be entered twice.
  DescribeMethods(b);
}

// Lists the methods that can be found by name; a new handler that is to be reached this way needs
// an entry here. Those listed take no argument or a single string or bool. Methods that take a
// callback or several values, such as SpeedUpWorking and MissionComplete, are left to direct calls
// from code, and the private OpenBank is connected in Start instead.
void UIManager::DescribeMethods(platform::ClassBuilder<UIManager>& b) {
  b.Method("ShowMissionPanel", &UIManager::ShowMissionPanel)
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
