// UIManager: the gameplay scene's screen-space interface — the top bar, the modal panels with
// their transitions, the loading and mission name panels, the first-run and instruction panels,
// settings, the mission result and fail panels, the task list, the tool buttons and pointers,
// the prompts and the side offers.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/game_data.h"
#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"
#include "platform/time/delayed_calls.h"
#include "platform/time/routine.h"
#include "platform/tween/tween.h"

namespace platform {
struct AudioClip;
}  // namespace platform

class JobSelection;
class SoundManager;

// The scene singleton of the gameplay UI, reached through UIManager::Instance(engine) (or Find).
// Registers itself on creation.
class UIManager : public Singleton<UIManager> {
 public:
  // An optional callback of a transition or screen; an empty one is skipped.
  using Action = std::function<void()>;

  // --- panels and transitions ------------------------------------------------------------------
  platform::Ref<platform::SceneObject> blackBg;
  platform::Ref<platform::Button> MoneyBtn;
  platform::Ref<platform::Button> StarBtn;
  platform::Ref<platform::Text> StarTxt;
  platform::Ref<platform::Text> MoneyTxt;
  platform::Ref<platform::Text> GameLevelTxt;
  platform::Ref<platform::Image> GameLevelFiller;
  platform::Ref<platform::SceneObject> StoreBtn;
  platform::Ref<platform::SceneObject> EvidenceHuntBtn;
  platform::Ref<platform::SceneObject> WelcomePanel;
  platform::Ref<platform::SceneObject> BloodSelectionPanel;
  platform::Ref<platform::SceneObject> LookAroundPanel;
  platform::Ref<platform::SceneObject> MoveAroundPanel;
  platform::Ref<platform::SceneObject> JoyStick;
  platform::Ref<platform::SceneObject> InstructionsPanel;
  platform::Ref<platform::SceneObject> ToolInstructionPanel;
  platform::Ref<platform::Text> ToolInsTitleTxt;
  platform::Ref<platform::Text> ToolInsDescTxt;
  Action ToolInsAction;
  platform::Ref<platform::SceneObject> TasksPanel;
  platform::Ref<platform::SceneObject> ControlsPanel;
  platform::Ref<platform::SceneObject> MissionPanel;
  platform::Ref<platform::SceneObject> MissionImg;
  platform::Ref<platform::Text> MissionText;
  platform::Ref<JobSelection> MissionModeSelectionPanel;
  platform::Ref<platform::SceneObject> SettingsBg;
  platform::Ref<platform::SceneObject> SettingsPanel;
  platform::Ref<platform::SceneObject> LoadingPanel;
  platform::Ref<platform::Image> FillImg;
  float TimeToLoad = 0.0f;
  // Written by the mission timer.
  platform::Ref<platform::SceneObject> MissionTimeObj;
  platform::Ref<platform::SceneObject> CountDown;
  platform::Ref<platform::Text> CountDownTxt;

  // --- mission result ----------------------------------------------------------------------------
  platform::Ref<platform::SceneObject> TasksGrid;
  platform::Ref<platform::Text> MissionNameTxt;
  const platform::Template* TaskRow = nullptr;  // the task row template
  platform::Ref<platform::SceneObject> CompletePanel;
  platform::Ref<platform::Text> LvlNameTxt;
  platform::Ref<platform::Text> LvlMoneyTxt;
  platform::Ref<platform::Text> LvlStarsTxt;
  platform::Ref<platform::SceneObject> BottomButtons;
  // Optional: the double-reward control inside BottomButtons. When set, it is hidden once a
  // double reward has been granted, so a result pays its double at most once.
  platform::Ref<platform::SceneObject> DoubleRewardBtn;
  platform::Ref<platform::SceneObject> FailPanel;
  platform::Ref<platform::Text> FailLvlNameTxt;
  platform::Ref<platform::SceneObject> WatchVideoBtnForTime;
  platform::Ref<platform::Text> timeLeftTxt;
  platform::Ref<platform::Image> timeFillImg;
  platform::Ref<platform::Text> timeTxt;
  int Money = 0;  // base reward of the last completed mission
  int Stars = 0;

  // --- tool buttons, prompts, side offers --------------------------------------------------------
  platform::Ref<platform::Text> infoTxt;
  platform::Ref<platform::SceneObject> ToolsButton;
  platform::Ref<platform::SceneObject> ToolsBtn_Hand;
  platform::Ref<platform::SceneObject> HandsBtn_Hand;
  platform::Ref<platform::SceneObject> SpongeBtn_Hand;
  platform::Ref<platform::SceneObject> MopBtn_Hand;
  platform::Ref<platform::SceneObject> TrashBtn_Hand;
  platform::Ref<platform::SceneObject> BucketBtn_Hand;
  platform::Ref<platform::SceneObject> CleanInSinkObject;
  platform::Ref<platform::Text> DirtyToolTitle;
  platform::Ref<platform::Text> DirtyToolDesc;
  platform::Ref<platform::SceneObject> CleanBloodStainPanel;
  platform::Ref<platform::Button> VideoBtn_cleanStain;
  platform::Ref<platform::Button> skip_cleanStain;
  platform::Ref<platform::SceneObject> SkipAdsButton;
  bool IsWorkingOnTask = false;
  platform::Ref<platform::SceneObject> WorkingTaskPanel;
  platform::Ref<platform::Button> TaskSpeedUpButton;
  platform::Ref<platform::Text> SpeedUpPriceTxt;
  platform::Ref<platform::Text> TaskNameTxt;
  platform::Ref<platform::Image> working_fillImg;
  platform::Ref<platform::SceneObject> EvidenceHuntPanel;
  bool EvidenHuntFromGameplay = false;

  // --- lifecycle ------------------------------------------------------------------------------
  void Awake() override;  // registers itself
  void Start() override;  // the start-up

  // --- transitions ----------------------------------------------------------------------------
  // The latest transition on a panel or background decides whether it ends shown: an earlier
  // one still playing on the same object runs its callbacks but no longer hides or shows it.
  void OpenBlackBg(platform::SceneObject& bg, float opacity, Action onPanelopened = {});
  void CloseBlackBg(platform::SceneObject& bg, Action onPanelclosed = {});
  void OpenPanelWithBg(platform::SceneObject& bg, platform::SceneObject& panel, float opacity,
                       bool isMission, Action onPanelopened = {});
  void ClosePanelWithBg(platform::SceneObject& bg, platform::SceneObject& panel,
                        Action onPanelClosed = {}, float delay = 0.0f);
  void OpenPanelWithTween(platform::SceneObject& panel, Action onPanelOpened = {});
  void ClosePanelWithTween(platform::SceneObject& panel, Action onPanelClosed = {});

  // --- screens ----------------------------------------------------------------------------------
  void ShowLoadingPanel(bool closeloading, Action initializeMission = {});
  void ShowMissionPanel(const std::string& missionTxt);
  void ShowModeSelectionPanel();
  void ShowWelcomePanel();
  void CloseWelcomePanel();
  void ShowBloodSelectionPanel();
  void HideBloodSelectionPanel();
  void ShowLookAroundPanel();
  void HideLookAroundPanel();
  void ShowMoveAroundPanel();
  void HideMoveAround();
  void ShowInstructionsPanel();
  void CloseInstructionsPanel();
  void ShowToolInstructionsPanel(const std::string& title, const std::string& desc,
                                 Action action = {});
  void CloseToolInstructionsPanel();
  void OpenSettings();
  void CloseSettings();
  void ResetFail_Pref();

  // --- mission result
  // -----------------------------------------------------------------------------
  void MissionComplete(int money, int stars, const std::string& MissionName);
  void WatchVideo_DoubleReward();
  void DoubleReward();
  void CompleteOk();
  void ReloadScene();
  void RestartOnFail();
  void WatchVideoToRevive();
  // 100 money for another 180 s, saved at once; short of money, the computer opens on its bank.
  void ReviveWithCoins();
  void Revive();
  // Fills the task panel row by row; a list still being filled from before is stopped.
  void AddJobTasks(const std::vector<TaskValues>& tasks, const std::string& missionName);
  void HideTasksPanel();
  void EmptyTaskGrid();

  // --- tool buttons, prompts, side offers
  // ---------------------------------------------------------
  void EnableInfo(const std::string& _string);
  void DisableInfo();
  void MakeToolBtnArrowVisible(const std::string& nextToolInfo);
  void DisableToolBtns();
  void EnableToolBtns();
  // A notice replaces the one on screen together with its pending close.
  void ShowCleanInSink(bool IsDirty);
  void CloseCleanInSink();
  void ShowNewTruckIns();
  // Tells the player that no video can be shown now (a rewarded video that is not ready).
  void ShowAdsNotAvailable();
  // One job at a time: a job asked for while another is opening or running waits for it.
  void ShowWorkingOnTaskPanel(const std::string& workName, int price, float workTime,
                              Action action = {});
  // Pays stars to end the job on the panel now (short of stars, the bank opens instead); does
  // nothing once the job has ended.
  void SpeedUpWorking(int price, Action action);
  void ShowCleanStainPopup();
  void WatchVideo_CleanStain();
  void RewardCleanStains();
  void Skip_CleanStain();
  void WatchVideo_SkipAds();
  void StopAdsForSometime();
  void ShowEvidenceHunt();
  void EvidenceHunt();
  void StartEvidenceHunt();
  void SkipEvidenceHunt();
  // link: an address, or the settings key of one; empty: the game's own setting.
  void OpenPrivacy(const std::string& link);
  void OpenMoreGames(const std::string& link);

  static void Describe(platform::ClassBuilder<UIManager>& b);
  static void DescribeMethods(platform::ClassBuilder<UIManager>& b);

 private:
  // One timed job of the working-on-task panel.
  struct WorkJob {
    std::string name;
    int price = 0;
    float time = 0.0f;
    Action action;
  };

  // Transitions (ui_manager_transitions.cpp).
  std::uint64_t Claim(const platform::SceneObject& object);
  bool Holds(const platform::SceneObject& object, std::uint64_t claim) const;
  Action Guarded(Action fn);
  platform::Tween Hold(platform::SceneObject& bg, float opacity);
  void FadeOut(platform::SceneObject& bg, Action then);
  platform::Tween SlideIn(platform::SceneObject& panel, Action onStart, Action onComplete);
  platform::Tween SlideOut(platform::SceneObject& panel, float delay,
                           std::function<void(bool)> onComplete);
  void PlaySound(const platform::AudioClip* SoundManager::*clip);
  platform::Routine ShowLoading(bool closeloading, Action initializeMission);

  // Result flow (ui_manager_results.cpp).
  void ShowFigure(const platform::Ref<platform::Text>& label, bool showParent, bool iscash,
                  int from, int to, Action then);
  platform::Routine AnimateTasks(std::vector<TaskValues> tasks);
  void AfterTaskList();
  void OpenBank();

  // Prompts and offers (ui_manager_prompts.cpp).
  void ShowNotice(const std::string& title, const std::string& desc, bool good, bool closeSoon);
  void OpenJob(WorkJob job);
  void FinishJob(const Action& action);
  platform::Routine StartWorking(float workTime, Action action);
  platform::Routine StopAds();
  void OpenLink(const std::string& link, const char* settingKey);

  std::unordered_map<std::uint64_t, std::uint64_t> claims_;  // object id -> latest transition
  std::uint64_t lastClaim_ = 0;
  platform::RoutineHandle tasksRoutine_;
  platform::RoutineHandle workRoutine_;
  platform::RoutineHandle stopAdsRoutine_;
  platform::CallHandle noticeClose_;
  bool workBusy_ = false;  // a job is opening or running on the working-on-task panel
  std::uint64_t workJob_ = 0;
  std::deque<WorkJob> waitingJobs_;
  bool rewardingStains_ = false;  // the clean-stains reward is reporting its stains
};
