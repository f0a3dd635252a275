// The pressure washer: its capacity follows the equipped washer, and it has no full state.
#include "game/cleaning/wash_script.h"

#include <gtest/gtest.h>

#include "common/cleaning_world.h"

namespace {

class WashScriptTest : public crewtest::CleaningWorld {
 protected:
  WashScriptTest() {
    washer = &Make("Washer").AddComponent<WashScript>();
    washer->toolID = "Washer";
    washer->CleanBtn = &Make("CleanBtn").AddComponent<platform::Button>();
    washer->CleanBtn->Object().SetActive(false);
    manager->selectedTool = Tools::Washer;
  }

  WashScript* washer = nullptr;
};

TEST_F(WashScriptTest, ItsCapacityFollowsTheEquippedWasher) {
  Record().WasherPower = 10;
  Frames(1);
  EXPECT_EQ(washer->maxDirtiness, 10.0f);

  Record().WasherPower = 25;  // a better washer bought at the computer
  washer->LoadProgress();     // what selecting the washer does
  EXPECT_EQ(washer->maxDirtiness, 25.0f);
  Record().WasherPower = 40;
  washer->GetProgress();
  EXPECT_EQ(washer->maxDirtiness, 40.0f);
}

TEST_F(WashScriptTest, CleaningLogsItsFractionAndAFullWasherShowsNoFullState) {
  Record().WasherPower = 1;
  BloodStainScript& stain = MakeStain("Stain");
  Frames(1);
  manager->_stain = &stain;
  washer->cleaningPower = 100.0f;  // fills the washer within a few frames
  stain.dirtinessModifier = 20.0f;
  washer->EnableWash();
  washer->DoWash(true);
  Frames(1);
  EXPECT_GE(Logged("dirtPercentage is 0.1666"), 1);

  Frames(10);
  EXPECT_EQ(washer->currentDirtiness, 1.0f);
  const float alpha = stain.Alpha();
  Frames(3);
  EXPECT_EQ(stain.Alpha(), alpha);  // full: nothing more is cleaned

  // Offered again, it shows its button as ever: no arrow, no full indication.
  washer->DisableWash();
  EXPECT_FALSE(washer->CleanBtn->Object().ActiveSelf());
  washer->EnableWash();
  EXPECT_TRUE(washer->CleanBtn->Object().ActiveSelf());
  EXPECT_FALSE(washer->Wash);
}

}  // namespace
