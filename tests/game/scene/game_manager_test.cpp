// The scene controller's start-up: the first frame of a run and of later loads, the choice of
// what the player gets, the truck, the level bar, the reward, and the walking speed bonus.
#include "game/scene/game_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/table_rows.h"
#include "game/scene/scene_world.h"
#include "platform/app/application.h"

namespace {

using crewtest::Near;
using platform::LogLevel;

// Checks what the controller does from the first frame of a scene and what its later calls do to
// the record and the display. Tests fill the record first, since the first frame reads it to
// choose a mission, a job or the safe house; changes to the controller itself go between LoadScene
// and Frames. Flags of the run are kept apart from the scene and decide whether the start waits
// for the computer. Three tables cover the choices and sums, and saved values are read back from
// the stored JSON as well as from the record.
class GameManagerStartTest : public crewtest::SceneWorld {};

TEST_F(GameManagerStartTest, FirstSceneOfARunWaitsForTheBankAndLaterLoadsStartAtOnce) {
  Record().Tutorial = true;  // safe-house mission 0 is next
  StartScene(/*bankShown=*/false);
  EXPECT_EQ(Gm().CurrentMission.Get(), nullptr);  // Init waits for the computer to close
  EXPECT_TRUE(GameManager::RunState(*engine).startInterAd_Show);
  EXPECT_EQ(PrefInt(*engine, "tool_0"), 1);
  EXPECT_EQ(engine->App().targetFrameRate, 120);

  // Closing the computer marks the bank as shown for the run and starts the scene.
  GameManager::RunState(*engine).startStore_Show = true;
  Gm().Init();
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[0]);

  // The next load of the scene in the same run starts at once; the flags live on.
  LoadScene();
  // The run's flags are looked up by engine, not by controller, so loading the scene again doesn't
  // reset them. With startStore_Show set, one frame reaches mission 0 without a call to Init.
  Frames(1);
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[0]);
  EXPECT_TRUE(GameManager::RunState(*engine).startStore_Show);
  EXPECT_TRUE(GameManager::RunState(*engine).startInterAd_Show);
}

TEST_F(GameManagerStartTest, WithoutAComputerTheFirstSceneStartsAtOnce) {
  Record().Tutorial = true;
  GameManager::RunState(*engine).startStore_Show = false;
  LoadScene();
  // Emptied before the first frame, because that is when the controller decides whether to wait.
  // Without a computer nothing could ever close and end the wait, so it starts at once and logs a
  // warning.
  parts.gm->_Store.Reset();
  Frames(1);
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[0]);
  EXPECT_TRUE(engine->GetLog().Contains("no computer", LogLevel::Warning));
}

TEST_F(GameManagerStartTest, FirstFrameShowsPricesCurrencyAndLevel) {
  Record().Money = 1250;
  Record().Stars = 7;
  Record().GameLevel = 3;
  Record().CurrentProgress = 4;
  LoadScene();
  // The price label is filled on the first frame, so the value has to be in place before it.
  parts.gm->CleanerSenseVal = 5;
  Frames(1);
  EXPECT_EQ(Gm().CleanerSense_valTxt->text, "5");
  EXPECT_EQ(parts.ui->MoneyTxt->text, "1250");
  EXPECT_EQ(parts.ui->StarTxt->text, "7");
  EXPECT_EQ(parts.ui->GameLevelTxt->text, "LEVEL 3");
  // Ten units make a level, so a progress of 4 fills the bar to 0.4.
  EXPECT_FLOAT_EQ(parts.ui->GameLevelFiller->FillAmount(), 0.4f);
}

// One row of the start-up table: the record's flags and what the player gets.
struct StartRow {
  const char* name;
  // Applied to the record before the scene is loaded, so the first frame already sees the flags.
  std::function<void(GameData&)> flags;
  int safeHouseMission;  // -1: none
  int job;               // -1: none
  // Looked at just for rows with neither mission nor job; for the others the player's place is not
  // checked.
  bool atSafeHouse;      // the player stands at the safe house marker
};
using crewtest::PrintTo;

class StartTableTest : public crewtest::SceneWorld,
                       public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartTableTest, TheFirstMatchingRowDecides) {
  const StartRow& row = GetParam();
  row.flags(Record());
  // Marks the bank as already shown; otherwise the first frame would wait for the computer and no
  // row would get its mission.
  GameManager::RunState(*engine).startStore_Show = true;
  LoadScene();
  parts.player->SetPosition(platform::Vector3(-3, 0, -3));  // where the scene put the player
  Frames(1);
  if (row.safeHouseMission >= 0) {
    EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[row.safeHouseMission]);
    EXPECT_TRUE(Gm().isSafeHouseMission);
    EXPECT_EQ(Record().MissionIndex, row.safeHouseMission);
  } else if (row.job >= 0) {
    EXPECT_EQ(Gm().CurrentMission.Get(), parts.house[row.job]);
    EXPECT_EQ(Gm().CurrentMissionIndex, row.job);
  } else {
    EXPECT_EQ(Gm().CurrentMission.Get(), nullptr);
  }
  // The start position differs from the safe house marker, so a player who was moved can be told
  // from one who was left alone: BackFromAJob expects the marker, FreeSafeHouse expects (-3, 0,
  // -3).
  const platform::Vector3 expected = row.atSafeHouse ? kPlayerHome : platform::Vector3(-3, 0, -3);
  if (row.safeHouseMission < 0 && row.job < 0) {
    EXPECT_TRUE(Near(parts.player->Position(), expected));
  }
}

// Sets the first three steps of the tutorial and leaves UseToolTutorial and later flags to the
// caller.
void AfterTutorial(GameData& d) {
  d.Tutorial = d.CollectTools = d.FirstMission = true;
}

// Each row up to NextMission sets at least one more flag than the row before, so the table walks
// through the tutorial in order. The mission numbers do not follow that order: 0, 1, 2, 3, then 1
// again, as mission 1 serves both the first job and the next mission.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartTableTest,
    ::testing::Values(
        StartRow{"FirstRunTutorial", [](GameData&) {}, -1, -1, true},
        StartRow{"CollectTools", [](GameData& d) { d.Tutorial = true; }, 0, -1, false},
        StartRow{"FirstJob", [](GameData& d) { d.Tutorial = d.CollectTools = true; }, 1, -1, false},
        StartRow{"WashTools",
                 [](GameData& d) {
                   AfterTutorial(d);
                   d.UseToolTutorial = true;
                 },
                 2, -1, false},
        StartRow{"CheckComputer",
                 [](GameData& d) {
                   AfterTutorial(d);
                   d.UseToolTutorial = d.CleanDirtyTools = true;
                 },
                 3, -1, false},
        StartRow{"NextMission",
                 [](GameData& d) {
                   AfterTutorial(d);
                   d.UseToolTutorial = d.CleanDirtyTools = d.CheckComputer = true;
                 },
                 1, -1, false},
        StartRow{"ResumeJob",
                 [](GameData& d) {
                   AfterTutorial(d);
                   d.UseToolTutorial = d.CleanDirtyTools = d.CheckComputer = d.NextMission = true;
                   // InMission turns the finished tutorial into a resumed job, and MissionIndex 1
                   // picks the second entry of the House list.
                   d.InMission = true;
                   d.MissionIndex = 1;
                 },
                 -1, 1, false},
        StartRow{"BackFromAJob",
                 [](GameData& d) {
                   AfterTutorial(d);
                   d.UseToolTutorial = d.CleanDirtyTools = d.CheckComputer = d.NextMission = true;
                   // The single difference from FreeSafeHouse, and what moves the player to the
                   // marker.
                   d.ToSafeHouse = true;
                 },
                 -1, -1, true},
        StartRow{"FreeSafeHouse",
                 [](GameData& d) {
                   AfterTutorial(d);
                   d.UseToolTutorial = d.CleanDirtyTools = d.CheckComputer = d.NextMission = true;
                 },
                 -1, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerStartTest, ReturningFromAJobClearsTheFlagAndSaves) {
  AfterTutorial(Record());
  Record().UseToolTutorial = Record().CleanDirtyTools = Record().CheckComputer = true;
  Record().NextMission = Record().ToSafeHouse = true;
  StartScene();
  // The flag works once: it is cleared in the record and in the save, or the next load would send
  // the player to the marker again.
  EXPECT_FALSE(Record().ToSafeHouse);
  EXPECT_FALSE(SavedJson()["ToSafeHouse"].get<bool>());
  EXPECT_EQ(Gm().selectedTool, Tools::Hand);
  EXPECT_TRUE(parts.prop->ActiveSelf());
}

TEST_F(GameManagerStartTest, AnOfficeJobIsResumedFromTheOfficeList) {
  AfterTutorial(Record());
  Record().UseToolTutorial = Record().CleanDirtyTools = Record().CheckComputer = true;
  Record().NextMission = Record().InMission = true;
  // The mode picks the list and MissionIndex the entry in it; with the House list, index 0 would
  // give a different job.
  Record().CurrentMode = Modes::Office;
  Record().MissionIndex = 0;
  StartScene();
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.office[0]);
  // Stops the test if the list has another size, so that the index below stays in range.
  ASSERT_EQ(Gm().Missions.size(), 1u);
  EXPECT_EQ(Gm().Missions[0].Get(), parts.office[0]);
}

TEST_F(GameManagerStartTest, ATruckIsChosenPaintedAndPlacedUnlessAJobRuns) {
  platform::Texture red, blue;
  red.name = "red";
  blue.name = "blue";
  LoadScene();
  Gm().VehicleTextures = {&red, &blue};
  // Truck and paint are separate indices into separate lists; both point at the second entry here.
  Record().VehicleIndex = 1;
  Record().VehicleTexture = 1;
  // Truck 0 is shown beforehand to prove that choosing truck 1 hides the other one.
  parts.trucks[0]->SetActive(true);
  Gm().SetVehicle();
  EXPECT_EQ(Gm().CurrentVehicle.Get(), parts.trucks[1]);
  EXPECT_FALSE(parts.trucks[0]->ActiveSelf());
  EXPECT_TRUE(parts.trucks[1]->ActiveSelf());
  EXPECT_TRUE(Near(parts.trucks[1]->Position(), kTruckHome));
  // The paint goes on the renderer of the truck's first child, not on the truck object itself.
  auto* body = parts.trucks[1]->GetChild(0)->GetComponent<platform::MeshRenderer>();
  EXPECT_EQ(body->ResolvedTexture(), &blue);

  Record().InMission = true;  // the truck waits for the job to be enabled
  Gm().SetVehicle();
  EXPECT_FALSE(parts.trucks[1]->ActiveSelf());
}

TEST_F(GameManagerStartTest, AStoredTruckTheSceneDoesNotHaveIsReportedNotUsed) {
  LoadScene();
  // Past the end of the truck list: the index must be checked before use, leaving CurrentVehicle
  // null.
  Record().VehicleIndex = 7;
  Gm().SetVehicle();
  EXPECT_EQ(Gm().CurrentVehicle.Get(), nullptr);
  EXPECT_TRUE(engine->GetLog().Contains("no truck 7", LogLevel::Error));
  Gm().SpawnPlayerAtSafeHouse();  // goes on without a truck
  EXPECT_TRUE(Near(parts.player->Position(), kPlayerHome));
}

// Progress before, the amount added, and the level, progress and bar afterwards.
struct LevelRow {
  const char* name;
  // Both amounts are in tenths of a level; the test always starts from level 4.
  int progress, add;
  int level, progressAfter;
  // The share of the next level reached, progressAfter / 10.
  float fill;
};

class LevelTest : public crewtest::SceneWorld, public ::testing::WithParamInterface<LevelRow> {};

TEST_P(LevelTest, ProgressFillsTheBarAndTenUnitsMakeALevel) {
  const LevelRow& row = GetParam();
  LoadScene();
  Record().GameLevel = 4;
  Record().CurrentProgress = row.progress;
  Gm().UpdateGameLevel(row.add);
  EXPECT_EQ(Record().GameLevel, row.level);
  EXPECT_EQ(Record().CurrentProgress, row.progressAfter);
  EXPECT_FLOAT_EQ(parts.ui->GameLevelFiller->FillAmount(), row.fill);
  EXPECT_EQ(parts.ui->GameLevelTxt->text, "LEVEL " + std::to_string(row.level));
  EXPECT_EQ(SavedJson()["GameLevel"].get<int>(), row.level);
  EXPECT_EQ(SavedJson()["CurrentProgress"].get<int>(), row.progressAfter);
}

// The rows cover both sides of the limit. Exactly ten, 7 + 3, gives level 5 with an empty bar. 5 +
// 17 = 22 gives two levels and leaves 2, so the carry has to handle more than one level per call.
INSTANTIATE_TEST_SUITE_P(Rows, LevelTest,
                         ::testing::Values(LevelRow{"NothingAddedAtNine", 9, 0, 4, 9, 0.9f},
                                           LevelRow{"PartOfALevel", 2, 3, 4, 5, 0.5f},
                                           LevelRow{"ExactlyTen", 7, 3, 5, 0, 0.0f},
                                           LevelRow{"BeyondTenCarriesTheRest", 8, 5, 5, 3, 0.3f},
                                           LevelRow{"TwoLevelsAtOnce", 5, 17, 6, 2, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerStartTest, TheMissionRewardPaysTheEarnedBonusesAndIsSaved) {
  LoadScene();
  GameData& d = Record();
  d.Money = 100;
  d.Stars = 1;
  // Each bonus reached pays ten stars and no money; the money grows by ExtraMissionMoney alone,
  // 100 + 30.
  d.MissionTrash = true;
  d.MissionStain = true;  // bodies bonus not reached
  d.ExtraMissionMoney = 30;
  d.ExtraMissionStars = 2;
  Gm().GiveMissionReward();
  EXPECT_EQ(d.Money, 130);
  EXPECT_EQ(d.Stars, 1 + 10 + 10 + 2);
  EXPECT_EQ(SavedJson()["Stars"].get<int>(), 23);
}

TEST_F(GameManagerStartTest, TheSpeedBonusIsSetOnTheScenesOwnSpeedNotAddedAgain) {
  Record().ExtraHeroSpeed = 2;
  LoadScene();
  // Set before the first frame, so that 4 counts as the scene's own speed and the bonus of 2 makes
  // it 6.
  parts.walker->walkingSpeed = 4.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(parts.walker->walkingSpeed, 6.0f);
  Record().ExtraHeroSpeed = 3;  // a better bonus bought on the hero page
  Gm().ApplyHeroSpeed();
  // The repeated call shows that the bonus is added to the original 4, not to the current speed: 4
  // + 3 = 7 both times. Adding to the current speed would give 9 and then 12.
  Gm().ApplyHeroSpeed();
  EXPECT_FLOAT_EQ(parts.walker->walkingSpeed, 7.0f);

  Gm().ChangeRotation(30.0f);
  EXPECT_FLOAT_EQ(parts.walker->LookSensitivity(), 30.0f);
}

TEST_F(GameManagerStartTest, TheComputerArrowAccompaniesTheButtonOnlyBeforeTheComputerStep) {
  LoadScene();
  Gm().EnableComputer();
  EXPECT_TRUE(Gm().computerBtn->Object().ActiveSelf());
  EXPECT_TRUE(Gm().computerArrow->ActiveSelf());
  Gm().DisableComputer();
  EXPECT_FALSE(Gm().computerBtn->Object().ActiveSelf());
  EXPECT_FALSE(Gm().computerArrow->ActiveSelf());

  // With the computer step done the button must still appear, since the computer stays in use;
  // just the arrow that points to it is left out.
  Record().CheckComputer = true;
  Gm().EnableComputer();
  EXPECT_TRUE(Gm().computerBtn->Object().ActiveSelf());
  EXPECT_FALSE(Gm().computerArrow->ActiveSelf());
}

}  // namespace
