// The scene controller's missions: safe-house missions and jobs starting, the job's cutscene and
// its skip, a mission becoming playable, and moving on after the computer step.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/game_manager.h"
#include "game/scene/scene_world.h"

namespace {

using crewtest::Near;
using platform::LogLevel;

class GameManagerMissionsTest : public crewtest::SceneWorld {
 protected:
  GameManagerMissionsTest() {
    LoadScene();
    Frames(1);  // the bank is up; nothing has been started yet
  }
  // A cutscene object on the first House job.
  platform::SceneObject& GiveCutscene(float seconds) {
    platform::SceneObject& cutscene = engine->CreateObject("Cutscene");
    cutscene.SetActive(false);
    parts.house[0]->Cutscene = &cutscene;
    parts.house[0]->CutsceneDuration = seconds;
    Gm().SkipCutScene = &engine->CreateObject("SkipButton");
    Gm().SkipCutScene->SetActive(false);
    return cutscene;
  }
  int CutsceneKeyValue() { return PrefInt(*engine, "Mission_Cutscene_0_House", -1); }
};

TEST_F(GameManagerMissionsTest, ASafeHouseMissionReplacesWhateverRanAndIsSaved) {
  parts.house[1]->Object().SetActive(true);
  parts.safeHouse[0]->Object().SetActive(true);
  parts.trucks[0]->SetActive(true);
  Gm().CurrentVehicle = parts.trucks[0];
  Gm().selectedTool = Tools::Mop;
  Gm().InitializeSafeHouseMission(2);
  for (MissionScript* m : parts.safeHouse) EXPECT_FALSE(m->Object().ActiveSelf());
  EXPECT_FALSE(parts.house[1]->Object().ActiveSelf());
  EXPECT_FALSE(parts.player->ActiveSelf());  // until the name panel has closed
  EXPECT_FALSE(parts.trucks[0]->ActiveSelf());
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[2]);
  EXPECT_TRUE(Gm().isSafeHouseMission);
  EXPECT_EQ(Gm().selectedTool, Tools::Hand);
  EXPECT_FALSE(Gm().ToolActive);  // selecting the hand closed the panel
  EXPECT_TRUE(parts.prop->ActiveSelf());
  EXPECT_EQ(SavedJson()["MissionIndex"].get<int>(), 2);
  EXPECT_EQ(parts.safeHouse[2]->MissionName, "Wash Tools");
}

TEST_F(GameManagerMissionsTest, AfterTheComputerStepASafeHouseMissionIsTheNextMission) {
  Record().CheckComputer = true;
  Gm().InitializeSafeHouseMission(1);
  EXPECT_EQ(parts.safeHouse[1]->MissionName, "Next Mission");
}

TEST_F(GameManagerMissionsTest, AJobIsSavedAsInProgressAndFollowsItsIndex) {
  Gm().InitializeMission(1);
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.house[1]);
  EXPECT_EQ(Gm().CurrentMissionIndex, 1);
  EXPECT_FALSE(Gm().isSafeHouseMission);
  EXPECT_FALSE(parts.prop->ActiveSelf());
  EXPECT_TRUE(SavedJson()["InMission"].get<bool>());
  EXPECT_EQ(SavedJson()["MissionIndex"].get<int>(), 1);
  EXPECT_TRUE(engine->GetLog().Contains("cutscene val is 0"));
}

// A job restarted after a failure: its objects must start fresh, however long the player stays
// on the bank page the run's first scene opens on. The flag goes five seconds after the job has
// become playable, not five seconds after the interface started.
TEST_F(GameManagerMissionsTest, TheFailureFlagStaysUntilTheRestartedJobHasStarted) {
  SavePrefInt(*engine, "Failed", 1);
  Record().InMission = true;
  Record().MissionIndex = 0;
  Seconds(8.0f);  // the bank is up; the interface has been running for longer than five seconds
  EXPECT_EQ(PrefInt(*engine, "Failed"), 1);
  Gm().Missions = Gm().HouseMissions;
  Gm().InitializeMission(0);
  Seconds(3.0f);
  EXPECT_EQ(PrefInt(*engine, "Failed"), 1);
  Gm().EnableMission();  // the name panel has closed: the job is playable
  ASSERT_TRUE(parts.house[0]->Object().ActiveSelf());
  Seconds(4.5f);
  EXPECT_EQ(PrefInt(*engine, "Failed"), 1);
  Seconds(5.5f);
  EXPECT_EQ(PrefInt(*engine, "Failed"), 0);
}

TEST_F(GameManagerMissionsTest, AStoredJobTheSceneDoesNotHaveSendsThePlayerHome) {
  Record().InMission = true;
  Record().MissionIndex = 5;
  Record().MissionTasks.push_back({TaskType::RemoveStain, "Stains", 9, 4});
  Gm().Missions = Gm().HouseMissions;
  Gm().InitializeMission(5);
  EXPECT_TRUE(engine->GetLog().Contains("no job 5 in the House list", LogLevel::Error));
  EXPECT_EQ(Gm().CurrentMission.Get(), nullptr);
  EXPECT_FALSE(SavedJson()["InMission"].get<bool>());
  EXPECT_TRUE(SavedJson()["MissionTasks"].empty());
  EXPECT_TRUE(Near(parts.player->Position(), kPlayerHome));
  EXPECT_TRUE(parts.player->ActiveSelf());
}

TEST_F(GameManagerMissionsTest, TheCutscenePlaysOnceThenTheNamePanelComes) {
  platform::SceneObject& cutscene = GiveCutscene(3.0f);
  Gm().InitializeMission(0);
  EXPECT_TRUE(cutscene.ActiveSelf());
  EXPECT_TRUE(Gm().SkipCutScene->ActiveSelf());
  EXPECT_FALSE(parts.ui->ControlsPanel->ActiveSelf());
  Seconds(2.9f);
  EXPECT_TRUE(cutscene.ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(cutscene.ActiveSelf());
  EXPECT_FALSE(Gm().SkipCutScene->ActiveSelf());
  EXPECT_TRUE(parts.ui->ControlsPanel->ActiveSelf());  // SetPlayer shows the controls again
  EXPECT_EQ(CutsceneKeyValue(), 1);

  // The same job again (a restart): straight to the name panel.
  cutscene.SetActive(false);
  Gm().InitializeMission(0);
  EXPECT_FALSE(cutscene.ActiveSelf());
  EXPECT_TRUE(parts.ui->ControlsPanel->ActiveSelf());
}

TEST_F(GameManagerMissionsTest, AJobWithoutACutsceneGoesStraightToTheNamePanel) {
  parts.ui->ControlsPanel->SetActive(false);
  Gm().InitializeMission(1);
  EXPECT_TRUE(parts.ui->ControlsPanel->ActiveSelf());
  EXPECT_EQ(PrefInt(*engine, "Mission_Cutscene_1_House", -1), -1);  // no key written
}

TEST_F(GameManagerMissionsTest, SkippingEndsTheCutsceneOnceAndForAll) {
  platform::SceneObject& cutscene = GiveCutscene(3.0f);
  Gm().InitializeMission(0);
  Seconds(1.0f);
  Gm().Skip_CutScene();
  EXPECT_FALSE(cutscene.ActiveSelf());
  EXPECT_FALSE(Gm().SkipCutScene->ActiveSelf());
  EXPECT_TRUE(parts.ui->ControlsPanel->ActiveSelf());
  EXPECT_EQ(CutsceneKeyValue(), 1);
  EXPECT_TRUE(engine->GetLog().Contains("cutscene is skipped"));

  // Nothing more happens when the cutscene's time would have run out, nor on a late reward.
  parts.ui->ControlsPanel->SetActive(false);
  Seconds(3.0f);
  Gm().Skip_CutScene();
  EXPECT_FALSE(parts.ui->ControlsPanel->ActiveSelf());
}

TEST_F(GameManagerMissionsTest, AnotherMissionStartingOverACutsceneEndsItWithoutItsSteps) {
  platform::SceneObject& cutscene = GiveCutscene(3.0f);
  Gm().InitializeMission(0);
  Seconds(1.0f);
  Gm().InitializeSafeHouseMission(1);
  EXPECT_FALSE(cutscene.ActiveSelf());
  EXPECT_FALSE(Gm().SkipCutScene->ActiveSelf());
  parts.ui->ControlsPanel->SetActive(false);
  Seconds(3.0f);
  EXPECT_FALSE(parts.ui->ControlsPanel->ActiveSelf());  // no name panel for the old job
  EXPECT_EQ(CutsceneKeyValue(), -1);                    // it will play when the job comes
}

TEST_F(GameManagerMissionsTest, EnablingAMissionPutsPlayerAndTruckAtItsStart) {
  Gm().SetVehicle();
  Gm().InitializeMission(0);
  parts.ui->ToolsButton->SetActive(false);
  Gm().EnableMission();
  MissionScript& job = *parts.house[0];
  EXPECT_TRUE(job.Object().ActiveSelf());
  EXPECT_TRUE(parts.player->ActiveSelf());
  EXPECT_TRUE(Near(parts.player->Position(), job.PlayerPos->Position()));
  EXPECT_TRUE(Near(parts.trucks[0]->Position(), job.VehiclePos->Position()));
  EXPECT_TRUE(parts.trucks[0]->ActiveSelf());
  EXPECT_TRUE(parts.ui->ToolsButton->ActiveSelf());
  EXPECT_TRUE(Gm().IsLevelStarted);
  EXPECT_TRUE(engine->GetLog().Contains("mission tasks are 2"));
}

TEST_F(GameManagerMissionsTest, AMissionWithoutStartMarkersStillShowsPlayerAndTruck) {
  Gm().SetVehicle();
  parts.house[0]->PlayerPos.Reset();
  parts.house[0]->VehiclePos.Reset();
  parts.player->SetPosition(platform::Vector3(3, 0, 3));
  Gm().InitializeMission(0);
  Gm().EnableMission();
  EXPECT_TRUE(parts.player->ActiveSelf());
  EXPECT_TRUE(Near(parts.player->Position(), platform::Vector3(3, 0, 3)));
  EXPECT_TRUE(parts.trucks[0]->ActiveSelf());
}

TEST_F(GameManagerMissionsTest, AResumedJobUsesItsSavedTasks) {
  Record().MissionTasks.push_back({TaskType::RemoveStain, "Stains", 3, 2});
  Gm().InitializeMission(0);
  Gm().EnableMission();
  EXPECT_TRUE(engine->GetLog().Contains("mission saved tasks are 1"));
  EXPECT_FALSE(engine->GetLog().Contains("mission tasks are"));
  ASSERT_EQ(Record().MissionTasks.size(), 1u);
  EXPECT_EQ(Record().MissionTasks[0].Value, 2);
}

TEST_F(GameManagerMissionsTest, WithoutAnInterfaceMissionsStartWithoutTheirPanels) {
  RemoveUi();
  Gm().ToMission(1);  // no loading panel to wait for
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.house[1]);
  EXPECT_TRUE(parts.house[1]->Object().ActiveSelf());  // no name panel either

  Gm().InitializeSafeHouseMission(3);
  EXPECT_TRUE(parts.safeHouse[3]->Object().ActiveSelf());
  EXPECT_TRUE(Gm().isSafeHouseMission);
}

TEST_F(GameManagerMissionsTest, TheComputerStepEmptiesTheStoredTasksAndStartsTheNextMission) {
  Record().CheckComputer = true;
  Gm().InitializeSafeHouseMission(3);
  Record().MissionTasks.push_back({TaskType::Other, "Check the computer", 1, 0});
  Gm().ToNextMission();
  EXPECT_TRUE(SavedJson()["MissionTasks"].empty());
  EXPECT_TRUE(engine->GetLog().Contains("after clear saved mission tasks are :0", LogLevel::Error));
  EXPECT_EQ(Gm().CurrentMission.Get(), parts.safeHouse[1]);
  EXPECT_EQ(parts.safeHouse[1]->MissionName, "Next Mission");
}

TEST_F(GameManagerMissionsTest, ASafeHouseMissionTheSceneDoesNotHaveIsReported) {
  Gm().InitializeSafeHouseMission(4);
  EXPECT_TRUE(engine->GetLog().Contains("no safe-house mission 4", LogLevel::Error));
  EXPECT_EQ(Gm().CurrentMission.Get(), nullptr);
}

}  // namespace
