// The gameplay UI's start-up: the top bar and shortcuts it shows, and the failure flag it
// clears a while after the scene starts.
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include "common/table_rows.h"
#include "common/ui_manager_world.h"

namespace {

using crewtest::PrintTo;

struct StartRow {
  const char* name;
  bool checkComputer;
  bool useToolTutorial;
  bool storeShown;
  bool huntShown;
};

class UiStartTest : public crewtest::UiManagerWorld,
                    public ::testing::WithParamInterface<StartRow> {};
class UiStartupTest : public crewtest::UiManagerWorld {};

TEST_P(UiStartTest, ShortcutsFollowTheTutorialSteps) {
  const StartRow& row = GetParam();
  Record().CheckComputer = row.checkComputer;
  Record().UseToolTutorial = row.useToolTutorial;
  Record().Stars = 42;
  Open();
  EXPECT_EQ(ui->StoreBtn->ActiveSelf(), row.storeShown);
  EXPECT_EQ(ui->EvidenceHuntBtn->ActiveSelf(), row.huntShown);
  EXPECT_EQ(ui->StarTxt->text, "42");
}

INSTANTIATE_TEST_SUITE_P(Steps, UiStartTest,
                         ::testing::Values(StartRow{"NewPlayer", false, false, false, false},
                                           StartRow{"ToolTutorialDone", false, true, false, true},
                                           StartRow{"ComputerChecked", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiStartupTest, StoreShortcutIsHiddenAgainWhenTheSceneHadItOn) {
  Open();  // the scene builds the shortcut active
  EXPECT_FALSE(ui->StoreBtn->ActiveSelf());
}

TEST_F(UiStartupTest, FailureFlagIsClearedFiveSecondsOfGameTimeAfterStart) {
  SavePrefInt(*engine, ProgressKeys::kFailed, 1);
  Open();
  const double start = Now();
  Until(start + 4.9);
  EXPECT_EQ(PrefIntOf(ProgressKeys::kFailed), 1);
  engine->GetTime().timeScale = 0.5f;  // game time runs slower: the rest takes twice as long
  Until(start + 4.9 + 0.15);
  EXPECT_EQ(PrefIntOf(ProgressKeys::kFailed), 1);
  Until(start + 4.9 + 0.3);
  EXPECT_EQ(PrefIntOf(ProgressKeys::kFailed), 0);
}

}  // namespace
