// The gameplay UI's mission result flow (payout, double reward, OK, restart and revive) and the
// task panel that lists a mission's tasks.
#include <string>
#include <utility>

#include "game/ads/ads_calling_manager.h"
#include "game/analytics/fb_analytics.h"
#include "game/app/sound_manager.h"
#include "game/missions/mission_script.h"
#include "game/missions/task_script.h"
#include "game/missions/use_tools_tutorial_script.h"
#include "game/persistence/file_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/delayed_counter.h"
#include "game/ui/ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr int kReviveCost = 100;
constexpr float kReviveSeconds = 180.0f;
// Shared by a task row's widening tween and the wait after it in AnimateTasks, so changing it
// keeps the two in step.
constexpr float kRowSeconds = 0.5f;

}  // namespace

// --- result --------------------------------------------------------------------------------------

// One figure of the result panel counts from `from` to `to`, then `then` runs. A label without
// its counter shows the final figure at once and goes on, so the panel's buttons always come.
void UIManager::ShowFigure(const platform::Ref<platform::Text>& label, bool showParent, bool iscash,
                           int from, int to, Action then) {
  // Guarded drops the callback if this UI is destroyed before the count ends, so the lambdas
  // passed in may use `this`.
  DelayedCounter::CountOn(label, showParent, iscash, from, to, Guarded(std::move(then)));
}

void UIManager::MissionComplete(int money, int stars, const std::string& MissionName) {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  GameManager* game = GameManager::Find(engine);
  PlaySound(&SoundManager::missionComplete);
  if (CompletePanel) CompletePanel->SetActive(true);
  // Hidden until both figures have counted up; the last callback below brings the buttons back.
  if (BottomButtons) BottomButtons->SetActive(false);
  if (DoubleRewardBtn) DoubleRewardBtn->SetActive(true);
  if (LvlMoneyTxt) LvlMoneyTxt->Object().SetActive(false);
  if (LvlStarsTxt && LvlStarsTxt->Object().Parent())
    LvlStarsTxt->Object().Parent()->SetActive(false);

  if (game != nullptr) game->IsLevelStarted = false;
  // Kept as members because the star count starts after this call has returned, and DoubleReward
  // later needs the same base figures.
  Money = money;
  Stars = stars;
  if (LvlNameTxt) LvlNameTxt->text = MissionName;

  // The panel shows the base reward; the payment below adds the level and fame bonuses to it.
  ShowFigure(LvlMoneyTxt, false, true, 0, Money, [this] {
    // Nested so that the stars start counting only when the money has finished, and the buttons
    // return only after both.
    ShowFigure(LvlStarsTxt, true, false, 0, Stars, [this] {
      if (BottomButtons) BottomButtons->SetActive(true);
    });
  });

  // The payment does not wait for the counters: the balance is raised and saved within this call
  // while the figures are still to run.
  data.Money += money;
  data.Stars += stars;
  AddMissionBonuses(data);  // the level and fame bonuses, in the same save as the reward

  // At most one step is taken per completed mission: the first completion sets CollectTools alone,
  // and a later one, still with FirstMission set, ends the tool tutorial and releases the tool
  // buttons.
  if (!data.CollectTools) {
    data.CollectTools = true;
  } else if (!data.UseToolTutorial && data.FirstMission) {
    data.UseToolTutorial = true;
    EnableToolBtns();
  }

  // Without InMission the reward is still paid, but no mission is counted or marked as completed.
  if (data.InMission) {
    // Raised before the office check below, so a player with 1 mission played reaches 2 here and
    // gets the unlock in this same call.
    data.MissionsPlayed += 1;
    SavePrefInt(engine, JobCompletedKey(data.MissionIndex, EnumName(data.CurrentMode)), 1);
    // The index is tested for being negative before the cast, since a value of -1 would turn into
    // a huge unsigned number.
    if (game != nullptr && game->CurrentMissionIndex >= 0 &&
        static_cast<std::size_t>(game->CurrentMissionIndex) < game->Missions.size()) {
      if (MissionScript* job = game->Missions[game->CurrentMissionIndex].Get()) {
        job->Object().SetActive(false);
      }
    }
    GetLog().Info("job compelete index is " + std::to_string(data.MissionIndex));
    data.ToSafeHouse = true;
  }
  data.InMission = false;
  // The office unlock goes into this same save, so it cannot be lost before the next one.
  if (data.MissionsPlayed >= 2) data.OfcModeUnlocked = true;
  FileManager::SaveData(engine);

  Ads_Calling_Manager::ShowMediumBanner1(engine);
  Ads_Calling_Manager::HideBanner2(engine);
  FbAnalytics::LogEvent(engine, FbAnalytics::EventName("user_completed_", MissionName));
}

void UIManager::WatchVideo_DoubleReward() {
  PlaySound(&SoundManager::click);
  // Only asks for the video; the payout itself is made in DoubleReward.
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "DoubleReward");
}

// Relies on Money and Stars as the last MissionComplete left them, so it must run after that call
// and before another result replaces them.
void UIManager::DoubleReward() {
  // One double per result: the control goes once it has paid.
  if (DoubleRewardBtn) DoubleRewardBtn->SetActive(false);
  // With a base reward of 200 money and 5 stars, the labels count from 200 to 400 and then from 5
  // to 10.
  ShowFigure(LvlMoneyTxt, false, true, Money, 2 * Money, [this] {
    ShowFigure(LvlStarsTxt, true, false, Stars, 2 * Stars, [this] {
      if (BottomButtons) BottomButtons->SetActive(true);
    });
  });
  GameData& data = GameData::Instance(GetEngine());
  // Adds the base figure once, not twice, because MissionComplete has already paid the first
  // share: 200 then and 200 now make the 400 shown. The level and fame bonuses are not doubled.
  data.Money += Money;
  data.Stars += Stars;
  FileManager::SaveData(GetEngine());
}

void UIManager::CompleteOk() {
  PlaySound(&SoundManager::click);
  if (CompletePanel) CompletePanel->SetActive(false);
  // MissionComplete may have set this flag for the very mission being confirmed. The return leaves
  // the scene change to the evidence-hunt offer, whose start and skip buttons each lead on from
  // there.
  if (GameData::Instance(GetEngine()).UseToolTutorial) {
    ShowEvidenceHunt();
    if (EvidenceHuntBtn) EvidenceHuntBtn->SetActive(true);
    return;
  }
  ShowLoadingPanel(false, [this] { ReloadScene(); });
}

void UIManager::ReloadScene() {
  platform::SceneManager& scenes = GetEngine().Scenes();
  // Loads whichever scene is active again by its name, so the callers need not know which one they
  // are in.
  scenes.LoadSceneAsync(scenes.ActiveScene().name);
}

// --- failure -------------------------------------------------------------------------------------

void UIManager::RestartOnFail() {
  platform::Engine& engine = GetEngine();
  Ads_Calling_Manager::HideMediumBanner1(engine);
  PlaySound(&SoundManager::click);
  SavePrefInt(engine, ProgressKeys::kFailed, 1);
  GameData& data = GameData::Instance(engine);
  // The mission state is emptied and saved before the scene load is requested, so the save no
  // longer holds the failed attempt's tasks or cargo.
  data.MissionTasks.clear();
  // The bodies start over unpacked, so nothing packed or thrown into the truck may stay behind.
  data.PackedDeadBodies.clear();
  data.DeadBodiesInVehicle = 0;
  data.TrashBagsInVehicle = 0;
  FileManager::SaveData(engine);
  engine.Scenes().LoadSceneAsync(1);
}

void UIManager::WatchVideoToRevive() {
  PlaySound(&SoundManager::click);
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "Revive");
}

void UIManager::ReviveWithCoins() {
  PlaySound(&SoundManager::click);
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  // Exactly 100 is enough and leaves 0; with 99 the bank opens and nothing is taken.
  if (data.Money < kReviveCost) {
    GetLog().Info("Not enough money to revive, showing the bank");
    OpenBank();
    return;
  }
  data.Money -= kReviveCost;
  FileManager::SaveData(engine);
  if (GameManager* game = GameManager::Find(engine)) game->UpdateCurrency();
  // The price is taken and saved first, because Revive itself charges nothing.
  Revive();
}

void UIManager::Revive() {
  Ads_Calling_Manager::HideMediumBanner1(GetEngine());
  if (WatchVideoBtnForTime) WatchVideoBtnForTime->SetActive(false);
  const platform::Color green = platform::Color::Green();
  if (timeLeftTxt) timeLeftTxt->color = green;
  if (timeFillImg) timeFillImg->color = green;
  if (timeTxt) timeTxt->color = green;
  GameManager* game = GameManager::Find(GetEngine());
  // With no game manager or current mission the timer part is skipped, but the fail panel still
  // closes.
  if (MissionScript* mission = game != nullptr ? game->CurrentMission.Get() : nullptr) {
    // Replaces the remaining time rather than adding to it, so the mission goes on with 180
    // whatever was left.
    mission->LevelTime = kReviveSeconds;
    mission->isTimerEnabled = true;
    mission->TimerEnded = false;
  }
  if (FailPanel) FailPanel->SetActive(false);
}

// --- task list -----------------------------------------------------------------------------------

void UIManager::AddJobTasks(const std::vector<TaskValues>& tasks, const std::string& missionName) {
  if (MissionNameTxt) MissionNameTxt->text = missionName;
  if (TasksPanel) TasksPanel->SetActive(true);
  // A list still being filled belongs to the mission before; its rows must not land here.
  StopRoutine(tasksRoutine_);
  tasksRoutine_ = StartRoutine(AnimateTasks(tasks));
}

// The tasks are taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
platform::Routine UIManager::AnimateTasks(std::vector<TaskValues> tasks) {
  for (const TaskValues& task : tasks) {
    // Checked for each row, since the grid may go away during a wait. Leaving the loop still
    // reaches AfterTaskList, so the follow-up panels do not depend on a complete list.
    if (TaskRow == nullptr || !TasksGrid) {
      GetLog().Error("The task panel needs its row template and grid");
      break;
    }
    platform::SceneObject* row =
        GetEngine().Instantiate(*TaskRow, platform::InstantiateOptions{.parent = TasksGrid.Get()});
    if (row == nullptr) break;
    if (TaskScript* script = row->GetComponent<TaskScript>()) {
      script->Init(task);
      GameManager* game = GameManager::Find(GetEngine());
      if (game != nullptr && game->CurrentMission)
        game->CurrentMission->_tasks.emplace_back(script);
    }
    // From() makes the row grow from zero width to the width it has now, and the sound plays as
    // each row starts.
    GetEngine().Tweens().ScaleX(*row, 0.0f, kRowSeconds).From().OnStart(Guarded([this] {
      PlaySound(&SoundManager::taskappear);
    }));
    // Waiting as long as the tween lasts brings the rows in one after another: three tasks take
    // about 1.5 seconds before AfterTaskList runs.
    co_await platform::WaitRealSeconds{kRowSeconds};
  }
  AfterTaskList();
}

// Before CollectTools is set, the instructions panel opens and the lesson is skipped. The tool
// lesson needs Tutorial and CollectTools set and UseToolTutorial still unset, which is the state
// between the first completion and the end of the tool tutorial.
void UIManager::AfterTaskList() {
  const GameData& data = GameData::Instance(GetEngine());
  if (!data.CollectTools) ShowInstructionsPanel();
  if (data.UseToolTutorial || !data.Tutorial || !data.CollectTools) return;
  GameManager* game = GameManager::Find(GetEngine());
  if (game == nullptr || !game->CurrentMission) return;
  if (auto* lesson = game->CurrentMission->Object().GetComponent<UseToolsTutorialScript>()) {
    lesson->ShowToolIns();
  }
}

void UIManager::HideTasksPanel() {
  // Stopped before the grid is emptied; otherwise the routine would go on adding rows to the
  // hidden list and then open the follow-up panels.
  StopRoutine(tasksRoutine_);
  if (TasksPanel) TasksPanel->SetActive(false);
  EmptyTaskGrid();
}

void UIManager::EmptyTaskGrid() {
  if (!TasksGrid) return;
  // Only the rows are destroyed; the grid stays for the next AddJobTasks.
  for (platform::SceneObject* row : TasksGrid->Children()) GetEngine().Destroy(row);
}
