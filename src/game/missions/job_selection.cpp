/*
 * Leads the player from the mode choice through the job list and a job's start panel to the
 * running mission. InitModes binds the mode buttons to InitMissions, which copies the chosen list
 * into jobs, marks the completed ones and has SpawnMissions fill the buttons; a click there opens
 * the start panel, whose button calls StartMission. The shown buttons are kept in Missions until
 * CloseMissionSelectionPanel takes them down. startedMission tells that method whether a mission
 * was started or the player went back. Click handlers are replaced at each opening, so the panels
 * can be opened repeatedly.
 */
#include "game/missions/job_selection.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/ads/ads_calling_manager.h"
#include "game/app/sound_manager.h"
#include "game/missions/mission_button_script.h"
#include "game/missions/mission_script.h"
#include "game/missions/mission_support.h"
#include "game/persistence/file_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/format.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

constexpr float kPopTime = 0.25f;        // mode buttons, job buttons, start panel
constexpr float kJobButtonDelay = 0.2f;  // between two job buttons growing in
constexpr int kHouseList = 1;
constexpr int kOfficeList = 2;

platform::SceneObject* ObjectOf(const platform::Ref<platform::Button>& button) {
  platform::Button* target = button.Get();
  return target != nullptr ? &target->Object() : nullptr;
}

}  // namespace

// --- the mode choice ---------------------------------------------------------------------------

void JobSelection::InitModes() {
  platform::Engine& engine = GetEngine();
  const GameData& data = GameData::Instance(engine);
  missions::SetShown(ModeSelectionPanel, true);
  platform::SceneObject* home = ObjectOf(HomeModeBtn);
  platform::SceneObject* office = ObjectOf(OfcModeBtn);
  for (platform::SceneObject* button : {home, office}) {
    if (button == nullptr) continue;
    // A grow-in left from an earlier opening would go on writing the scale, so it is stopped
    // before the button is set to zero.
    engine.Tweens().Kill(*button);
    button->SetLocalScale({0.0f, 0.0f, 0.0f});
  }

  Rebind(BackToSafeHouseBtn, [this] { CloseModeSelectionPanel(); });
  Rebind(HomeModeBtn, [this] { InitMissions(kHouseList); });
  // This also binds the Office button's click, which depends on the lock.
  ShowOfficeUnlocked(data.OfcModeUnlocked);
  if (!data.OfcModeUnlocked) UpdateModeAdValue();

  auto appear = [&engine] { missions::PlaySound(engine, &SoundManager::missionAppear); };
  if (home != nullptr) engine.Tweens().Scale(*home, 1.0f, kPopTime).OnStart(appear);
  if (office != nullptr) {
    // Office waits for as long as House takes to grow, 0.25 s, so the buttons and their sounds
    // come one after the other.
    engine.Tweens().Scale(*office, 1.0f, kPopTime).SetDelay(kPopTime).OnStart(appear);
  }
  if (!data.UseToolTutorial) missions::SetShown(HomeMode_Arrow, true);
}

// Label and click change together: the same button opens the Office list when unlocked and asks
// for a video when locked. Unlock_Mode calls this while the panel may be open, so the old handler
// has to go.
void JobSelection::ShowOfficeUnlocked(bool unlocked) {
  missions::SetShown(SelectOfcModeBtn, unlocked);
  missions::SetShown(OfcUnlockBtn, !unlocked);
  if (unlocked) {
    Rebind(OfcModeBtn, [this] { InitMissions(kOfficeList); });
  } else {
    Rebind(OfcModeBtn, [this] { WatchVideo_To_UnlockMode(); });
  }
}

void JobSelection::WatchVideo_To_UnlockMode() {
  // This only requests the video; the count goes up in Unlock_Mode.
  Ads_Calling_Manager::ShowRewardedVideo(GetEngine(), "UnlockMode");
}

// One more video watched for the Office list. The list opens once the goal shown on the counter
// is reached (the scene's goal is 2 videos).
void JobSelection::Unlock_Mode() {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  data.OfcMode_AdCount += 1;
  UpdateModeAdValue();
  // With a goal of 2 the first call shows "1/2" and the second shows "2/2" and unlocks. Further
  // calls still raise the count, but the flag keeps the unlocking to one time.
  if (!data.OfcModeUnlocked && data.OfcMode_AdCount >= Max_OfcAdValue) {
    data.OfcModeUnlocked = true;
    ShowOfficeUnlocked(true);
  }
  // Saved on each call, so that progress below the goal is kept as well.
  FileManager::SaveData(engine);
}

void JobSelection::UpdateModeAdValue() {
  const GameData& data = GameData::Instance(GetEngine());
  missions::SetText(adValueTxt,
                    std::to_string(data.OfcMode_AdCount) + "/" + std::to_string(Max_OfcAdValue));
}

void JobSelection::CloseModeSelectionPanel() {
  missions::SetShown(ModeSelectionPanel, false);
  missions::PlaySound(GetEngine(), &SoundManager::click);
}

void JobSelection::SelectMode(int index) {
  missions::PlaySound(GetEngine(), &SoundManager::click);
  // The list itself is opened by InitMissions; here only the counter of a still locked Office is
  // refreshed.
  if (index == kOfficeList && !GameData::Instance(GetEngine()).OfcModeUnlocked) UpdateModeAdValue();
}

// --- the job list --------------------------------------------------------------------------------

void JobSelection::InitMissions(int index) {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  CloseModeSelectionPanel();
  missions::SetShown(MissionsSelectionPanel, true);
  // Reset for each opening, or a mission started earlier would keep the back button from returning
  // to the mode choice.
  startedMission = false;
  Rebind(BackToModesBtn, [this] { CloseMissionSelectionPanel(); });

  if (index == kOfficeList) {
    data.CurrentMode = Modes::Office;
    // jobs is a copy, so the completion marks set below do not touch OfficeJobs or HouseJobs. An
    // index other than 1 or 2 keeps the previous mode and list.
    jobs = OfficeJobs;
  } else if (index == kHouseList) {
    data.CurrentMode = Modes::House;
    jobs = HouseJobs;
  }
  FileManager::SaveData(engine);

  const std::string mode = EnumName(data.CurrentMode);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const int position = static_cast<int>(i);
    // Completion is looked up by the position in the list, not by job.Index, together with the
    // mode name, so that job 0 of House and job 0 of Office have separate entries. A stored value
    // other than 1 counts as open.
    jobs[i].isCompleted = PrefInt(engine, JobCompletedKey(position, mode)) == 1;
    if (jobs[i].isCompleted) GetLog().Info("compelted jobs index are " + std::to_string(position));
  }
  SpawnMissions();
}

std::size_t JobSelection::SlotCount() const {
  // The shorter list decides: 5 transforms with 3 buttons give 3 slots, which keeps the index into
  // JobsInPanel in range.
  return std::min(JobsTransform.size(), JobsInPanel.size());
}

// Before the first job only job 0 is offered, with a pointer; afterwards the next open jobs in
// order, one per slot. A list without jobs or slots shows no button.
void JobSelection::SpawnMissions() {
  missions::SetShown(MissionsPanel, true);
  // The scan starts from the front each time, so jobs must already carry their completion marks
  // from InitMissions.
  jobIndex = 0;
  const std::size_t slots = SlotCount();
  if (jobs.empty() || slots == 0) {
    GetLog().Warning("The job board has no job or no job button to show");
    return;
  }
  // FirstMission turns true when StartMission starts the first job, so until then this branch is
  // taken.
  if (!GameData::Instance(GetEngine()).FirstMission) {
    ShowJobButton(0, jobs[0], 0.0f, true);
    return;
  }
  // With jobs 0 and 2 of 4 completed and 3 slots, slot 0 gets job 1 at once and slot 1 gets job 3
  // after 0.2 s; then the jobs run out and slot 2 is not filled.
  for (std::size_t slot = 0; slot < slots; ++slot) {
    while (jobIndex < static_cast<int>(jobs.size()) && jobs[jobIndex].isCompleted) ++jobIndex;
    if (jobIndex >= static_cast<int>(jobs.size())) break;
    ShowJobButton(slot, jobs[jobIndex], static_cast<float>(slot) * kJobButtonDelay, false);
    ++jobIndex;
  }
}

void JobSelection::ShowJobButton(std::size_t slot, const JobValues& job, float delay,
                                 bool pointer) {
  platform::SceneObject* button = JobsInPanel[slot].Get();
  if (button == nullptr) return;
  platform::Engine& engine = GetEngine();
  // Remembered so that closing the list can unbind and hide exactly the buttons that were shown.
  Missions.push_back(button);
  if (auto* script = button->GetComponent<MissionButtonScript>()) {
    script->Init(job);
    missions::SetShown(pointer ? script->Arrow : script->NewObj, true);
  }
  if (auto* click = button->GetComponent<platform::Button>()) {
    click->onClick.DisconnectListeners();
    // The job is captured by value, because the parameter refers to an element of jobs, which the
    // next InitMissions overwrites.
    click->onClick.Connect(*this, [this, job] { ShowStartMissionPanel(job); });
  }
  button->SetActive(true);
  // A grow-in still running from an earlier opening ends first, so this one grows to full size.
  engine.Tweens().Kill(*button, true);
  const platform::Vector3 scale = button->LocalScale();
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
    button->SetLocalScale({1.0f, 1.0f, 1.0f});  // shrunk away by HideMissions
  }
  // From makes zero the start and the button's present scale the end. That is why the scale is
  // repaired first: a button at zero would grow from 0 to 0 and stay invisible.
  engine.Tweens().Scale(*button, 0.0f, kPopTime).From().SetDelay(delay).OnStart([&engine] {
    missions::PlaySound(engine, &SoundManager::missionAppear);
  });
}

void JobSelection::CloseMissionSelectionPanel() {
  missions::PlaySound(GetEngine(), &SoundManager::click);
  while (!Missions.empty()) {
    platform::SceneObject* button = Missions.back().Get();
    // Popped before the null check, so that a button that no longer exists cannot keep the loop
    // going.
    Missions.pop_back();
    if (button == nullptr) continue;
    if (auto* click = button->GetComponent<platform::Button>())
      click->onClick.DisconnectListeners();
    button->SetActive(false);
  }
  missions::SetShown(MissionsSelectionPanel, false);
  // Going back reopens the mode choice, but only once UseToolTutorial is set; after a started
  // mission the board stays closed.
  if (GameData::Instance(GetEngine()).UseToolTutorial && !startedMission) InitModes();
}

void JobSelection::HideMissions() {
  platform::TweenManager& tweens = GetEngine().Tweens();
  // Appended tweens run one after another, so 3 buttons take 0.75 s. The buttons stay active and
  // listed in Missions, at scale zero.
  platform::Sequence hide = tweens.CreateSequence();
  for (const platform::Ref<platform::SceneObject>& shown : Missions) {
    if (platform::SceneObject* button = shown.Get())
      hide.Append(tweens.Scale(*button, 0.0f, kPopTime));
  }
}

// --- the start panel -----------------------------------------------------------------------------

void JobSelection::ShowStartMissionPanel(const JobValues& job) {
  platform::Engine& engine = GetEngine();
  missions::SetShown(MissionsPanel, false);
  if (platform::SceneObject* panel = startMissionPanel.Get()) {
    engine.Tweens().Kill(*panel);  // a closing still running would hide the panel again
    panel->SetActive(true);
    panel->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine.Tweens().Scale(*panel, 1.0f, kPopTime).OnStart([&engine] {
      missions::PlaySound(engine, &SoundManager::panelPop);
    });
  }
  missions::SetText(_title, job.name);
  missions::SetText(Desc, job.Desc);
  missions::SetText(bodyCount, std::to_string(job.bodiesCount) + "X");
  // A limit of zero or below means that the job has none.
  missions::SetText(missionTime,
                    job.timeLimit > 0.0f ? platform::FormatFloat(job.timeLimit) : "No Time Limit");
  missions::SetText(missionReward, std::to_string(job.reward) + "$");
  // The handler needs only the index, so it keeps that number and no reference to the job.
  const int index = job.Index;
  Rebind(startJobBtn, [this, index] { StartMission(index); });
  Rebind(CloseMissionPanelBtn, [this] { HideStartMissionPanel(); });
}

void JobSelection::HideStartMissionPanel() {
  missions::PlaySound(GetEngine(), &SoundManager::click);
  platform::SceneObject* panel = startMissionPanel.Get();
  if (panel == nullptr) return;
  // The board may be gone when the shrinking ends, so the callback goes through a Ref.
  platform::Ref<JobSelection> self(this);
  GetEngine().Tweens().Scale(*panel, 0.0f, kPopTime).OnComplete([self] {
    JobSelection* board = self.Get();
    if (board == nullptr) return;
    missions::SetShown(board->startMissionPanel, false);
    // The job list comes back only after the panel has shrunk away, 0.25 s later.
    missions::SetShown(board->MissionsPanel, true);
  });
}

// Starts job `index` of the chosen list. Starting the first job, and the first one after the
// computer check, also ends the safe-house mission that led here and clears its stored tasks.
void JobSelection::StartMission(int index) {
  platform::Engine& engine = GetEngine();
  GameData& data = GameData::Instance(engine);
  GameManager* game = GameManager::Find(engine);
  if (game != nullptr) {
    const auto& list = data.CurrentMode == Modes::Office ? game->OfcMissions : game->HouseMissions;
    // Checked before anything is changed: a bad index or an empty list entry leaves flags, stored
    // tasks and panels as they were.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) {
      GetLog().Error("No mission for job " + std::to_string(index) + " of the " +
                     EnumName(data.CurrentMode) + " list");
      return;
    }
  }

  // The flags are set one per start: the first start sets FirstMission, a later one sets
  // NextMission, and with both set the block is skipped.
  if (!data.FirstMission || !data.NextMission) {
    if (!data.FirstMission) {
      data.FirstMission = true;
    } else {
      data.NextMission = true;
    }
    if (UIManager* ui = UIManager::Find(engine)) ui->HideTasksPanel();
    // A row that finishes its strike-through later is then no longer listed, so Remove_Task
    // ignores it and the abandoned mission cannot complete.
    if (MissionScript* mission = missions::CurrentMission(engine)) mission->EmptyTasksList();
    data.MissionTasks.clear();
    FileManager::SaveData(engine);
    GetLog().Error("after clear saved mission tasks are :" +
                   std::to_string(data.MissionTasks.size()));
  }

  if (game != nullptr) {
    // Index and list are both in place before ToMission is called.
    game->CurrentMissionIndex = index;
    game->Missions = data.CurrentMode == Modes::Office ? game->OfcMissions : game->HouseMissions;
    game->ToMission(index);
  }
  missions::SetShown(startMissionPanel, false);
  // Must be set before the closing call below, which would otherwise bring the mode choice up
  // again.
  startedMission = true;
  CloseMissionSelectionPanel();
}

void JobSelection::Rebind(const platform::Ref<platform::Button>& button,
                          std::function<void()> onClick) {
  platform::Button* target = button.Get();
  if (target == nullptr) return;
  // Without this, each reopening would add another handler and one click would run the action
  // several times.
  target->onClick.DisconnectListeners();
  target->onClick.Connect(*this, std::move(onClick));
}

// Registers the fields and methods by name; ShowStartMissionPanel and the private helpers are not
// among them.
void JobSelection::Describe(platform::ClassBuilder<JobSelection>& b) {
  b.Field("HouseJobs", &JobSelection::HouseJobs)
      .Field("OfficeJobs", &JobSelection::OfficeJobs)
      .Field("JobsTransform", &JobSelection::JobsTransform)
      .Field("JobsInPanel", &JobSelection::JobsInPanel)
      .Field("ModeSelectionPanel", &JobSelection::ModeSelectionPanel)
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
