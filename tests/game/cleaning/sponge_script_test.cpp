// The sponge: its capacity from the record's sponge power, what it resets when it fills up and
// when it is washed.
#include "game/cleaning/sponge_script.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cleaning_world.h"
#include "game/cleaning/object_mover.h"
#include "game/cleaning/water_bucket_script.h"

namespace {

class SpongeScriptTest : public crewtest::CleaningWorld {
 protected:
  SpongeScriptTest() {
    sponge = &Make("Sponge").AddComponent<SpongeScript>();
    sponge->toolID = "Sponge";
    sponge->CleanBtn = &Make("CleanBtn").AddComponent<platform::Button>();
    mover = &SwitchedOff(Make("Player").AddComponent<ObjectMover>());
    manager->selectedTool = Tools::Sponge;
  }

  bool CleanAway(BloodStainScript& stain) {
    manager->_stain = &stain;
    sponge->EnableSponge();
    sponge->DoSponge(true);
    for (int i = 0; i < 2000 && !stain.IsUndetectable() && !sponge->isDirty; ++i) Frames(1);
    sponge->DisableSponge();
    return stain.IsUndetectable();
  }

  SpongeScript* sponge = nullptr;
  ObjectMover* mover = nullptr;
};

TEST_F(SpongeScriptTest, WithTheStartingSpongeThreeStainsAreCleanedBeforeItIsFull) {
  for (int i = 0; i < 4; ++i) MakeStain("Stain " + std::to_string(i), {float(i), 0, 0});
  Frames(1);
  sponge->GetProgress();
  ASSERT_EQ(sponge->maxDirtiness, 3.0f);  // the record's SpongePower 3 + ExtraSpongePower 0
  mover->bucketDroped = true;             // the player has just put the bucket down

  int cleaned = 0;
  for (int i = 0; i < 4; ++i) {
    auto* stain = engine.Find("Stain " + std::to_string(i))->GetComponent<BloodStainScript>();
    if (CleanAway(*stain)) ++cleaned;
    if (i < 3) {
      EXPECT_TRUE(mover->bucketDroped);
    }
  }
  EXPECT_EQ(cleaned, 3);
  EXPECT_TRUE(sponge->isDirty);
  EXPECT_FALSE(mover->bucketDroped);  // so that the full sponge can point at the bucket
}

TEST_F(SpongeScriptTest, HeroSkillsAddToTheEquippedSponge) {
  Record().SpongePower = 6;
  Record().ExtraSpongePower = 2;
  Frames(1);
  sponge->SetPower();
  EXPECT_EQ(sponge->maxDirtiness, 8.0f);
}

TEST_F(SpongeScriptTest, WashingTheSpongeClearsTheSceneControllersCheck) {
  auto& bucket = Make("Bucket").AddComponent<WaterBucketScript>();
  manager->_waterBucket = &bucket;
  Prefs().SetFloat("Sponge_Dirtiness", 1.0f);
  Frames(1);
  manager->check = true;

  sponge->WashSponge();
  EXPECT_FALSE(manager->check);
  EXPECT_EQ(sponge->currentDirtiness, 0.0f);
  EXPECT_EQ(bucket.currentDirtiness, 1.0f);
}

}  // namespace
