// The mission result flow: payment, figures and tutorial flags at completion, the double reward,
// OK, the restart after a failure, revives, and the task list filled at mission start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_rows.h"
#include "common/ui_manager_world.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;

class ResultTest : public crewtest::UiManagerWorld {
 protected:
  // The flag is set before the scene opens, so the scene starts with the tool-collecting step
  // already done. Tests about that step clear it themselves before acting.
  void SetUp() override {
    Record().CollectTools = true;
    Open();
  }
  // The stars label is shown and hidden through its parent, so visibility is checked there rather
  // than on the text.
  SceneObject& StarsGroup() { return *ui->LvlStarsTxt->Object().Parent(); }
  // Runs until the result's buttons show (or `limit` seconds pass); returns the time taken.
  double UntilButtons(double limit = 15.0) {
    // Time is measured from this call, not from the completion, so a caller that has already
    // waited must add its own wait. Reaching the limit is not a failure here; callers check the
    // buttons themselves.
    const double t0 = Now();
    while (!ui->BottomButtons->ActiveSelf() && Now() < t0 + limit) Frames(1);
    return Now() - t0;
  }
  // A mission of the job list whose own start-up is held back.
  MissionScript& Job(const std::string& name) {
    SceneObject& o = engine->CreateObject(name);
    // The order matters: the script is added while its object is inactive and disabled before the
    // object is activated. The object ends up active, which the tests look at, without the script
    // having been enabled on an active object.
    o.SetActive(false);
    MissionScript& job = o.AddComponent<MissionScript>();
    job.SetEnabled(false);
    o.SetActive(true);
    return job;
  }
};

// The level bonuses of the hero page's missions tab are paid with the reward, once, together
// with the fame bonuses, in the completion's one save.
TEST_F(ResultTest, CompletionPaysTheLevelBonusesReachedWithTheFameBonusesOnce) {
  Record().MissionTrash = true;
  Record().MissionStain = true;  // the bodies bonus is not reached
  Record().ExtraMissionMoney = 5;
  Record().ExtraMissionStars = 1;
  ui->MissionComplete(100, 2, "Safe House");
  EXPECT_EQ(Record().Money, 105);
  // The reward of 2, ten for each of the two level bonuses reached, and one fame star make 23.
  EXPECT_EQ(Record().Stars, 2 + 10 + 10 + 1);
  EXPECT_EQ(Saved("Stars"), 23);
  Seconds(12.0f);  // the count-up adds nothing more
  EXPECT_EQ(Record().Stars, 23);
}

// What is paid and what is shown differ: the record gains 100 + 5 money and 2 + 1 stars, while the
// labels count up to the plain reward of 100 and 2.
TEST_F(ResultTest, CompletionPaysRewardAndBonusesButShowsTheBaseReward) {
  Record().ExtraMissionMoney = 5;
  Record().ExtraMissionStars = 1;
  Game().IsLevelStarted = true;
  ui->MissionComplete(100, 2, "Safe House");
  EXPECT_EQ(Record().Money, 105);
  EXPECT_EQ(Record().Stars, 3);
  EXPECT_EQ(Saved("Money"), 105) << "paid and saved at once, before the count";
  EXPECT_FALSE(game->IsLevelStarted);
  EXPECT_TRUE(ui->CompletePanel->ActiveSelf());
  EXPECT_EQ(ui->LvlNameTxt->text, "Safe House");
  EXPECT_TRUE(ui->LvlMoneyTxt->Object().ActiveSelf());
  // The count has already put up its first value when MissionComplete returns.
  EXPECT_EQ(ui->LvlMoneyTxt->text, "+$0");
  EXPECT_FALSE(StarsGroup().ActiveSelf());
  EXPECT_FALSE(ui->BottomButtons->ActiveSelf());

  // About thirty of the 51 money values have been shown by now, so the money is still counting and
  // the stars group has to be hidden.
  Seconds(3.0f);
  EXPECT_NE(ui->LvlMoneyTxt->text, "+$100");
  EXPECT_FALSE(StarsGroup().ActiveSelf()) << "stars wait for the money";

  // 51 money values and 3 star values, a tenth of a second each.
  const double took = UntilButtons() + 3.0;
  // 51 + 3 values at 0.1 s each give 5.4 s as the least possible time. The upper bound leaves
  // about a second for delays that end on frame boundaries.
  EXPECT_GE(took, 5.4);
  EXPECT_LT(took, 6.5);
  EXPECT_EQ(ui->LvlMoneyTxt->text, "+$100");
  EXPECT_TRUE(StarsGroup().ActiveSelf());
  EXPECT_EQ(ui->LvlStarsTxt->text, "+2");
}

// One row is a tutorial state before the completion and the saved state expected after it.
struct FlagsRow {
  const char* name;
  bool collectTools, firstMission, useToolTutorial, inMission;
  int missionsPlayed;
  // expected afterwards
  bool collectToolsAfter, useToolTutorialAfter;
  int missionsPlayedAfter;
  bool officeUnlocked;
};

class CompletionFlagsTest : public ResultTest, public ::testing::WithParamInterface<FlagsRow> {};

TEST_P(CompletionFlagsTest, CompletionAdvancesTheTutorialAndRecordsTheJob) {
  const FlagsRow& row = GetParam();
  GameData& data = Record();
  data.CollectTools = row.collectTools;
  data.FirstMission = row.firstMission;
  data.UseToolTutorial = row.useToolTutorial;
  data.InMission = row.inMission;
  data.MissionsPlayed = row.missionsPlayed;
  // The index and the mode together form the key checked below, job_Completed_2_Office, so they
  // have to match the job chosen in CurrentMissionIndex.
  data.MissionIndex = 2;
  data.CurrentMode = Modes::Office;
  GameManager& gm = Game();
  // Three jobs, so the test can see that finishing the last one switches off that one and leaves
  // its neighbour active.
  gm.Missions = {&Job("Job0"), &Job("Job1"), &Job("Job2")};
  gm.CurrentMissionIndex = 2;
  // Locks the tools first; otherwise buttons given back could not be told from buttons that had
  // never been locked.
  ui->DisableToolBtns();

  ui->MissionComplete(10, 1, "Office Job");
  EXPECT_EQ(Saved("CollectTools"), row.collectToolsAfter);
  EXPECT_EQ(Saved("UseToolTutorial"), row.useToolTutorialAfter);
  EXPECT_EQ(Saved("MissionsPlayed"), row.missionsPlayedAfter);
  EXPECT_EQ(Saved("InMission"), false);
  EXPECT_EQ(Saved("ToSafeHouse"), row.inMission);
  EXPECT_EQ(Saved("OfcModeUnlocked"), row.officeUnlocked) << "the unlock is in the same save";
  // A finished job writes 1 under its key; -1 is the reading expected when no key was written.
  EXPECT_EQ(PrefIntOf("job_Completed_2_Office"), row.inMission ? 1 : -1);
  EXPECT_EQ(gm.Missions[2]->Object().ActiveSelf(), !row.inMission);
  EXPECT_TRUE(gm.Missions[1]->Object().ActiveSelf());
  // The tools come back only in the completion that turns UseToolTutorial from false to true. In
  // the SecondJob row it was true beforehand, so the buttons stay locked with their pointers
  // showing.
  const bool toolsBack = row.useToolTutorialAfter && !row.useToolTutorial;
  EXPECT_EQ(ui->MopBtn_Hand->Parent()->GetComponent<platform::Button>()->Interactable(), toolsBack);
  EXPECT_EQ(ui->MopBtn_Hand->ActiveSelf(), !toolsBack);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CompletionFlagsTest,
    ::testing::Values(
        // the first safe-house step only marks the tools collected
        FlagsRow{"FirstSafeHouseStep", false, true, false, false, 0, true, false, 0, false},
        // the first job ends the tool tutorial and gives the tool buttons back
        FlagsRow{"FirstJob", true, true, false, true, 0, true, true, 1, false},
        // a safe-house step is not a job: no count, no key
        FlagsRow{"SafeHouseStep", true, false, false, false, 1, true, false, 1, false},
        // the second job opens the office list
        FlagsRow{"SecondJob", true, true, true, true, 1, true, true, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, DoubleRewardPaysTheBaseAgainOnceAndCountsOnFromIt) {
  Record().ExtraMissionMoney = 5;
  Record().ExtraMissionStars = 1;
  ui->MissionComplete(100, 2, "Job");
  UntilButtons();
  ui->DoubleReward();
  // 100 + 5 from the completion and 100 again make 205; the stars go 2 + 1 + 2 = 5. Doubling the
  // bonuses too would give 210 and 6.
  EXPECT_EQ(Record().Money, 205) << "fame bonuses are not doubled";
  EXPECT_EQ(Record().Stars, 5);
  EXPECT_EQ(Saved("Money"), 205);
  EXPECT_FALSE(ui->DoubleRewardBtn->ActiveSelf()) << "one double per result";
  EXPECT_TRUE(ui->BottomButtons->ActiveSelf()) << "the buttons stay while it counts";
  // The second count starts from the amount already shown instead of from zero, and ends at twice
  // the base reward.
  EXPECT_EQ(ui->LvlMoneyTxt->text, "+$100");
  Seconds(8.0f);
  EXPECT_EQ(ui->LvlMoneyTxt->text, "+$200");
  EXPECT_EQ(ui->LvlStarsTxt->text, "+4");
}

struct MissingRow {
  const char* name;
  bool moneyCounter;
  bool starsCounter;
};

class MissingCounterTest : public ResultTest, public ::testing::WithParamInterface<MissingRow> {};

// The stars wait for the money count to end and the buttons wait for the stars, so a missing
// counter has to pass its turn on or the result screen would never offer a way out.
TEST_P(MissingCounterTest, AFigureWithoutItsCounterShowsAtOnceAndTheButtonsStillCome) {
  if (!GetParam().moneyCounter) engine->Destroy(ui->LvlMoneyTxt->GetComponent<DelayedCounter>());
  if (!GetParam().starsCounter) engine->Destroy(ui->LvlStarsTxt->GetComponent<DelayedCounter>());
  // Gives the removal a frame to take effect before the completion looks for the counters.
  Frames(1);
  ui->MissionComplete(100, 2, "Job");
  // Only the money can be checked here: the stars have to wait their turn even when they have no
  // counter.
  if (!GetParam().moneyCounter) {
    EXPECT_EQ(ui->LvlMoneyTxt->text, "+$100") << "shown at once";
  }
  UntilButtons();
  EXPECT_TRUE(ui->BottomButtons->ActiveSelf());
  EXPECT_EQ(ui->LvlMoneyTxt->text, "+$100");
  EXPECT_EQ(ui->LvlStarsTxt->text, "+2");
  EXPECT_TRUE(StarsGroup().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Counters, MissingCounterTest,
                         ::testing::Values(MissingRow{"NoMoneyCounter", false, true},
                                           MissingRow{"NoStarsCounter", true, false},
                                           MissingRow{"NoCounters", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, OkAfterTheToolTutorialOffersTheEvidenceHuntInstead) {
  // This flag is what makes CompleteOk open the offer instead of loading the scene again.
  Record().UseToolTutorial = true;
  ui->MissionComplete(10, 1, "Job");
  ui->CompleteOk();
  EXPECT_FALSE(ui->CompletePanel->ActiveSelf());
  EXPECT_TRUE(ui->EvidenceHuntPanel->ActiveSelf());
  EXPECT_TRUE(ui->EvidenceHuntBtn->ActiveSelf());
  Seconds(2.0f);
  EXPECT_EQ(builds, 1) << "no reload";
}

TEST_F(ResultTest, OkReloadsTheGameplaySceneAfterTheLoadingPanel) {
  ui->MissionComplete(10, 1, "Job");
  // Set explicitly so that the checks at 0.9 s and 1.2 s do not depend on the scene's own setting.
  ui->TimeToLoad = 1.0f;
  const double t0 = Now();
  ui->CompleteOk();
  EXPECT_FALSE(ui->CompletePanel->ActiveSelf());
  EXPECT_TRUE(ui->LoadingPanel->ActiveSelf());
  Until(t0 + 0.9);
  EXPECT_EQ(builds, 1);
  Until(t0 + 1.2);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Scene(), "Gameplay_CrimeScene");
}

TEST_F(ResultTest, RestartAfterFailureStartsTheJobOverWithNothingLeftBehind) {
  GameData& data = Record();
  // Every field the restart must clear is given content first, so the empty lists and zeros read
  // back from the save are the restart's doing. InMission is the one that has to survive.
  data.InMission = true;
  data.MissionTasks.push_back({TaskType::RemoveStain, "Stains", 6, 4});
  data.PackedDeadBodies.push_back({"Body_(1.00, 0.00, 2.00)_Packed", {1, 0, 2}, {0, 0, 0, 1}});
  data.DeadBodiesInVehicle = 2;
  data.TrashBagsInVehicle = 1;
  ui->RestartOnFail();
  EXPECT_EQ(PrefIntOf(ProgressKeys::kFailed), 1);
  EXPECT_TRUE(Saved("MissionTasks").empty());
  EXPECT_TRUE(Saved("PackedDeadBodies").empty());
  EXPECT_EQ(Saved("DeadBodiesInVehicle"), 0);
  EXPECT_EQ(Saved("TrashBagsInVehicle"), 0);
  EXPECT_EQ(Saved("InMission"), true) << "the same job starts again";
  // A few frames are enough because this restart does not wait for a loading time as OK does.
  Frames(4);
  EXPECT_EQ(Scene(), "SplashScreen") << "build index 1";
}

struct ReviveRow {
  const char* name;
  int money;
  bool revived;
};

class ReviveTest : public ResultTest, public ::testing::WithParamInterface<ReviveRow> {};

TEST_P(ReviveTest, ReviveForMoneyNeedsAHundredAndSavesThePayment) {
  const ReviveRow& row = GetParam();
  Record().Money = row.money;
  // Called for what it sets up, not for its result: mission is used right after it.
  Game();
  // Recreates the moment after time has run out: no time left, the fail panel and video button up,
  // and the timer text red. Each of these must be undone by a revive and left alone by a refusal.
  mission->LevelTime = 0.0f;
  mission->TimerEnded = true;
  ui->FailPanel->SetActive(true);
  ui->WatchVideoBtnForTime->SetActive(true);
  ui->timeTxt->color = platform::Color::Red();
  ui->ReviveWithCoins();
  EXPECT_EQ(ui->FailPanel->ActiveSelf(), !row.revived);
  EXPECT_EQ(ui->WatchVideoBtnForTime->ActiveSelf(), !row.revived);
  // The limit is inclusive: 100 leaves 0 and 250 leaves 150, while 99 is refused and stays 99.
  EXPECT_EQ(Record().Money, row.revived ? row.money - 100 : row.money);
  if (row.revived) {
    EXPECT_EQ(Saved("Money"), row.money - 100) << "the payment is saved at once";
    EXPECT_EQ(ui->timeTxt->color, platform::Color::Green());
    EXPECT_EQ(ui->timeLeftTxt->color, platform::Color::Green());
    EXPECT_EQ(ui->timeFillImg->color, platform::Color::Green());
    // A revive gives three minutes and has to restart the timer as well; with TimerEnded still set
    // the mission would still count as out of time.
    EXPECT_FLOAT_EQ(mission->LevelTime, 180.0f);
    EXPECT_TRUE(mission->isTimerEnabled);
    EXPECT_FALSE(mission->TimerEnded);
  } else {
    EXPECT_FLOAT_EQ(mission->LevelTime, 0.0f);
    EXPECT_TRUE(mission->TimerEnded);
  }
}

INSTANTIATE_TEST_SUITE_P(Money, ReviveTest,
                         ::testing::Values(ReviveRow{"Exactly100", 100, true},
                                           ReviveRow{"Plenty", 250, true},
                                           ReviveRow{"Short", 99, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- task list -----------------------------------------------------------------------------------

TEST_F(ResultTest, TaskRowsArriveHalfASecondApartInRealTimeEvenWhilePaused) {
  Game();
  const std::vector<TaskValues> tasks = {{TaskType::RemoveStain, "Stains", 6, 0},
                                         {TaskType::CollectTrash, "Trash", 4, 0},
                                         {TaskType::CollectBody, "Bodies", 1, 0}};
  // Game time stands still from here, so rows that waited on it would never arrive after the
  // first.
  engine->GetTime().timeScale = 0.0f;
  const double t0 = Now();
  ui->AddJobTasks(tasks, "Garage");
  EXPECT_TRUE(ui->TasksPanel->ActiveSelf());
  EXPECT_EQ(ui->MissionNameTxt->text, "Garage");
  // The first row comes with the call, the second at about 0.5 s and the third at about 1.0 s; the
  // checks at 0.45, 0.55 and 1.05 s bracket those moments.
  EXPECT_EQ(ui->TasksGrid->ChildCount(), 1u);
  EXPECT_FLOAT_EQ(ui->TasksGrid->GetChild(0)->LocalScale().x, 0.0f) << "grows from nothing";
  Until(t0 + 0.45);
  EXPECT_EQ(ui->TasksGrid->ChildCount(), 1u);
  Until(t0 + 0.55);
  EXPECT_EQ(ui->TasksGrid->ChildCount(), 2u);
  Until(t0 + 1.05);
  EXPECT_EQ(ui->TasksGrid->ChildCount(), 3u);
  EXPECT_EQ(mission->_tasks.size(), 3u);
  // The mission's list keeps the order of the rows in the grid, so an index means the same task in
  // both.
  EXPECT_EQ(mission->_tasks[1].Get(), ui->TasksGrid->GetChild(1)->GetComponent<TaskScript>());

  // Sizes are checked only after game time runs again, with 0.6 s for the last row to finish
  // growing.
  engine->GetTime().timeScale = 1.0f;
  Seconds(0.6f);
  for (SceneObject* row : ui->TasksGrid->Children()) {
    // The row sets itself to full size when it takes its task; the grow ends there.
    EXPECT_FLOAT_EQ(row->LocalScale().x, 1.0f) << "to the row's own width";
  }
}

struct EndOfListRow {
  const char* name;
  bool collectTools;
  bool instructions;
};

class EndOfListTest : public ResultTest, public ::testing::WithParamInterface<EndOfListRow> {};

// With no rows to wait for, the steps that follow the last row must still run. Whether they bring
// up the instructions depends on CollectTools: tools still to be collected mean dimming at once
// and the panel shortly after.
TEST_P(EndOfListTest, AnEmptyListRunsTheEndOfListStepsAtOnce) {
  Record().CollectTools = GetParam().collectTools;
  ui->AddJobTasks({}, "Safe House");
  EXPECT_EQ(ui->TasksGrid->ChildCount(), 0u);
  EXPECT_EQ(ui->blackBg->ActiveSelf(), GetParam().instructions);
  // The dimming is there when the call returns, but the panel is given 0.7 s to appear.
  Seconds(0.7f);
  EXPECT_EQ(ui->InstructionsPanel->ActiveSelf(), GetParam().instructions);
}

INSTANTIATE_TEST_SUITE_P(Tools, EndOfListTest,
                         ::testing::Values(EndOfListRow{"ToolsToCollect", false, true},
                                           EndOfListRow{"ToolsCollected", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, HidingTheTaskPanelMidwayStopsTheRowsStillToCome) {
  Game();
  ui->AddJobTasks(
      {{TaskType::RemoveStain, "Stains", 6, 0}, {TaskType::CollectTrash, "Trash", 4, 0}},
      "Old Job");
  // Only the first row has arrived; the second is due at about 0.5 s and is still pending when the
  // panel is hidden.
  Seconds(0.2f);
  ui->HideTasksPanel();
  Frames(1);
  EXPECT_FALSE(ui->TasksPanel->ActiveSelf());
  EXPECT_EQ(ui->TasksGrid->ChildCount(), 0u);
  ui->AddJobTasks({{TaskType::CollectBody, "Bodies", 1, 0}}, "New Job");
  // Covers the time at which the old second row was due. Had it only been delayed, it would now
  // sit beside the new job's single row and make the count 2.
  Seconds(1.5f);
  ASSERT_EQ(ui->TasksGrid->ChildCount(), 1u) << "no row of the old list lands in the new one";
}

}  // namespace
