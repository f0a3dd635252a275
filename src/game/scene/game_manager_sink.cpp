// The scene controller's paid services: washing every tool at the sink (the first wash is a step
// of the safe-house tutorial) and the cleaner sense, which marks what is left to clean for a
// while.
#include <string>

#include "game/app/sound_manager.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/missions/mission_script.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

constexpr float kToComputerMissionDelay = 1.5f;
constexpr float kNoStarsSeconds = 1.0f;

}  // namespace

void GameManager::EnableCleanInSink() {
  if (SinkCleanBtn) SinkCleanBtn->Object().SetActive(true);
  if (GameData::Instance(GetEngine()).CleanDirtyTools) return;
  if (SinkCleanArrow) SinkCleanArrow->SetActive(true);
  UIManager* ui = Ui();
  if (ui == nullptr || !ui->blackBg) return;
  platform::Ref<UIManager> uiRef(ui);
  ui->OpenBlackBg(*ui->blackBg, 0.35f, [uiRef] {
    UIManager* shown = uiRef.Get();
    auto* button = shown != nullptr && shown->ToolsButton
                       ? shown->ToolsButton->GetComponent<platform::Button>()
                       : nullptr;
    if (button != nullptr) button->SetInteractable(false);
  });
}

void GameManager::DisableCleanInSink() {
  if (SinkCleanBtn) SinkCleanBtn->Object().SetActive(false);
  if (GameData::Instance(GetEngine()).CleanDirtyTools) return;
  if (SinkCleanArrow) SinkCleanArrow->SetActive(false);
  UIManager* ui = Ui();
  if (ui != nullptr && ui->blackBg) ui->CloseBlackBg(*ui->blackBg);
}

bool GameManager::CheckIfToolsDirty() {
  return (MopController && MopController->currentDirtiness > 0.0f) ||
         (SpongController && SpongController->currentDirtiness > 0.0f) ||
         (_waterBucket && _waterBucket->currentDirtiness > 0.0f) ||
         (WasherController && WasherController->currentDirtiness > 0.0f) ||
         (TrashController_ && TrashController_->currentDirtiness > 0);
}

void GameManager::CleanAllTools() {
  platform::Engine& engine = GetEngine();
  UIManager* ui = Ui();
  // The first wash is the tutorial step the safe house waits for; it goes ahead even when the
  // player has already cleaned every tool some other way, or the tutorial could never end.
  const bool tutorialWash = !GameData::Instance(engine).CleanDirtyTools;
  if (!CheckIfToolsDirty() && !tutorialWash) {
    if (ui != nullptr) ui->ShowCleanInSink(false);
    return;
  }
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlaySfxLoop(sound->changeWater);
  platform::Ref<GameManager> self(this);
  auto done = [self] {
    if (GameManager* manager = self.Get()) manager->CleanTools();
  };
  if (ui != nullptr) {
    ui->ShowWorkingOnTaskPanel("Cleaning All Tools", SinkCleanPrice, SinkCleanTime, done);
  } else {
    done();
  }
}

void GameManager::CleanTools() {
  platform::Engine& engine = GetEngine();
  if (SoundManager* sound = SoundManager::Find(engine)) sound->StopSfxLoop();
  if (MopController) MopController->ResetToolDirtiness();
  if (SpongController) SpongController->ResetToolDirtiness();
  if (TrashController_) TrashController_->ResetToolDirtiness();
  if (_waterBucket) _waterBucket->ReplaceWater();
  if (WasherController) WasherController->ResetToolDirtiness();
  UIManager* ui = Ui();
  if (ui != nullptr) ui->ShowCleanInSink(false);
  GameData& data = GameData::Instance(engine);
  if (data.CleanDirtyTools) return;
  // Only the first wash moves the tutorial on: a later one must not throw away the task list of
  // whatever mission is running and send the player back to the computer step.
  data.CleanDirtyTools = true;
  Save();
  if (SinkCleanArrow) SinkCleanArrow->SetActive(false);
  if (ui != nullptr && ui->blackBg) ui->CloseBlackBg(*ui->blackBg);
  Invoke([this] { ToComputerMission(); }, kToComputerMissionDelay);
}

void GameManager::ToComputerMission() {
  ClearMissionTasks();
  InitializeSafeHouseMission(3);
}

void GameManager::EnableCleanerSense() {
  GameData& data = GameData::Instance(GetEngine());
  if (data.Stars < CleanerSenseVal) {
    GetLog().Info("less stars opening bank");
    EnableNoStars();
    Invoke([this] { DisableNoStars(); }, kNoStarsSeconds);
    return;
  }
  data.Stars -= CleanerSenseVal;
  Save();
  UpdateCurrency();  // the top bar shows what is left
  // Buying again while the markers are on starts the time afresh; two countdowns would fight
  // over the display and the first to end would switch the markers off.
  StopCleanerSense();
  senseRoutine_ = StartRoutine(CleanerSenseCountdown(CleanerSenseDuration));
}

platform::Routine GameManager::CleanerSenseCountdown(int seconds) {
  senseMission_ = CurrentMission;
  if (senseMission_) senseMission_->EnableCleanSenser();
  if (CleanerSenseTime_object) CleanerSenseTime_object->SetActive(true);
  if (CleanerSenseVal_object) CleanerSenseVal_object->SetActive(false);
  for (int t = seconds; t > 0; --t) {
    if (CleanerSense_timeTxt) CleanerSense_timeTxt->text = std::to_string(t);
    co_await platform::WaitSeconds{1.0f};
  }
  senseRoutine_ = {};
  EndCleanerSense();
}

void GameManager::StopCleanerSense() {
  const bool running = senseRoutine_ && GetEngine().Routines().IsRunning(senseRoutine_);
  if (running) StopRoutine(senseRoutine_);
  senseRoutine_ = {};
  if (running) EndCleanerSense();
}

void GameManager::EndCleanerSense() {
  if (CleanerSenseTime_object) CleanerSenseTime_object->SetActive(false);
  if (CleanerSenseVal_object) CleanerSenseVal_object->SetActive(true);
  // The markers go off on the mission that showed them, even if another one is current now.
  if (senseMission_) senseMission_->DisableCleanSenser();
  senseMission_.Reset();
}

void GameManager::EnableNoStars() {
  if (NoStarsObject) NoStarsObject->SetActive(true);
}

void GameManager::DisableNoStars() {
  if (NoStarsObject) NoStarsObject->SetActive(false);
}

void GameManager::DescribeSink(platform::ClassBuilder<GameManager>& b) {
  b.Field("SinkCleanPrice", &GameManager::SinkCleanPrice)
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
      .Method("EnableCleanInSink", &GameManager::EnableCleanInSink)
      .Method("DisableCleanInSink", &GameManager::DisableCleanInSink)
      .Method("CleanAllTools", &GameManager::CleanAllTools)
      .Method("CleanTools", &GameManager::CleanTools)
      .Method("ToComputerMission", &GameManager::ToComputerMission)
      .Method("EnableCleanerSense", &GameManager::EnableCleanerSense)
      .Method("EnableNoStars", &GameManager::EnableNoStars)
      .Method("DisableNoStars", &GameManager::DisableNoStars);
}
