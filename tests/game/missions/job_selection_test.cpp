// The job board: the mode choice with the Office unlock, the list of the next open jobs, the
// start panel, and starting a job with its tutorial bookkeeping.
#include "game/missions/job_selection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/mission_world.h"
#include "common/table_rows.h"
#include "game/missions/mission_button_script.h"
#include "platform/ui/button.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;

// Builds a job board with its panels, buttons and labels in code, then drives it through its
// public methods and button clicks. A test sets the player's record and the completed-job keys
// first, because opening the list or the mode choice reads them. The usual path runs from the mode
// choice to the job list, on to the start panel and then to a started mission, and the checks look
// at the shown objects, the record and the saved JSON. The House and Office lists share the board
// but keep separate missions and completion keys.
class JobSelectionTest : public crewtest::MissionWorld {
 protected:
  // Fewer slots than the six House jobs, so the list has to cut off, and more than the two Office
  // jobs, so it also has to leave slots unused.
  static constexpr int kSlots = 4;

  JobSelectionTest() {
    SceneObject& root = Make("Board");
    board = &root.AddComponent<JobSelection>();
    board->ModeSelectionPanel = &Hidden("Modes");
    board->HomeModeBtn = &ButtonOn("House");
    board->OfcModeBtn = &ButtonOn("Office");
    board->HomeMode_Arrow = &Hidden("HouseArrow");
    board->SelectOfcModeBtn = &Hidden("OfficeOpen");
    board->OfcUnlockBtn = &Hidden("OfficeLocked");
    board->adValueTxt = &Label("AdCount");
    board->BackToSafeHouseBtn = &ButtonOn("BackToSafeHouse");
    board->MissionsSelectionPanel = &Hidden("JobList");
    // Takes the job list panel as its parent, so that panel has to be assigned first.
    board->MissionsPanel = &Hidden("Jobs", board->MissionsSelectionPanel.Get());
    board->BackToModesBtn = &ButtonOn("BackToModes");
    board->startMissionPanel = &Hidden("StartPanel");
    board->_title = &Label("Title");
    board->Desc = &Label("Desc");
    board->bodyCount = &Label("Bodies");
    board->missionTime = &Label("Time");
    board->missionReward = &Label("Reward");
    board->startJobBtn = &ButtonOn("Start");
    board->CloseMissionPanelBtn = &ButtonOn("Close");
    for (int i = 0; i < kSlots; ++i) {
      board->JobsTransform.push_back(&Make("Slot " + std::to_string(i)));
      // Each button starts inactive, so a button counted as shown was switched on by the board.
      SceneObject& button = Hidden("Job Button " + std::to_string(i), board->MissionsPanel.Get());
      button.AddComponent<platform::Button>();
      auto& script = button.AddComponent<MissionButtonScript>();
      script.nameTxt = &Label("Name", &button);
      script.NewObj = &Hidden("New", &button);
      script.Arrow = &Hidden("Arrow", &button);
      board->JobsInPanel.push_back(&button);
    }
    // A job's Index equals its position, and the missions below are added in the same order, so
    // job 3 of a mode belongs to mission 3 of that mode.
    for (int i = 0; i < 6; ++i) board->HouseJobs.push_back(Job("House " + std::to_string(i), i));
    for (int i = 0; i < 2; ++i) board->OfficeJobs.push_back(Job("Office " + std::to_string(i), i));
    for (int i = 0; i < 6; ++i)
      game->HouseMissions.push_back(&Mission("House job " + std::to_string(i)));
    for (int i = 0; i < 2; ++i)
      game->OfcMissions.push_back(&Mission("Office job " + std::to_string(i)));
    safeHouse = &Mission("Start A Job");  // the current mission: safe-house mission 1
  }

  // Rewards grow with the index so that jobs differ: index 0 pays 100 and index 3 pays 400.
  static JobValues Job(const std::string& name, int index) {
    JobValues job;
    job.name = name;
    job.Index = index;
    job.Desc = name + " needs cleaning";
    job.reward = 100 * (index + 1);
    job.timeLimit = 120.0f;
    job.bodiesCount = 1;
    return job;
  }
  // Starts the object inactive, so a later active state shows that the board opened it.
  SceneObject& Hidden(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = Make(name, parent);
    o.SetActive(false);
    return o;
  }
  platform::Button& ButtonOn(const std::string& name) {
    return Make(name).AddComponent<platform::Button>();
  }
  // Emits the click signal directly, without pointer input, so the tests cover the listeners and
  // not whether the button can be reached on the screen.
  static void Click(const platform::Ref<platform::Button>& button) { button->onClick.Emit(); }
  static void Click(SceneObject& button) {
    button.GetComponent<platform::Button>()->onClick.Emit();
  }
  // Completion is a stored preference keyed by index and mode, not a field set on the job; set it
  // before opening the list.
  void Complete(int index, const std::string& mode) {
    SavePrefInt(*engine, JobCompletedKey(index, mode), 1);
  }
  // The names on the job buttons shown, in slot order, and whether each shows its pointer.
  std::vector<std::string> ShownJobs() const {
    std::vector<std::string> names;
    // Tests each button's own active flag, not its parents', so hiding the panel alone would not
    // empty this result.
    for (const auto& button : board->JobsInPanel) {
      if (button->ActiveSelf())
        names.push_back(button->GetComponent<MissionButtonScript>()->nameTxt->text);
    }
    return names;
  }
  bool Pointer(int slot) const {
    return board->JobsInPanel[slot]->GetComponent<MissionButtonScript>()->Arrow->ActiveSelf();
  }

  // The scene object made in the constructor holds this component; the fixture only points to it.
  JobSelection* board = nullptr;
  MissionScript* safeHouse = nullptr;
};

// --- the job list
// ----------------------------------------------------------------------------------

struct ListRow {
  const char* name;
  // Copied to the record's FirstMission; false limits the list to job 0.
  bool afterFirstJob;
  // Indices of completed House jobs.
  std::set<int> completed;
  // Expected button names in slot order; the order matters in the comparison.
  std::vector<std::string> shown;
};

class JobListTable : public JobSelectionTest, public ::testing::WithParamInterface<ListRow> {};

// Opens the House list for one state of progress and compares the buttons, the board's own lists
// and the first slot's pointer.
TEST_P(JobListTable, ShowsTheNextOpenJobs) {
  const ListRow& p = GetParam();
  Record().FirstMission = p.afterFirstJob;
  for (int index : p.completed) Complete(index, "House");
  // If the modes shared keys, House 4 would vanish from the row that expects it after jobs 0, 1
  // and 3 are skipped.
  Complete(4, "Office");  // another list's key

  // Argument 1 selects the House list and 2 the Office list.
  board->InitMissions(1);
  // Lets the buttons finish growing in, as the scale is compared exactly below.
  Seconds(1.5f);
  EXPECT_TRUE(board->MissionsSelectionPanel->ActiveSelf());
  EXPECT_TRUE(board->MissionsPanel->ActiveSelf());
  EXPECT_EQ(ShownJobs(), p.shown);
  EXPECT_EQ(board->Missions.size(), p.shown.size());
  // Runs over every job of the mode, including those without a slot, so the completed flags must
  // be right for hidden jobs too.
  for (std::size_t i = 0; i < board->jobs.size(); ++i) {
    EXPECT_EQ(board->jobs[i].isCompleted, p.completed.count(static_cast<int>(i)) == 1) << i;
  }
  if (!p.shown.empty()) {
    EXPECT_EQ(Pointer(0), !p.afterFirstJob);
    EXPECT_EQ(board->JobsInPanel[0]->LocalScale(), platform::Vector3(1, 1, 1));
  }
}

// With jobs 0, 1 and 3 completed, six jobs leave 2, 4 and 5, which fill three of the four slots.
// Before the first job, job 0 is offered even when its key says completed, so the player cannot be
// left with an empty list.
INSTANTIATE_TEST_SUITE_P(
    Progress, JobListTable,
    ::testing::Values(
        ListRow{"FirstFourOpenJobs", true, {}, {"House 0", "House 1", "House 2", "House 3"}},
        ListRow{"CompletedOnesSkipped", true, {0, 1, 3}, {"House 2", "House 4", "House 5"}},
        ListRow{"AllCompleted", true, {0, 1, 2, 3, 4, 5}, {}},
        ListRow{"BeforeTheFirstJobOnlyJobZero", false, {}, {"House 0"}},
        ListRow{"BeforeTheFirstJobEvenIfCompleted", false, {0}, {"House 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobSelectionTest, TheOfficeListReadsItsOwnKeys) {
  Record().FirstMission = true;
  Complete(0, "Office");
  board->InitMissions(2);
  EXPECT_EQ(Record().CurrentMode, Modes::Office);
  // The mode is saved as a number, so reordering the enum would change what existing saves mean.
  EXPECT_EQ(SavedJson()["CurrentMode"], 1);
  EXPECT_EQ(ShownJobs(), (std::vector<std::string>{"Office 1"}));
  // The text is matched as the board logs it, spelling included.
  EXPECT_TRUE(Logged("compelted jobs index are 0"));
}

TEST_F(JobSelectionTest, NoJobsOrNoButtonsShowAnEmptyList) {
  // Both states are run because they choose jobs differently: job 0 alone, or the open jobs in
  // order.
  for (bool afterFirstJob : {false, true}) {
    Record().FirstMission = afterFirstJob;
    board->HouseJobs.clear();
    board->InitMissions(1);
    EXPECT_TRUE(ShownJobs().empty());
    board->CloseMissionSelectionPanel();

    board->HouseJobs = {Job("House 0", 0), Job("House 1", 1)};
    // In the second pass two jobs are open but only one button exists, so the list must stop at
    // the buttons. The shortened list also carries over from the first pass.
    board->JobsInPanel.resize(1);  // fewer buttons than slots
    board->InitMissions(1);
    EXPECT_EQ(ShownJobs().size(), 1u);
    board->CloseMissionSelectionPanel();
  }
  EXPECT_TRUE(engine->GetLog().Contains("no job or no job button", platform::LogLevel::Warning));
}

TEST_F(JobSelectionTest, ClosingTheListTakesTheButtonsAway) {
  Record().FirstMission = true;
  board->InitMissions(1);
  board->CloseMissionSelectionPanel();
  EXPECT_FALSE(board->MissionsSelectionPanel->ActiveSelf());
  EXPECT_TRUE(ShownJobs().empty());
  EXPECT_TRUE(board->Missions.empty());
  for (const auto& button : board->JobsInPanel) {
    // A listener left on a closed button would add to the one bound at the next opening, and one
    // click would then act twice.
    EXPECT_EQ(button->GetComponent<platform::Button>()->onClick.Count(), 0u);
  }
  EXPECT_FALSE(board->ModeSelectionPanel->ActiveSelf());  // before the first job's end

  // After the first job the back button returns to the mode choice.
  Record().UseToolTutorial = true;
  board->InitMissions(1);
  Click(board->BackToModesBtn);
  EXPECT_TRUE(board->ModeSelectionPanel->ActiveSelf());

  // Reopened quickly while the buttons still grow in: they end at full size.
  board->InitMissions(1);
  // Three frames leave the growth unfinished, so the close and reopening happen in the middle of
  // it.
  Frames(3);
  board->CloseMissionSelectionPanel();
  board->InitMissions(1);
  Seconds(1.5f);
  for (const auto& button : board->JobsInPanel) {
    EXPECT_EQ(button->LocalScale(), platform::Vector3(1, 1, 1)) << button->Name();
  }
}

// --- the start panel
// -------------------------------------------------------------------------------

TEST_F(JobSelectionTest, TheStartPanelDescribesTheJob) {
  // The body count, reward and time limit are replaced below, so the panel texts cannot pass on
  // the helper's defaults of 1, 400 and 120.
  JobValues job = Job("Motel", 3);
  job.bodiesCount = 3;
  job.reward = 750;
  job.timeLimit = 0.0f;
  board->ShowStartMissionPanel(job);
  EXPECT_FALSE(board->MissionsPanel->ActiveSelf());
  EXPECT_TRUE(board->startMissionPanel->ActiveSelf());
  EXPECT_EQ(board->_title->text, "Motel");
  EXPECT_EQ(board->Desc->text, "Motel needs cleaning");
  EXPECT_EQ(board->bodyCount->text, "3X");
  EXPECT_EQ(board->missionTime->text, "No Time Limit");
  EXPECT_EQ(board->missionReward->text, "750$");
  Seconds(0.5f);
  EXPECT_EQ(board->startMissionPanel->LocalScale(), platform::Vector3(1, 1, 1));

  // Showing the panel again must refresh its texts; the limit keeps its fraction and a zero limit
  // is the only one here shown as words.
  job.timeLimit = 90.5f;
  board->ShowStartMissionPanel(job);
  EXPECT_EQ(board->missionTime->text, "90.5");
}

TEST_F(JobSelectionTest, OnlyTheLastJobOpenedIsStarted) {
  // Both flags are set so that the start below counts as a later one and skips the tutorial
  // bookkeeping. FirstMission also opens all four slots, which the clicks need.
  Record().FirstMission = true;
  Record().NextMission = true;
  board->InitMissions(1);
  Click(*board->JobsInPanel[1]);
  EXPECT_EQ(board->_title->text, "House 1");
  Click(board->CloseMissionPanelBtn);
  // Closing takes time, so the panel's state is checked only after it has ended.
  Seconds(0.5f);
  EXPECT_FALSE(board->startMissionPanel->ActiveSelf());
  EXPECT_TRUE(board->MissionsPanel->ActiveSelf());

  // Closing and reopening at once: the closing does not hide the new panel.
  Click(*board->JobsInPanel[2]);
  Click(board->CloseMissionPanelBtn);
  Click(*board->JobsInPanel[3]);
  Seconds(0.5f);
  EXPECT_TRUE(board->startMissionPanel->ActiveSelf());
  EXPECT_EQ(board->_title->text, "House 3");

  Click(board->startJobBtn);
  // Jobs 1, 2 and 3 were each opened, so a start listener kept from an earlier opening would show
  // up here or in the count below.
  EXPECT_EQ(game->CurrentMissionIndex, 3);
  // Starting loads the chosen mode's missions into the game, here the six of the House list.
  EXPECT_EQ(game->Missions.size(), 6u);
  EXPECT_TRUE(board->startedMission);
  EXPECT_FALSE(board->startMissionPanel->ActiveSelf());
  EXPECT_FALSE(board->MissionsSelectionPanel->ActiveSelf());
  EXPECT_EQ(board->startJobBtn->onClick.Count(), 1u);
}

// --- starting a job
// --------------------------------------------------------------------------------

TEST_F(JobSelectionTest, TheFirstTwoJobStartsEndTheSafeHouseStep) {
  // The same step goes into the saved record and into the safe-house mission's rows, because a
  // start has to clear both.
  const TaskValues step{TaskType::Other, "Start A Job From The Truck", 1, 0};
  // Starts directly, without the start panel. The record carries over between calls: the first
  // start sets FirstMission, the second sets NextMission, and the third finds both set and clears
  // nothing.
  auto startWithStoredStep = [&](int index) {
    game->CurrentMission = safeHouse;  // back in the safe-house step (a started job replaces it)
    Record().MissionTasks.push_back(step);
    Row(*safeHouse, step);
    board->InitMissions(1);
    board->StartMission(index);
  };

  startWithStoredStep(0);
  EXPECT_TRUE(Record().FirstMission);
  EXPECT_FALSE(Record().NextMission);
  EXPECT_TRUE(Record().MissionTasks.empty());
  EXPECT_TRUE(safeHouse->_tasks.empty());
  EXPECT_EQ(SavedJson()["FirstMission"], true);
  EXPECT_TRUE(SavedJson()["MissionTasks"].empty());
  // The check includes the log level, so logging this line at another level fails the test.
  EXPECT_TRUE(engine->GetLog().Contains("after clear saved mission tasks are :0",
                                        platform::LogLevel::Error));

  startWithStoredStep(1);  // the first job after the computer check
  EXPECT_TRUE(Record().NextMission);
  EXPECT_TRUE(Record().MissionTasks.empty());

  startWithStoredStep(2);  // later starts leave the stored list alone
  // The second start left the list empty, so the one entry is the step stored just before this
  // start.
  EXPECT_EQ(Record().MissionTasks.size(), 1u);
  EXPECT_EQ(safeHouse->_tasks.size(), 1u);
  EXPECT_EQ(game->CurrentMissionIndex, 2);
}

TEST_F(JobSelectionTest, AJobWithoutAMissionIsNotStarted) {
  // Sets the mode by hand because no list is opened here; the start picks its missions by the
  // recorded mode.
  Record().CurrentMode = Modes::Office;
  // Index 5 would be valid among the six House missions, so this also shows that the bound comes
  // from the current mode's list.
  board->StartMission(5);  // the Office list has two missions
  EXPECT_TRUE(engine->GetLog().Contains("No mission for job 5 of the Office list",
                                        platform::LogLevel::Error));
  // A refused start must change nothing, or the tutorial would move on without a job.
  EXPECT_FALSE(Record().FirstMission);
  EXPECT_FALSE(board->startedMission);
  EXPECT_EQ(game->CurrentMissionIndex, 0);

  board->StartMission(1);
  EXPECT_EQ(game->CurrentMissionIndex, 1);
  EXPECT_EQ(game->Missions.size(), 2u);
}

// --- the mode choice
// -------------------------------------------------------------------------------

TEST_F(JobSelectionTest, TheModeChoiceGrowsInAndBindsItsButtonsOnce) {
  board->InitModes();
  // The second call stands for a reopening; the listener counts below must stay at one.
  board->InitModes();
  EXPECT_TRUE(board->ModeSelectionPanel->ActiveSelf());
  // Growth starts from zero in the same call, before a frame has passed.
  EXPECT_EQ(board->HomeModeBtn->Object().LocalScale(), platform::Vector3(0, 0, 0));
  Seconds(0.3f);
  EXPECT_EQ(board->HomeModeBtn->Object().LocalScale(), platform::Vector3(1, 1, 1));
  // At 0.3 seconds the Office button has grown for only about 0.05 seconds; at 0.6 it has had
  // about 0.35 and is at full size.
  EXPECT_LT(board->OfcModeBtn->Object().LocalScale().x, 1.0f);  // starts a quarter second later
  Seconds(0.3f);
  EXPECT_EQ(board->OfcModeBtn->Object().LocalScale(), platform::Vector3(1, 1, 1));
  EXPECT_TRUE(board->HomeMode_Arrow->ActiveSelf());  // during the tool tutorial
  for (const auto* button : {&board->HomeModeBtn, &board->OfcModeBtn, &board->BackToSafeHouseBtn}) {
    EXPECT_EQ((*button)->onClick.Count(), 1u);
  }

  Click(board->BackToSafeHouseBtn);
  EXPECT_FALSE(board->ModeSelectionPanel->ActiveSelf());
  // The mode choice was closed just above, so it is opened again before the House button is tried.
  board->InitModes();
  Click(board->HomeModeBtn);
  EXPECT_FALSE(board->ModeSelectionPanel->ActiveSelf());
  EXPECT_TRUE(board->MissionsSelectionPanel->ActiveSelf());
  EXPECT_EQ(Record().CurrentMode, Modes::House);
}

struct UnlockRow {
  const char* name;
  int goal;                          // Max_OfcAdValue
  std::vector<std::string> counter;  // before any video, then after each
  // The number of counted videos from which the Office list is open; it equals the goal in each
  // row.
  int unlockedAfter;
};

class OfficeUnlock : public JobSelectionTest, public ::testing::WithParamInterface<UnlockRow> {};

// Counts videos one at a time and checks after each that the label, the record, the saved JSON and
// the two Office objects agree.
TEST_P(OfficeUnlock, OpensWhenTheCounterReachesItsGoal) {
  const UnlockRow& p = GetParam();
  // Has to come before the mode choice opens, since opening it writes the counter text with the
  // goal in it.
  board->Max_OfcAdValue = p.goal;
  board->InitModes();
  EXPECT_TRUE(board->OfcUnlockBtn->ActiveSelf());
  EXPECT_FALSE(board->SelectOfcModeBtn->ActiveSelf());
  EXPECT_EQ(board->adValueTxt->text, p.counter[0]);
  Click(board->OfcModeBtn);  // asks for a video; nothing opens
  EXPECT_FALSE(board->MissionsSelectionPanel->ActiveSelf());

  for (int video = 1; video < static_cast<int>(p.counter.size()); ++video) {
    // Called directly in place of a watched video, so no advertisement is needed.
    board->Unlock_Mode();
    EXPECT_EQ(board->adValueTxt->text, p.counter[video]);
    EXPECT_EQ(SavedJson()["OfcMode_AdCount"], video);
    // With a goal of 2, video 1 gives false and video 2 gives true; the locked and open objects
    // must swap at that same step.
    const bool open = video >= p.unlockedAfter;
    EXPECT_EQ(Record().OfcModeUnlocked, open) << "after video " << video;
    EXPECT_EQ(SavedJson()["OfcModeUnlocked"], open);
    EXPECT_EQ(board->SelectOfcModeBtn->ActiveSelf(), open);
    EXPECT_EQ(board->OfcUnlockBtn->ActiveSelf(), !open);
  }
  // The same button that asked for a video while locked now opens the job list.
  Click(board->OfcModeBtn);
  EXPECT_TRUE(board->MissionsSelectionPanel->ActiveSelf());
  EXPECT_EQ(Record().CurrentMode, Modes::Office);

  // The next opening of the mode choice shows the Office list open.
  board->InitModes();
  EXPECT_TRUE(board->SelectOfcModeBtn->ActiveSelf());
  EXPECT_FALSE(board->OfcUnlockBtn->ActiveSelf());
}

// Each counter list holds one text more than the goal, so the loop ends exactly on the video that
// unlocks. The goal of 1 covers unlocking on the very first video.
INSTANTIATE_TEST_SUITE_P(Goals, OfficeUnlock,
                         ::testing::Values(UnlockRow{"TwoVideos", 2, {"0/2", "1/2", "2/2"}, 2},
                                           UnlockRow{
                                               "ThreeVideos", 3, {"0/3", "1/3", "2/3", "3/3"}, 3},
                                           UnlockRow{"OneVideo", 1, {"0/1", "1/1"}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
