// The water bucket: washing the mop or the sponge, full water, the water colour, the splash,
// replacing the water and the stored dirt.
#include "game/cleaning/water_bucket_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/cleaning_world.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/sponge_script.h"
#include "platform/render/mesh_renderer.h"

namespace {

class WaterBucketScriptTest : public crewtest::CleaningWorld {
 protected:
  WaterBucketScriptTest() {
    platform::SceneObject& o = Make("WaterBucket");
    bucket = &o.AddComponent<WaterBucketScript>();
    water = &Make("Water", &o).AddComponent<platform::MeshRenderer>();
    bucket->waterRenderer = water;
    // The tools' own wash calls are made without naming a bucket, so the manager has to know this
    // one.
    manager->_waterBucket = bucket;
    mop = &Make("Mop").AddComponent<MopScript>();
    mop->toolID = "Mop";
    sponge = &Make("Sponge").AddComponent<SpongeScript>();
    sponge->toolID = "Sponge";
  }

  // The bucket holding water of the given dirt, a capacity of capacity, both tools started.
  void Start(float capacity, std::optional<float> stored) {
    Record().BucketPower = static_cast<int>(capacity);
    if (stored) Prefs().SetFloat("WaterBucket_Dirtiness", *stored);
    Frames(1);
  }
  // Reads the material instance of this renderer, where the bucket puts the water's colour.
  platform::Color WaterColour() const { return water->InstanceMaterial()->color; }

  WaterBucketScript* bucket = nullptr;
  platform::MeshRenderer* water = nullptr;
  MopScript* mop = nullptr;
  SpongeScript* sponge = nullptr;
};

struct WashCase {
  const char* name;
  Tools tool;
  float water;
  float toolDirt;
  float waterAfter;
  float toolDirtAfter;
  bool full;
  // Text expected in the log exactly once when the wash is refused; null means that neither
  // refusal may appear.
  const char* log;  // null: washed
};

class WaterBucketWashTest : public WaterBucketScriptTest,
                            public ::testing::WithParamInterface<WashCase> {};

TEST_P(WaterBucketWashTest, WashingMovesTheToolsDirtIntoTheWater) {
  const WashCase& c = GetParam();
  // Both tools get a stored value, and the one not under test gets 0, so dirt can only come from
  // the selected tool.
  Prefs().SetFloat("Mop_Dirtiness", c.tool == Tools::Mop ? c.toolDirt : 0.0f);
  Prefs().SetFloat("Sponge_Dirtiness", c.tool == Tools::Sponge ? c.toolDirt : 0.0f);
  Start(10, c.water);
  manager->selectedTool = c.tool;

  if (c.tool == Tools::Sponge) {
    sponge->WashSponge();
    EXPECT_EQ(sponge->currentDirtiness, c.toolDirtAfter);
  } else {
    mop->WashMop();
    EXPECT_EQ(mop->currentDirtiness, c.toolDirtAfter);
  }
  // The amounts are whole numbers, which floats hold exactly, so plain equality works here. The
  // stored value must match at once, without a later save.
  EXPECT_EQ(bucket->currentDirtiness, c.waterAfter);
  EXPECT_EQ(Prefs().GetFloat("WaterBucket_Dirtiness"), c.waterAfter);
  EXPECT_EQ(bucket->isDirty, c.full);
  if (c.log != nullptr) {
    EXPECT_EQ(Logged(c.log), 1);
  } else {
    EXPECT_EQ(Logged("Cannot accumulate more dirt"), 0);
    EXPECT_EQ(Logged("is already clean"), 0);
  }
}

// Reaching the capacity already counts as full: 7 + 3 = 10 of 10 sets isDirty. With 8 + 5 = 13 the
// water stops at 10 and the other 3 are lost. Water that is full beforehand refuses, and the tool
// keeps its dirt.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterBucketWashTest,
    ::testing::Values(
        WashCase{"MopIntoClearWater", Tools::Mop, 0.0f, 4.0f, 4.0f, 0.0f, false, nullptr},
        WashCase{"SpongeFillsTheWaterExactly", Tools::Sponge, 7.0f, 3.0f, 10.0f, 0.0f, true,
                 nullptr},
        // The water takes what fits; the tool still comes out clean.
        WashCase{"MopIntoAlmostFullWater", Tools::Mop, 8.0f, 5.0f, 10.0f, 0.0f, true, nullptr},
        WashCase{"FullWaterRefuses", Tools::Sponge, 10.0f, 2.0f, 10.0f, 2.0f, true,
                 "Cannot accumulate more dirt. The water is fully dirty."},
        WashCase{"CleanMop", Tools::Mop, 2.0f, 0.0f, 2.0f, 0.0f, false,
                 "The mop is already clean."},
        WashCase{"CleanSponge", Tools::Sponge, 2.0f, 0.0f, 2.0f, 0.0f, false,
                 "The sponge is already clean."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterBucketScriptTest, OnlyTheSelectedSpongeOrMopIsWashed) {
  Prefs().SetFloat("Mop_Dirtiness", 2.0f);
  Start(10, 1.0f);
  // The mop's object is handed over each time. The sponge is in the list because a selected sponge
  // does not match a mop object, so it is refused like the other three tools, giving four log
  // lines in all.
  for (Tools other : {Tools::Hand, Tools::TrashBin, Tools::Washer, Tools::Sponge}) {
    manager->selectedTool = other;
    bucket->WashTool(mop->Object());
  }
  EXPECT_EQ(mop->currentDirtiness, 2.0f);
  EXPECT_EQ(bucket->currentDirtiness, 1.0f);
  EXPECT_EQ(Logged("Invalid tool or tool not assigned."), 4);
}

TEST_F(WaterBucketScriptTest, TheWaterTurnsFromItsCleanToItsDirtyColour) {
  // Dirt 5 of 10 gives a share of 0.5, so blue (0, 0, 1) and red (1, 0, 0) mix to (0.5, 0, 0.5).
  Start(10, 5.0f);
  // Halfway from blue to red, always at 0.25.
  EXPECT_EQ(WaterColour(), (platform::Color{0.5f, 0.0f, 0.5f, 0.25f}));

  // The alphas 1 and 0 are chosen to show that neither reaches the water, which stays at 0.25.
  bucket->cleanWaterColor = {0.25f, 0.5f, 0.75f, 1.0f};
  bucket->dirtyWaterColor = {0.25f, 0.25f, 0.25f, 0.0f};
  // 30 of 10 would be a share of 3 and overshoot the dirty colour, so the share has to stop at 1.
  // Writing the field does not recolour the water; UpdateWaterState does.
  bucket->currentDirtiness = 30.0f;  // beyond capacity shows as full
  bucket->UpdateWaterState();
  EXPECT_EQ(WaterColour(), (platform::Color{0.25f, 0.25f, 0.25f, 0.25f}));

  bucket->ReplaceWater();
  EXPECT_EQ(WaterColour(), (platform::Color{0.25f, 0.5f, 0.75f, 0.25f}));
  EXPECT_EQ(bucket->currentDirtiness, 0.0f);
  EXPECT_FALSE(bucket->isDirty);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs().GetFloat("WaterBucket_Dirtiness", -1.0f), 0.0f);
  EXPECT_EQ(Logged("The bucket water has been replaced and is now clean."), 1);
}

TEST_F(WaterBucketScriptTest, NewWaterStartsClean) {
  Start(10, std::nullopt);
  EXPECT_EQ(bucket->currentDirtiness, 0.0f);
  EXPECT_FALSE(bucket->isDirty);
  EXPECT_EQ(WaterColour(), (platform::Color{0.0f, 0.0f, 1.0f, 0.25f}));
  EXPECT_EQ(Logged("No saved dirtiness found. Starting with clean water."), 1);
}

TEST_F(WaterBucketScriptTest, StoredWaterIsFullAgainstTheBucketInUseFromTheStart) {
  // Measured against 100, a stored 10 would be only a tenth and not full. The start has to replace
  // the scene's value with the record's 10 before it judges the water.
  bucket->maxDirtiness = 100.0f;  // the scene's value; the bucket in use holds 10
  Start(10, 10.0f);
  EXPECT_EQ(bucket->maxDirtiness, 10.0f);
  EXPECT_TRUE(bucket->isDirty);  // so the change-water offer shows before any selection
  EXPECT_EQ(WaterColour(), (platform::Color{1.0f, 0.0f, 0.0f, 0.25f}));

  // A bigger bucket bought since: selecting the bucket takes its capacity.
  Record().BucketPower = 20;
  // The dirt stays 10 while the capacity becomes 20, so the share falls to 0.5. The full flag and
  // the colour must be worked out again along with the capacity.
  bucket->GetProgress();
  EXPECT_EQ(bucket->maxDirtiness, 20.0f);
  EXPECT_FALSE(bucket->isDirty);
  EXPECT_EQ(WaterColour(), (platform::Color{0.5f, 0.0f, 0.5f, 0.25f}));
}

TEST_F(WaterBucketScriptTest, TheSplashShowsFromAQuarterSecondToOneAndAHalfSecondsAfterAWash) {
  platform::SceneObject& splash = Make("Splash");
  splash.SetActive(false);
  // Other tests here wash tools without assigning a splash, so a bucket must also work when this
  // is null.
  bucket->waterSplashParticles = &splash;
  Start(10, std::nullopt);
  manager->selectedTool = Tools::Mop;

  bucket->WashTool(mop->Object());  // even a clean mop makes a splash
  // The frame counts add up: 4, 6, 29 and 31 frames of 0.05 s. Each check falls 0.05 s to one side
  // of 0.25 s or 1.5 s, so float rounding at the exact limit cannot change the result.
  Frames(4, 0.05f);                 // 0.2 s
  EXPECT_FALSE(splash.ActiveSelf());
  Frames(2, 0.05f);  // 0.3 s
  EXPECT_TRUE(splash.ActiveSelf());
  Frames(23, 0.05f);  // 1.45 s
  EXPECT_TRUE(splash.ActiveSelf());
  Frames(2, 0.05f);  // 1.55 s
  EXPECT_FALSE(splash.ActiveSelf());
}

}  // namespace
