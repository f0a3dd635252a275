// The sink (washing every tool, and the tutorial step it completes) and the cleaner sense.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/table_rows.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/scene/game_manager.h"
#include "game/scene/scene_world.h"

namespace {

using crewtest::PrintTo;
using platform::LogLevel;

// Checks washing at the sink and the timed cleaner sense, with one controller that holds all five
// tools. The tools are attached before the first frame runs, and the record is then set to the
// point where the first wash is still ahead. From there a wash sets CleanDirtyTools and, a moment
// later, starts the next safe-house mission, while a purchase takes stars and starts a countdown.
// Both run on simulated time, so the waits are chosen to fall just before or after a change.
class SinkTest : public crewtest::SceneWorld {
 protected:
  SinkTest() {
    LoadScene();
    GameManager& gm = *parts.gm;
    gm.MopController = &engine->CreateObject("Mop").AddComponent<MopScript>();
    gm.SpongController = &engine->CreateObject("Sponge").AddComponent<SpongeScript>();
    gm.TrashController_ = &engine->CreateObject("TrashBin").AddComponent<TrashController>();
    gm._waterBucket = &engine->CreateObject("Bucket").AddComponent<WaterBucketScript>();
    gm.WasherController = &engine->CreateObject("Washer").AddComponent<WashScript>();
    Frames(1);  // the bank is up; the scene has not been started
    // The tool tutorial is over; the sink's own step is ahead unless a test says otherwise.
    GameData& d = Record();
    d.Tutorial = d.CollectTools = d.FirstMission = d.UseToolTutorial = true;
  }
  std::string TimeText() { return Gm().CleanerSense_timeTxt->text; }
  // The countdown and the price take turns: the tests expect the price hidden while the seconds
  // run and back when they end.
  bool Counting() { return Gm().CleanerSenseTime_object->ActiveSelf(); }
  bool PriceShown() { return Gm().CleanerSenseVal_object->ActiveSelf(); }
};

struct DirtRow {
  const char* name;
  // Run on the controller of a freshly built fixture, so dirt from one row can't reach the next.
  std::function<void(GameManager&)> soil;
  bool dirty;
};

class DirtyToolsTest : public SinkTest, public ::testing::WithParamInterface<DirtRow> {};

TEST_P(DirtyToolsTest, AnyDirtOrCollectedItemMakesTheToolsDirty) {
  GetParam().soil(Gm());
  EXPECT_EQ(Gm().CheckIfToolsDirty(), GetParam().dirty);
}

// Each dirty row soils a single tool, so leaving any one tool out of the check fails its row. The
// 0.01 row pins the limit: everything above zero counts, with no rounding down.
INSTANTIATE_TEST_SUITE_P(
    Rows, DirtyToolsTest,
    ::testing::Values(
        DirtRow{"AllClean", [](GameManager&) {}, false},
        DirtRow{"Mop", [](GameManager& g) { g.MopController->currentDirtiness = 40.0f; }, true},
        DirtRow{"Sponge", [](GameManager& g) { g.SpongController->currentDirtiness = 1.0f; }, true},
        DirtRow{"BucketWater", [](GameManager& g) { g._waterBucket->currentDirtiness = 5.0f; },
                true},
        DirtRow{"WasherBarely",
                [](GameManager& g) { g.WasherController->currentDirtiness = 0.01f; }, true},
        DirtRow{"OneTrashItem", [](GameManager& g) { g.TrashController_->currentDirtiness = 1; },
                true},
        DirtRow{"NoToolsInTheScene",
                [](GameManager& g) {
                  // Two of the five references are emptied, so the check has to pass over missing
                  // tools; the three that remain are clean, hence false.
                  g.MopController.Reset();
                  g.TrashController_.Reset();
                },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SinkTest, TheFirstWashMovesTheTutorialOnToTheComputerStep) {
  Gm().InitializeSafeHouseMission(2);
  // A leftover task, there to show that the move to the next mission empties the stored list.
  Record().MissionTasks.push_back({TaskType::Other, "Wash the tools", 1, 0});
  Gm().SinkCleanArrow->SetActive(true);
  Gm().MopController->currentDirtiness = 30.0f;
  Gm().CleanTools();
  EXPECT_TRUE(SavedJson()["CleanDirtyTools"].get<bool>());
  EXPECT_FALSE(Gm().SinkCleanArrow->ActiveSelf());
  // The flag is saved at once, but the mission changes later: still mission 2 at 1.4 s, mission 3
  // by 1.6 s.
  Seconds(1.4f);
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[2]);
  Seconds(0.2f);
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[3]);
  EXPECT_TRUE(SavedJson()["MissionTasks"].empty());
  EXPECT_TRUE(engine->GetLog().Contains("after clear saved mission tasks are :0", LogLevel::Error));
}

TEST_F(SinkTest, ALaterWashLeavesTheRunningMissionAndItsTasksAlone) {
  // With the first wash already done, CleanTools must not start a mission. The two seconds waited
  // below are longer than the delay of the first wash.
  Record().CleanDirtyTools = Record().CheckComputer = true;
  Gm().InitializeSafeHouseMission(1);
  Record().MissionTasks.push_back({TaskType::Other, "Take a job", 1, 0});
  Gm().CleanTools();
  Seconds(2.0f);
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[1]);
  EXPECT_EQ(Record().MissionTasks.size(), 1u);
}

TEST_F(SinkTest, TheTutorialWashGoesAheadEvenWhenTheToolsAreAlreadyClean) {
  RemoveUi();  // the wash then runs at once instead of behind the working panel
  ASSERT_FALSE(Gm().CheckIfToolsDirty());
  // Refusing clean tools here would leave the flag unset, and start-up would keep choosing the
  // wash mission.
  Gm().CleanAllTools();
  EXPECT_TRUE(Record().CleanDirtyTools);  // safe-house mission 2 can end
}

TEST_F(SinkTest, TheSinkButtonHasItsArrowOnlyBeforeTheFirstWash) {
  Gm().EnableCleanInSink();
  EXPECT_TRUE(Gm().SinkCleanBtn->Object().ActiveSelf());
  EXPECT_TRUE(Gm().SinkCleanArrow->ActiveSelf());
  Gm().DisableCleanInSink();
  EXPECT_FALSE(Gm().SinkCleanBtn->Object().ActiveSelf());
  EXPECT_FALSE(Gm().SinkCleanArrow->ActiveSelf());

  Record().CleanDirtyTools = true;
  Gm().EnableCleanInSink();
  EXPECT_TRUE(Gm().SinkCleanBtn->Object().ActiveSelf());
  EXPECT_FALSE(Gm().SinkCleanArrow->ActiveSelf());
}

TEST_F(SinkTest, TooFewStarsShowTheNoticeForASecondAndBuyNothing) {
  // One star short: the purchases below take two stars each.
  Record().Stars = 1;
  Gm().EnableCleanerSense();
  EXPECT_TRUE(Gm().NoStarsObject->ActiveSelf());
  EXPECT_TRUE(engine->GetLog().Contains("less stars opening bank"));
  EXPECT_EQ(Record().Stars, 1);
  EXPECT_FALSE(Counting());
  Seconds(1.1f);
  EXPECT_FALSE(Gm().NoStarsObject->ActiveSelf());
}

TEST_F(SinkTest, TheCleanerSenseCountsItsSecondsDownWithTheLastStars) {
  // The job starts before the purchase, since a mission change ends a running cleaner sense.
  Gm().InitializeMission(0);
  Record().Stars = 2;
  Gm().EnableCleanerSense();
  EXPECT_EQ(Record().Stars, 0);
  EXPECT_EQ(SavedJson()["Stars"].get<int>(), 0);
  EXPECT_EQ(parts.ui->StarTxt->text, "0");
  EXPECT_TRUE(Counting());
  EXPECT_FALSE(PriceShown());
  EXPECT_EQ(TimeText(), "30");
  // Half a second off the whole seconds keeps the readings clear of a tick: 29 at 1.5 s, 1 at 29.5
  // s, finished at 30.5 s.
  Seconds(1.5f);
  EXPECT_EQ(TimeText(), "29");
  Seconds(28.0f);
  EXPECT_EQ(TimeText(), "1");
  EXPECT_TRUE(Counting());
  Seconds(1.0f);
  EXPECT_FALSE(Counting());
  EXPECT_TRUE(PriceShown());
}

TEST_F(SinkTest, BuyingAgainWhileItRunsStartsTheTimeAfresh) {
  Gm().InitializeMission(0);
  Record().Stars = 4;
  Gm().EnableCleanerSense();
  Seconds(10.5f);
  EXPECT_EQ(TimeText(), "20");
  Gm().EnableCleanerSense();
  EXPECT_EQ(Record().Stars, 0);
  EXPECT_EQ(TimeText(), "30");
  // The first countdown would have ended 19.5 s after the second purchase. At 25 s that moment has
  // passed, and the display reads 30 - 25 = 5.
  Seconds(25.0f);
  EXPECT_TRUE(Counting());  // the first purchase's end does not cut the second short
  EXPECT_EQ(TimeText(), "5");
  Seconds(5.5f);
  EXPECT_FALSE(Counting());
}

TEST_F(SinkTest, AMissionChangeEndsTheCleanerSenseAtOnce) {
  Gm().InitializeMission(0);
  Record().Stars = 2;
  Gm().EnableCleanerSense();
  Seconds(3.0f);
  Gm().InitializeSafeHouseMission(1);
  EXPECT_FALSE(Counting());
  EXPECT_TRUE(PriceShown());
  // 33 s after the purchase, past the point where the old countdown would have run out.
  Seconds(30.0f);
  EXPECT_TRUE(PriceShown());  // nothing left running to touch the display later
}

}  // namespace
