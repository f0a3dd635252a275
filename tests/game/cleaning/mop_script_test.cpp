// The mop: its capacity from the record's mop power, and its stored dirt.
#include "game/cleaning/mop_script.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cleaning_world.h"

namespace {

class MopScriptTest : public crewtest::CleaningWorld {
 protected:
  MopScriptTest() {
    mop = &Make("Mop").AddComponent<MopScript>();
    mop->toolID = "Mop";
    mop->CleanBtn = &Make("CleanBtn").AddComponent<platform::Button>();
    manager->selectedTool = Tools::Mop;
  }

  // Holds the mop on stain until it is gone or the mop is full; true when it is gone.
  bool CleanAway(BloodStainScript& stain) {
    manager->_stain = &stain;
    mop->EnableMop();
    mop->DoMop(true);
    for (int i = 0; i < 2000 && !stain.IsUndetectable() && !mop->isDirty; ++i) Frames(1);
    mop->DisableMop();
    return stain.IsUndetectable();
  }

  MopScript* mop = nullptr;
};

TEST_F(MopScriptTest, WithTheStartingMopFiveStainsAreCleanedBeforeItIsFull) {
  for (int i = 0; i < 6; ++i) MakeStain("Stain " + std::to_string(i), {float(i), 0, 0});
  Frames(1);
  mop->GetProgress();
  ASSERT_EQ(mop->maxDirtiness, 5.0f);  // the record's MopPower 5 + ExtraMopPower 0

  int cleaned = 0;
  for (int i = 0; i < 6; ++i) {
    auto* stain = engine.Find("Stain " + std::to_string(i))->GetComponent<BloodStainScript>();
    if (CleanAway(*stain)) ++cleaned;
  }
  EXPECT_EQ(cleaned, 5);
  EXPECT_TRUE(mop->isDirty);
  EXPECT_EQ(mop->currentDirtiness, 5.0f);
}

TEST_F(MopScriptTest, HeroSkillsAddToTheEquippedMop) {
  Record().MopPower = 8;
  Record().ExtraMopPower = 3;
  Frames(1);
  mop->SetPower();
  EXPECT_EQ(mop->maxDirtiness, 11.0f);
}

TEST_F(MopScriptTest, StoredDirtIsLoggedWhenItLoads) {
  Prefs().SetFloat("Mop_Dirtiness", 1.5f);
  Frames(1);
  EXPECT_EQ(mop->currentDirtiness, 1.5f);
  EXPECT_EQ(Logged("mop dirtiness is1.5"), 1);
}

}  // namespace
