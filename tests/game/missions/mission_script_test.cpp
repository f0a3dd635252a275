// The running mission: its timer and time-out, the stored task list, the task rows leading to
// the completion, packed bodies kept across restarts, the cleaner-sense markers and the
// clean-stains reward.
#include "game/missions/mission_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mission_world.h"
#include "common/table_rows.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/trash_object_script.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/templates.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;

// Runs a mission inside a small game world and checks what it leaves behind in the shared UI, the
// game record, the saved JSON, the stored preferences and the log. A test sets up the mission, in
// most cases switches its object on, then steps time or reports task progress and reads the
// results. Setup that enabling depends on, such as the time limit or the stored bodies, has to
// come before SetActive(true). Finishing a task runs in stages, so those tests step time between
// the report, the removal of the row and the reward. The derived fixtures add table rows or a
// packed-body template to the same base.
class MissionScriptTest : public crewtest::MissionWorld {
 protected:
  static constexpr float kStep = 0.25f;  // exact in binary, so the clock reads whole seconds
  // Quarter-second steps add up without rounding error, which lets the tests compare LevelTime
  // with plain equality, as in 100 - 2 = 98.
  void Clock(float seconds) { Seconds(seconds, kStep); }
  // Leaves the switching on to the caller, because enabling is what brings up the time display and
  // it needs both values by then.
  MissionScript& TimedMission(float seconds) {
    MissionScript& mission = Mission("Warehouse Job");
    mission.isTimerEnabled = true;
    mission.LevelTime = seconds;
    return mission;
  }
  std::string TimeText() const { return ui->timeTxt->text; }
  // All three parts have to be red; a single one in another colour makes this false.
  bool Red() const {
    return ui->timeTxt->color == platform::Color::Red() &&
           ui->timeLeftTxt->color == platform::Color::Red() &&
           ui->timeFillImg->color == platform::Color::Red();
  }
  const SharedList<TaskValues>& Stored() { return Record().MissionTasks; }
};

// --- timer
// -----------------------------------------------------------------------------------------

struct TimerRow {
  // Becomes part of the generated test name, so it may hold only letters, digits and underscores
  // and must be unique in the table.
  const char* name;
  float seconds;
  const char* shown;
  bool red;
  const char* countdown;  // null: no countdown
  // Whether the button offering more time is visible.
  bool moreTime;
};

// The base fixture already is a gtest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second test base.
class MissionTimerTable : public MissionScriptTest,
                          public ::testing::WithParamInterface<TimerRow> {};

TEST_P(MissionTimerTable, DisplayAtEnable) {
  const TimerRow& row = GetParam();
  // No time is stepped in this test, so everything checked below must be set by the enabling
  // itself and not by a later tick.
  TimedMission(row.seconds).Object().SetActive(true);
  EXPECT_TRUE(ui->MissionTimeObj->ActiveSelf());
  EXPECT_EQ(TimeText(), row.shown);
  EXPECT_EQ(Red(), row.red);
  EXPECT_EQ(ui->CountDown->ActiveSelf(), row.countdown != nullptr);
  // Comparing a std::string with a null pointer is undefined, so the text is checked only for rows
  // that expect a countdown.
  if (row.countdown != nullptr) {
    EXPECT_EQ(ui->CountDownTxt->text, row.countdown);
  }
  EXPECT_EQ(ui->WatchVideoBtnForTime->ActiveSelf(), row.moreTime);
  EXPECT_FLOAT_EQ(ui->timeFillImg->FillAmount(), 1.0f);  // the bar starts full
}

// The clock cuts fractions off: 95.7 s counts as 95 s, which is 01:35. At exactly 60 s the display
// is already red and the offer is up. At 9.6 s the countdown is shown instead of the offer, and it
// rounds to 10 while the clock cuts the same time down to 9.
INSTANTIATE_TEST_SUITE_P(
    Times, MissionTimerTable,
    ::testing::Values(TimerRow{"MinutesAndSeconds", 95.7f, "01:35", false, nullptr, false},
                      TimerRow{"TenMinutes", 600.0f, "10:00", false, nullptr, false},
                      TimerRow{"MoreTimeOfferAtAMinute", 60.0f, "01:00", true, nullptr, true},
                      TimerRow{"MoreTimeOffer", 45.0f, "00:45", true, nullptr, true},
                      TimerRow{"CountdownRoundsWholeSeconds", 9.6f, "00:09", true, "10", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionScriptTest, TimeRunningOutFailsOnceAndKeepsShowingZero) {
  MissionScript& mission = TimedMission(2.5f);
  mission.Object().SetActive(true);
  Clock(1.0f);
  EXPECT_EQ(TimeText(), "00:01");
  EXPECT_TRUE(ui->CountDown->ActiveSelf());
  EXPECT_EQ(ui->CountDownTxt->text, "2");  // 1.5 s to the even whole second
  EXPECT_FALSE(ui->FailPanel->ActiveSelf());

  // Uses up the remaining 1.5 s exactly, so the mission has to fail on reaching zero and not only
  // after passing it.
  Clock(1.5f);
  EXPECT_TRUE(mission.TimerEnded);
  EXPECT_TRUE(ui->FailPanel->ActiveSelf());
  EXPECT_EQ(ui->FailLvlNameTxt->text, "Warehouse Job");
  EXPECT_FALSE(ui->CountDown->ActiveSelf());

  // The panel goes away some other way: the mission does not fail a second time.
  ui->FailPanel->SetActive(false);
  Clock(3.0f);
  EXPECT_FALSE(ui->FailPanel->ActiveSelf());
  EXPECT_FALSE(ui->CountDown->ActiveSelf());
  EXPECT_EQ(TimeText(), "00:00");
  // The offer is back once the time is up, although the 9.6 s row of the table has it hidden
  // during the countdown.
  EXPECT_TRUE(ui->WatchVideoBtnForTime->ActiveSelf());
  EXPECT_FLOAT_EQ(ui->timeFillImg->FillAmount(), 0.0f);
}

TEST_F(MissionScriptTest, TheClockStandsWhileTheSettingsAreOpen) {
  MissionScript& mission = TimedMission(100.0f);
  mission.Object().SetActive(true);
  // A newly made object is active, which already counts as open settings. Switching it off below,
  // without clearing the pointer, is enough to let the time run again.
  ui->SettingsBg = &Make("SettingsBg");
  Clock(2.0f);
  EXPECT_EQ(mission.LevelTime, 100.0f);
  ui->SettingsBg->SetActive(false);
  Clock(2.0f);
  EXPECT_EQ(mission.LevelTime, 98.0f);
}

TEST_F(MissionScriptTest, ARevivedMissionCountsDownAgainWithTheBarAtMostFull) {
  MissionScript& mission = TimedMission(30.0f);
  mission.Object().SetActive(true);
  // One second more than the limit, so the mission has surely timed out before the revive.
  Clock(31.0f);
  ASSERT_TRUE(mission.TimerEnded);

  // What a revive sets on the mission.
  mission.LevelTime = 180.0f;
  mission.TimerEnded = false;
  Clock(2.0f);
  EXPECT_EQ(TimeText(), "02:58");
  // The bar is still measured against the 30 s the mission started with: 178 / 30 is about 5.9,
  // which is held at 1.
  EXPECT_FLOAT_EQ(ui->timeFillImg->FillAmount(), 1.0f);  // 178 of 30 s
  EXPECT_FALSE(mission.TimerEnded);
  EXPECT_EQ(mission.LevelTime, 178.0f);
}

TEST_F(MissionScriptTest, TheTimerStopsWithCompletionAndWithTheMission) {
  MissionScript& mission = TimedMission(100.0f);
  mission.Object().SetActive(true);
  Clock(1.0f);
  EXPECT_EQ(TimeText(), "01:39");
  mission.isComplete = true;
  // A text the mission would never write itself, so any further write to the display shows up as a
  // change.
  ui->timeTxt->text = "unchanged";
  Clock(2.0f);
  EXPECT_EQ(mission.LevelTime, 99.0f);
  EXPECT_EQ(TimeText(), "unchanged");

  // An inactive mission no longer writes the shared time display.
  mission.isComplete = false;
  // Completion is lifted just before, so from here on only the inactive object can be what keeps
  // the display untouched.
  mission.Object().SetActive(false);
  Clock(2.0f);
  EXPECT_EQ(TimeText(), "unchanged");

  // Enabled again, it shows its time at once and every second.
  mission.Object().SetActive(true);
  // 99 s were left at completion, and neither the completed nor the inactive stretch took anything
  // off, hence 01:39 again.
  EXPECT_EQ(TimeText(), "01:39");
  Clock(1.0f);
  EXPECT_EQ(TimeText(), "01:38");
}

TEST_F(MissionScriptTest, AnUntimedMissionKeepsItsTimeAndShowsNoClock) {
  MissionScript& mission = Mission("Safe House");
  mission.LevelTime = 5.0f;
  mission.Object().SetActive(true);
  // Longer than the 5 s in LevelTime, so a timer that ran in spite of not being enabled would have
  // brought up the fail panel.
  Clock(6.0f);
  EXPECT_EQ(mission.LevelTime, 5.0f);
  EXPECT_FALSE(ui->MissionTimeObj->ActiveSelf());
  EXPECT_FALSE(ui->FailPanel->ActiveSelf());
}

// --- the stored task list ------------------------------------------------------------------------

TEST_F(MissionScriptTest, TheStoredTaskListFollowsProgressAndIsSaved) {
  MissionScript& mission = Mission("Job");
  // The values are the kind, the name, the total and the progress so far.
  mission.Map_TaskToGameData({TaskType::RemoveStain, "Clean Stains", 10, 0});
  mission.Map_TaskToGameData({TaskType::CollectBody, "Bodies", 2, 0});
  mission.Map_TaskToGameData({TaskType::RemoveStain, "More Stains", 4, 0});
  EXPECT_TRUE(Logged("mission tasks count is [{"));

  // Entries are matched by kind alone: both stain tasks go to 3, and the body task between them
  // stays at 0.
  mission.Update_TaskToGameData(TaskType::RemoveStain, 3);
  EXPECT_EQ(Stored().size(), 3u);
  EXPECT_EQ(Stored()[0].Value, 3);
  EXPECT_EQ(Stored()[1].Value, 0);
  EXPECT_EQ(Stored()[2].Value, 3);
  EXPECT_EQ(SavedJson()["MissionTasks"][2]["Value"], 3);

  // Removal goes by kind too, so one call takes out both stain entries, whatever their names or
  // totals.
  mission.Remove_TaskToGameData(TaskType::RemoveStain);
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].Name, "Bodies");
  EXPECT_EQ(SavedJson()["MissionTasks"].size(), 1u);
}

// --- rows and completion -------------------------------------------------------------------------

TEST_F(MissionScriptTest, OneReportAdvancesEveryRowOfItsKind) {
  MissionScript& mission = Mission("Job");
  TaskScript& stains = Row(mission, {TaskType::RemoveStain, "Stains", 5, 0});
  TaskScript& more = Row(mission, {TaskType::RemoveStain, "More", 4, 1});
  TaskScript& trash = Row(mission, {TaskType::CollectTrash, "Trash", 8, 0});
  // The amount is added to what each row already has, so the stain rows go from 0 to 1 and from 1
  // to 2.
  mission.UpdateMissionTasks(TaskType::RemoveStain, 1);
  EXPECT_EQ(stains.Value, 1);
  EXPECT_EQ(more.Value, 2);
  EXPECT_EQ(trash.Value, 0);
  mission.UpdateMissionTasks(TaskType::CollectTrash, 3);
  EXPECT_EQ(trash.Value, 3);

  // After the rows are dropped, reports change no row.
  mission.EmptyTasksList();
  mission.UpdateMissionTasks(TaskType::RemoveStain, 1);
  EXPECT_EQ(stains.Value, 1);
}

TEST_F(MissionScriptTest, TheLastRowCompletesTheJobASecondLater) {
  MissionScript& mission = Mission("Job");
  SceneObject& prop = Make("Tape");
  mission.Props = {&prop};
  mission.Object().SetActive(true);
  // Each task goes into the stored list and also gets a row, because a finished row takes its
  // stored entry with it and both sides are checked below.
  for (const TaskValues& task : std::vector<TaskValues>{{TaskType::RemoveStain, "Stains", 2, 0},
                                                        {TaskType::CollectBody, "Bodies", 1, 0}}) {
    mission.Map_TaskToGameData(task);
    Row(mission, task);
  }
  // Set to a value other than 0, so that the reset at the end of the job can be seen.
  SavePrefInt(*engine, ProgressKeys::kRemoveStains, 1);
  SavePrefInt(*engine, ProgressKeys::kCollectBody, 1);

  mission.UpdateMissionTasks(TaskType::CollectBody, 1);
  // A finished row stays listed until its strike-through is over; only then do the row and its
  // stored entry go.
  Seconds(0.6f);  // the strike-through
  EXPECT_EQ(mission._tasks.size(), 1u);
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].Type, TaskType::RemoveStain);
  EXPECT_TRUE(Logged("tasks count is 1"));

  // Two single reports bring the row to 2 of 2. The mission is still not complete right after
  // them, since the row first has to leave the list.
  mission.UpdateMissionTasks(TaskType::RemoveStain, 1);
  mission.UpdateMissionTasks(TaskType::RemoveStain, 1);
  EXPECT_FALSE(mission.isComplete);
  Seconds(0.6f);
  EXPECT_TRUE(mission.isComplete);
  EXPECT_TRUE(mission._tasks.empty());
  // Until the reward is paid the finished last task stays stored, so a game quit now resumes on
  // a done row (which completes the mission again) rather than on a fresh list.
  ASSERT_EQ(SavedJson()["MissionTasks"].size(), 1u);
  EXPECT_EQ(SavedJson()["MissionTasks"][0]["Value"], 2);
  EXPECT_FALSE(Logged("mission complete"));
  EXPECT_TRUE(prop.ActiveSelf());

  // The reward comes a second after isComplete is set. Only this stage clears the stored list,
  // switches the props off and puts the progress preferences back to 0.
  Seconds(1.0f);
  EXPECT_TRUE(Stored().empty());
  EXPECT_TRUE(SavedJson()["MissionTasks"].empty());
  // The mission writes this message at error level even when all went well, so the search has to
  // ask for that level.
  EXPECT_TRUE(engine->GetLog().Contains("after clear saved mission tasks are :0",
                                        platform::LogLevel::Error));
  EXPECT_EQ(LogCount("mission complete"), 1u);
  EXPECT_FALSE(prop.ActiveSelf());  // a job's props go with it
  EXPECT_EQ(Pref(ProgressKeys::kRemoveStains), 0);
  EXPECT_EQ(Pref(ProgressKeys::kCollectBody), 0);
}

TEST_F(MissionScriptTest, ASafeHouseMissionKeepsItsProps) {
  MissionScript& mission = Mission("Collect Tools");
  // Membership in this list is what sets this mission apart from the job above, whose prop was
  // switched off on completion.
  game->SafeHouseMissions = {&mission};
  SceneObject& prop = Make("Workbench");
  mission.Props = {&prop};
  mission.Object().SetActive(true);
  Row(mission, {TaskType::CollectMop, "Pick Up The Mop", 1, 0});
  mission.UpdateMissionTasks(TaskType::CollectMop, 1);
  // Long enough for both stages, the strike-through of about half a second and the second before
  // the reward.
  Seconds(2.0f);
  EXPECT_EQ(LogCount("mission complete"), 1u);
  EXPECT_TRUE(prop.ActiveSelf());
}

TEST_F(MissionScriptTest, TwoRowsOfOneKindFinishingTogetherCompleteTheMissionOnce) {
  MissionScript& mission = Mission("Job");
  mission.Object().SetActive(true);
  // This row stands at 2 of 3 and the next at 0 of 1, so a single report of 1 fills both at the
  // same moment.
  Row(mission, {TaskType::CollectTrash, "Trash", 3, 2});
  Row(mission, {TaskType::CollectTrash, "Bags", 1, 0});
  mission.UpdateMissionTasks(TaskType::CollectTrash, 1);
  Seconds(2.0f);
  EXPECT_TRUE(mission.isComplete);
  EXPECT_EQ(LogCount("mission complete"), 1u);
  // The row whose strike-through ends when it is no longer in the list is logged and otherwise
  // ignored, which keeps the completion from running twice.
  EXPECT_TRUE(Logged("task row is not listed any more"));
}

// --- packed bodies -------------------------------------------------------------------------------

class PackedBodiesTest : public MissionScriptTest {
 protected:
  PackedBodiesTest() {
    bodyTemplate.name = "PackedBody";
    bodyTemplate.build = [](SceneObject& root) {
      root.SetTag("PackedDeadBody");
      // The template marks the body as packed but gives it no objectID, so an id found on a placed
      // body must come from the record.
      root.AddComponent<DeadBodyScript>().isPacked = true;
    };
  }
  // A packed body as the body picker puts it down.
  SceneObject& PackedBody(const std::string& id, const platform::Vector3& at) {
    SceneObject& body = Make("PackedBody");
    // The id is what ties a body to its stored entry; place and rotation are read from the object
    // at the time it is mapped.
    body.AddComponent<DeadBodyScript>().objectID = id;
    body.SetPosition(at);
    return body;
  }
  // Looks only at direct children of the mission, so it also checks that placed bodies are
  // attached there. They come out in child order.
  std::vector<DeadBodyScript*> Placed(MissionScript& mission) {
    std::vector<DeadBodyScript*> out;
    for (SceneObject* child : mission.Object().Children()) {
      if (auto* body = child->GetComponent<DeadBodyScript>()) out.push_back(body);
    }
    return out;
  }
  // Kept in the fixture because the mission gets only a pointer to it and needs it when it is
  // enabled.
  platform::Template bodyTemplate;
};

TEST_F(PackedBodiesTest, BodiesPutDownAreStoredOnceAndMoveWithTheirLastPlace) {
  MissionScript& mission = Mission("Job");
  SceneObject& first = PackedBody("Body_(1.00, 0.00, 2.00)_Packed", {1, 0, 2});
  SceneObject& second = PackedBody("Body_(4.00, 0.00, 2.00)_Packed", {4, 0, 2});
  first.SetEulerAngles({0, 90, 0});
  mission.Map_PackedDeadToGameData(first);
  mission.Map_PackedDeadToGameData(second);
  ASSERT_EQ(Record().PackedDeadBodies.size(), 2u);
  EXPECT_EQ(Record().PackedDeadBodies[0].Id, "Body_(1.00, 0.00, 2.00)_Packed");
  // The rotation is stored as a quaternion and turned back into degrees here, hence the tolerance.
  EXPECT_NEAR(platform::QuaternionToEuler(Record().PackedDeadBodies[0].Rotation).y, 90.0f, 1e-3f);

  // Carried and put down elsewhere: stored again (with or without the removal first) at the new
  // place, never twice.
  first.SetPosition({7, 0, 7});
  mission.Map_PackedDeadToGameData(first);
  second.SetPosition({8, 0, 8});
  mission.Remove_PackedDeadFromGameData(second);
  mission.Map_PackedDeadToGameData(second);
  ASSERT_EQ(Record().PackedDeadBodies.size(), 2u);
  EXPECT_EQ(Record().PackedDeadBodies[0].Position, platform::Vector3(7, 0, 7));
  EXPECT_EQ(Record().PackedDeadBodies[1].Position, platform::Vector3(8, 0, 8));
  // The new place has to reach the save as well as the record in memory, or a restarted job would
  // put the body back at its old spot.
  EXPECT_EQ(SavedJson()["PackedDeadBodies"][1]["Position"]["x"], 8.0);

  // Thrown into the truck.
  mission.Remove_PackedDeadFromGameData(first);
  ASSERT_EQ(Record().PackedDeadBodies.size(), 1u);
  EXPECT_EQ(Record().PackedDeadBodies[0].Id, "Body_(4.00, 0.00, 2.00)_Packed");
  EXPECT_EQ(SavedJson()["PackedDeadBodies"].size(), 1u);

  // Something without a body script is neither stored nor removes anything.
  SceneObject& crate = Make("Crate");
  mission.Map_PackedDeadToGameData(crate);
  mission.Remove_PackedDeadFromGameData(crate);
  EXPECT_EQ(Record().PackedDeadBodies.size(), 1u);
}

TEST_F(PackedBodiesTest, ARestartedJobFindsItsPackedBodiesWhereTheyWerePut) {
  Record().PackedDeadBodies.push_back(
      {"A_Packed", {1, 0, 2}, platform::EulerToQuaternion({0, 45, 0})});
  // Four zeros have length 0 and are no valid rotation. Such an entry must still be placed, with a
  // proper unit rotation, as the length check below shows.
  Record().PackedDeadBodies.push_back({"B_Packed", {3, 0, 4}, {0, 0, 0, 0}});  // never turned
  MissionScript& mission = Mission("Job");
  // Has to be set before the mission is switched on, since the stored bodies are placed during
  // enabling.
  mission.PackedDeadBody = &bodyTemplate;
  mission.Object().SetActive(true);

  const std::vector<DeadBodyScript*> placed = Placed(mission);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]->objectID, "A_Packed");
  EXPECT_TRUE(placed[0]->isPacked);
  EXPECT_NEAR(glm::distance(placed[0]->Object().Position(), platform::Vector3(1, 0, 2)), 0.0f,
              1e-5f);
  EXPECT_NEAR(platform::QuaternionToEuler(placed[0]->Object().Rotation()).y, 45.0f, 1e-3f);
  EXPECT_EQ(placed[1]->objectID, "B_Packed");
  EXPECT_NEAR(glm::distance(placed[1]->Object().Position(), platform::Vector3(3, 0, 4)), 0.0f,
              1e-5f);
  EXPECT_NEAR(glm::length(placed[1]->Object().Rotation()), 1.0f, 1e-5f);
  EXPECT_TRUE(Logged("bodies count is 2"));

  // Enabled again in the same scene run: no second set.
  mission.Object().SetActive(false);
  mission.Object().SetActive(true);
  EXPECT_EQ(Placed(mission).size(), 2u);
}

TEST_F(PackedBodiesTest, StoredBodiesWithoutATemplateAreReportedNotPlaced) {
  Record().PackedDeadBodies.push_back({"A_Packed", {1, 0, 2}, {0, 0, 0, 1}});
  MissionScript& mission = Mission("Job");
  // PackedDeadBody was left unset, so there is an entry to place but nothing to build it from.
  mission.Object().SetActive(true);
  EXPECT_TRUE(Placed(mission).empty());
  EXPECT_TRUE(engine->GetLog().Contains("has no packed-body template", platform::LogLevel::Error));
  EXPECT_EQ(Record().PackedDeadBodies.size(), 1u);  // kept for a scene that has one
}

// --- markers and the clean-stains reward ---------------------------------------------------------

TEST_F(MissionScriptTest, CleanerSenseMarksEveryStainBodyAndTrashItem) {
  MissionScript& mission = Mission("Job");
  std::vector<SceneObject*> markers;
  // Markers start switched off and are collected, so that one loop can check that all of them go
  // on and off again.
  auto marker = [&](const std::string& name) {
    SceneObject& m = Make(name + " marker");
    m.SetActive(false);
    markers.push_back(&m);
    return &m;
  };
  SceneObject& body = Make("Body");
  body.AddComponent<DeadBodyScript>().SenseObj = marker("body");
  SceneObject& stain = Make("Stain");
  auto& sprite = stain.AddComponent<platform::SpriteRenderer>();
  auto& script = stain.AddComponent<BloodStainScript>();
  script.objectSprite = &sprite;
  script.SenseObj = marker("stain");
  SceneObject& trash = Make("Can");
  trash.AddComponent<TrashObjectScript>().SenseObj = marker("trash");
  SceneObject& chair = Make("Chair");
  // The chair has none of the three scripts and the last entry is null. Neither may stop the pass,
  // and together they cause one log message each time: one after enabling, two after disabling.
  mission.ObjectToClean = {&body, &stain, &trash, &chair, nullptr};

  mission.EnableCleanSenser();
  for (SceneObject* m : markers) EXPECT_TRUE(m->ActiveSelf()) << m->Name();
  EXPECT_EQ(LogCount("Object has no matching component"), 1u);
  mission.DisableCleanSenser();
  for (SceneObject* m : markers) EXPECT_FALSE(m->ActiveSelf()) << m->Name();
  EXPECT_EQ(LogCount("Object has no matching component"), 2u);
}

struct RewardRow {
  const char* name;
  int percentage;
  int stainTask;  // total of the configured stain task; 0: no stain task
  // Stains really present in ObjectToClean, which may be fewer than the configured total.
  int stainsLeft;
  int cleaned;
};

class CleanStainsReward : public MissionScriptTest,
                          public ::testing::WithParamInterface<RewardRow> {};

TEST_P(CleanStainsReward, CleansAShareOfTheConfiguredStains) {
  const RewardRow& row = GetParam();
  MissionScript& mission = Mission("Job");
  mission.Object().SetActive(true);
  // The share is worked out from the total configured here, not from the row added below and not
  // from the number of stains left.
  mission.Tasks = {{TaskType::CollectBody, "Bodies", 2, 0}};
  if (row.stainTask > 0)
    mission.Tasks.push_back({TaskType::RemoveStain, "Stains", row.stainTask, 0});
  // Put ahead of the stains, so the cleaning has to pass over an object that is no stain before it
  // finds one.
  SceneObject& chair = Make("Chair");
  mission.ObjectToClean.push_back(&chair);
  for (int i = 0; i < row.stainsLeft; ++i) {
    SceneObject& stain = Make("Stain " + std::to_string(i));
    stain.AddComponent<platform::SpriteRenderer>();
    stain.AddComponent<BloodStainScript>().objectSprite =
        stain.GetComponent<platform::SpriteRenderer>();
    mission.ObjectToClean.push_back(&stain);
  }
  // With a total of 100 no table row can fill it, so its Value simply counts the cleaned stains
  // and the mission does not complete.
  TaskScript& stains = Row(mission, {TaskType::RemoveStain, "Stains", 100, 0});

  mission.cleanPercentedStains(row.percentage);
  EXPECT_EQ(stains.Value, row.cleaned);
  EXPECT_TRUE(Logged("cleaned " + std::to_string(row.cleaned) + "stains"));
  // The flag must be down again once the call returns.
  EXPECT_FALSE(mission.IsCleaningByReward());
}

// Shares are rounded to the nearest whole number, with halves going to the even one: 30% of 5 is
// 1.5 and gives 2, 50% of 5 is 2.5 and also gives 2, 50% of 7 is 3.5 and gives 4. Without a stain
// task the share would be 0 and is raised to 1. The stains left are the upper limit: 30% of 10 is
// 3, but only 2 can be cleaned when 2 are left, and none when there are none, in spite of the
// minimum of one.
INSTANTIATE_TEST_SUITE_P(Shares, CleanStainsReward,
                         ::testing::Values(RewardRow{"TenGiveThree", 30, 10, 10, 3},
                                           RewardRow{"FiveGiveTwo", 30, 5, 5, 2},     // 1.5
                                           RewardRow{"ThreeGiveOne", 30, 3, 3, 1},    // 0.9
                                           RewardRow{"HalfDownToEven", 50, 5, 5, 2},  // 2.5
                                           RewardRow{"HalfUpToEven", 50, 7, 7, 4},    // 3.5
                                           RewardRow{"AtLeastOneWithoutAStainTask", 30, 0, 4, 1},
                                           RewardRow{"NoMoreThanAreLeft", 30, 10, 2, 2},
                                           RewardRow{"NoneLeft", 30, 10, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
