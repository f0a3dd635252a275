// Task rows: their progress text by kind, the strike-through and removal, the stored progress,
// the clean-stains offer and the steps of the tool tutorial.
#include "game/missions/task_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mission_world.h"
#include "common/table_rows.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/missions/use_tools_tutorial_script.h"

namespace {

using crewtest::PrintTo;

// Feeds progress reports to task rows and checks what the player sees, what the record and save
// file hold, and which offers and lessons follow. The constructor makes one mission and activates
// it, so a test only adds rows: Row for the row alone, StoredRow when the stored task matters too.
// Reports then go in through UpdateMissionTasks, and the effects are read from the row, the
// record, the saved JSON, the prefs or the log. The strike-through and removal take game time, so
// tests that need them advance the clock with Seconds. The parameterised suites build on the same
// fixture and mission.
class TaskScriptTest : public crewtest::MissionWorld {
 protected:
  TaskScriptTest() : mission(Mission("Job")) { mission.Object().SetActive(true); }
  // Stores the task as the scene controller does and shows its row.
  TaskScript& StoredRow(const TaskValues& task) {
    // Storing comes first so that the record has an entry for the reports to update; tests below
    // read it back as MissionTasks[0] and from the saved JSON.
    mission.Map_TaskToGameData(task);
    return Row(mission, task);
  }
  std::string Progress(const TaskScript& row) const { return row.progressTxt->text; }
  MissionScript& mission;
};

struct ProgressRow {
  const char* name;
  TaskType type;
  int total;
  // The amount passed with each report, which need not divide the total evenly.
  int step;
  std::vector<std::string> texts;  // at the start, then after each report
};

class ProgressText : public TaskScriptTest, public ::testing::WithParamInterface<ProgressRow> {};

TEST_P(ProgressText, FollowsTheReports) {
  const ProgressRow& p = GetParam();
  TaskScript& row = Row(mission, {p.type, "Task", p.total, 0});
  EXPECT_EQ(row.taskNameTxt->text, "Task");
  EXPECT_TRUE(row.progressTxt->Object().ActiveSelf());
  EXPECT_EQ(Progress(row), p.texts[0]);
  EXPECT_FALSE(row.isTask);
  // texts[0] was checked before any report, so a row with four texts gets three reports, and the
  // last one has to finish the task.
  for (std::size_t i = 1; i < p.texts.size(); ++i) {
    mission.UpdateMissionTasks(p.type, p.step);
    EXPECT_EQ(Progress(row), p.texts[i]) << "after report " << i;
  }
  // The flag was false before the first report, so finishing the task is what sets it for these
  // measured kinds.
  EXPECT_TRUE(row.isTask);
}

// Percentages are rounded with halves going to the even number: 3 of 8 is 37.5 and shows 38%,
// while 9 of 8 is 112.5 and shows 112%. They are not capped at 100 when the last report
// overshoots. Bodies show a plain count instead.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ProgressText,
    ::testing::Values(
        ProgressRow{"Stains", TaskType::RemoveStain, 3, 1, {"0%", "33%", "67%", "100%"}},
        ProgressRow{"TrashByAmount", TaskType::CollectTrash, 8, 3, {"0%", "38%", "75%", "112%"}},
        ProgressRow{"Bodies", TaskType::CollectBody, 2, 1, {"0/2", "1/2", "2/2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskScriptTest, KindsWithoutAMeasureHideTheProgressAndFinishQuietly) {
  TaskScript& row = StoredRow({TaskType::CollectSponge, "Pick Up The Sponge", 1, 0});
  EXPECT_FALSE(row.progressTxt->Object().ActiveSelf());
  // The total is 1, so this single report finishes the task.
  mission.UpdateMissionTasks(TaskType::CollectSponge, 1);
  EXPECT_TRUE(row.IsDone());
  EXPECT_FALSE(row.isTask);  // no completion sound
  EXPECT_TRUE(row.LineImg->ActiveSelf());
}

TEST_F(TaskScriptTest, ADoneRowStrikesThroughThenLeavesTheList) {
  TaskScript& stains = StoredRow({TaskType::RemoveStain, "Stains", 2, 0});
  // A second, unfinished row shows that finishing the stains removes that row alone and keeps the
  // mission's list from running empty.
  TaskScript& bodies = StoredRow({TaskType::CollectBody, "Bodies", 1, 0});
  mission.UpdateMissionTasks(TaskType::RemoveStain, 1);
  // One stain of two is partial progress, yet it must already be in the record and on disk.
  EXPECT_EQ(Record().MissionTasks[0].Value, 1);
  EXPECT_EQ(SavedJson()["MissionTasks"][0]["Value"], 1);
  EXPECT_FALSE(stains.LineImg->ActiveSelf());

  mission.UpdateMissionTasks(TaskType::RemoveStain, 1);
  EXPECT_TRUE(stains.LineImg->ActiveSelf());
  EXPECT_EQ(stains.LineImg->LocalScale().x, 0.0f);  // the line grows in
  // A quarter of a second in, the line is still growing and the row must stay visible and listed.
  // By 0.55 seconds in total the line is full and the row has left both the mission's list and the
  // record.
  Seconds(0.25f);
  EXPECT_TRUE(stains.Object().ActiveSelf());
  EXPECT_EQ(mission._tasks.size(), 2u);
  Seconds(0.3f);
  EXPECT_EQ(stains.LineImg->LocalScale().x, 1.0f);
  EXPECT_FALSE(stains.Object().ActiveSelf());
  ASSERT_EQ(mission._tasks.size(), 1u);
  EXPECT_EQ(mission._tasks[0].Get(), &bodies);
  ASSERT_EQ(Record().MissionTasks.size(), 1u);
  EXPECT_EQ(Record().MissionTasks[0].Type, TaskType::CollectBody);

  // A report after the row is done changes nothing on it.
  stains.UpdateProgress(1);
  // The total was 2, so a late report that still counted would make this 3.
  EXPECT_EQ(stains.Value, 2);
}

TEST_F(TaskScriptTest, ATaskStoredAsDoneStillLetsTheMissionComplete) {
  // The report that finishes a task stores it as done at once.
  TaskScript& trash = StoredRow({TaskType::CollectTrash, "Trash", 4, 3});
  // The stored 3 plus this 1 reaches the total of 4. No game time passes before the record is
  // read, so the entry is still there with its full value.
  mission.UpdateMissionTasks(TaskType::CollectTrash, 1);
  EXPECT_EQ(Record().MissionTasks[0].Value, 4);
  EXPECT_EQ(SavedJson()["MissionTasks"][0]["Value"], 4);
  EXPECT_TRUE(trash.IsDone());

  // The game stops before the strike-through ends; the job resumes with the stored task, which
  // needs no more reports.
  MissionScript& resumed = Mission("Job again");
  resumed.Object().SetActive(true);
  // The row is built from the stored entry, 4 of 4, and has to find itself done without any call
  // to UpdateMissionTasks. Otherwise the resumed job would wait for a report that never comes.
  TaskScript& row = Row(resumed, Record().MissionTasks[0]);
  EXPECT_TRUE(row.IsDone());
  EXPECT_EQ(Progress(row), "100%");
  // Long enough for the strike-through, the removal of the row and the completion that follows an
  // empty list.
  Seconds(2.0f);
  EXPECT_TRUE(resumed.isComplete);
  EXPECT_TRUE(Record().MissionTasks.empty());
  EXPECT_TRUE(Logged("mission complete"));
}

TEST_F(TaskScriptTest, ATaskWithNothingToDoWaitsForAReport) {
  // With a total of 0 the starting value already equals it, so a bare comparison of the two would
  // finish the row at once. Unlike the resumed task above, this one must stay open.
  TaskScript& row = StoredRow({TaskType::Other, "Start A Job From The Truck", 0, 0});
  Seconds(1.0f);
  EXPECT_FALSE(row.IsDone());
  EXPECT_EQ(mission._tasks.size(), 1u);
}

// --- the clean-stains offer ----------------------------------------------------------------------

struct OfferRow {
  const char* name;
  int total;
  // Copied into the record's UseToolTutorial; false means the tool tutorial is still going on.
  bool afterTutorial;
  std::vector<int> offeredAt;  // stain counts after which the offer opens
};

class CleanStainsOffer : public TaskScriptTest, public ::testing::WithParamInterface<OfferRow> {};

TEST_P(CleanStainsOffer, EveryThirdStainOfAnUnfinishedTask) {
  const OfferRow& p = GetParam();
  Record().UseToolTutorial = p.afterTutorial;
  TaskScript& row = Row(mission, {TaskType::RemoveStain, "Stains", p.total, 0});
  std::vector<int> offered;
  for (int stain = 1; stain <= p.total; ++stain) {
    mission.UpdateMissionTasks(TaskType::RemoveStain, 1);
    // Asked after every report, so an offer must also be withdrawn by the next stain: one left
    // open after the third would add 4 to the list.
    if (row.OffersCleanStains()) offered.push_back(stain);
  }
  EXPECT_EQ(offered, p.offeredAt);
  // The log count catches an offer opened twice for the same stain, which the list above would not
  // show.
  EXPECT_EQ(LogCount("offering the clean-stains reward"), p.offeredAt.size());
}

// Nine stains give offers at 3 and 6 but not at 9, because the ninth finishes the task. With ten,
// the ninth leaves one to clean and still gets its offer.
INSTANTIATE_TEST_SUITE_P(Counts, CleanStainsOffer,
                         ::testing::Values(OfferRow{"Ten", 10, true, {3, 6, 9}},
                                           OfferRow{"NotTheOneThatFinishes", 9, true, {3, 6}},
                                           OfferRow{"NotDuringTheTutorial", 10, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskScriptTest, TheCleanStainsRewardOpensNoNewOffer) {
  Record().UseToolTutorial = true;
  mission.Tasks = {{TaskType::RemoveStain, "Stains", 10, 0}};
  for (int i = 0; i < 10; ++i) {
    platform::SceneObject& stain = Make("Stain " + std::to_string(i));
    stain.AddComponent<BloodStainScript>();
    mission.ObjectToClean.push_back(&stain);
  }
  TaskScript& row = Row(mission, {TaskType::RemoveStain, "Stains", 10, 1});
  // Thirty percent of ten stains is three, which takes the row from 1 to 4 and past the count of 3
  // that would normally open an offer.
  mission.cleanPercentedStains(30);  // stains 2, 3 and 4; the third would offer
  EXPECT_EQ(row.Value, 4);
  EXPECT_EQ(LogCount("offering the clean-stains reward"), 0u);
  // An ordinary report moves the row from 4 to 6 and opens its offer, so the reward has not
  // switched later offers off.
  mission.UpdateMissionTasks(TaskType::RemoveStain, 2);
  EXPECT_EQ(LogCount("offering the clean-stains reward"), 1u);
}

// --- the tool tutorial
// -----------------------------------------------------------------------------

struct LessonRow {
  const char* name;
  TaskType type;
  const char* key;  // the lesson key the finished task sets; null: none
};

class ToolLessonDone : public TaskScriptTest, public ::testing::WithParamInterface<LessonRow> {
 protected:
  // These flags put the record in the first job with the tools collected. UseToolTutorial is not
  // set here, which leaves the lessons running until a test sets it.
  ToolLessonDone() {
    Record().Tutorial = true;
    Record().CollectTools = true;
    Record().InMission = true;
    tutorial = &mission.Object().AddComponent<UseToolsTutorialScript>();
  }
  UseToolsTutorialScript* tutorial = nullptr;
};

TEST_P(ToolLessonDone, DuringTheFirstJobAFinishedTaskStoresItsLesson) {
  const LessonRow& p = GetParam();
  StoredRow({p.type, "Task", 1, 0});
  mission.UpdateMissionTasks(p.type, 1);
  for (const char* key :
       {ProgressKeys::kRemoveStains, ProgressKeys::kCollectBody, ProgressKeys::kCollectTrash}) {
    // All three keys are checked, so storing the wrong lesson fails as well as storing none. The
    // null test has to come first, since a std::string must not be compared with a null pointer.
    EXPECT_EQ(Pref(key), p.key != nullptr && std::string(key) == p.key ? 1 : 0) << key;
  }
}

TEST_P(ToolLessonDone, AfterTheTutorialNoLessonIsStored) {
  const LessonRow& p = GetParam();
  // The one difference in setup from the test above; the same finishing report must now leave the
  // three keys at 0.
  Record().UseToolTutorial = true;
  StoredRow({p.type, "Task", 1, 0});
  mission.UpdateMissionTasks(p.type, 1);
  EXPECT_EQ(Pref(ProgressKeys::kRemoveStains), 0);
  EXPECT_EQ(Pref(ProgressKeys::kCollectBody), 0);
  EXPECT_EQ(Pref(ProgressKeys::kCollectTrash), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ToolLessonDone,
    ::testing::Values(LessonRow{"Stains", TaskType::RemoveStain, ProgressKeys::kRemoveStains},
                      LessonRow{"Bodies", TaskType::CollectBody, ProgressKeys::kCollectBody},
                      LessonRow{"Trash", TaskType::CollectTrash, ProgressKeys::kCollectTrash},
                      LessonRow{"Other", TaskType::Other, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskScriptTest, FinishingTheStainsLessonMakesTheBodiesNext) {
  Record().Tutorial = true;
  Record().CollectTools = true;
  Record().InMission = true;
  auto& tutorial = mission.Object().AddComponent<UseToolsTutorialScript>();
  EXPECT_EQ(tutorial.NextLesson(), UseToolsTutorialScript::Lesson::BloodStains);
  // Stored at 1 of 2, so the single report below finishes it. The lesson key is not written by the
  // test: the change of NextLesson has to come from the finished task.
  StoredRow({TaskType::RemoveStain, "Stains", 2, 1});
  mission.UpdateMissionTasks(TaskType::RemoveStain, 1);
  EXPECT_EQ(tutorial.NextLesson(), UseToolsTutorialScript::Lesson::DeadBodies);
}

}  // namespace
