// A blood stain: its start from the stored opacity, the failure flag, its id, one cleaning step
// and the cleaned state.
#include "game/cleaning/blood_stain_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "common/cleaning_world.h"

namespace {

using platform::Vector3;

// Follows a blood stain from its stored opacity through single cleaning steps to the undetectable
// state and back through a reload. A stain takes its id and its opacity in its first frame, so the
// tests write the preferences and set its fields before ticking. Clean is then called directly
// with a frame time set by hand, and the results are read from the stain, its sprite and the
// stored key. A reload is played by destroying the object and making another with the same name
// and place.
class BloodStainScriptTest : public crewtest::CleaningWorld {
 protected:
  // The id is the name and the position with two decimals, so -3.1 becomes -3.10, followed by the
  // suffix of the key. It is spelled out here so that a change of format, which would lose
  // players' stored progress, fails a test.
  static constexpr const char* kKey = "Stain (4)_(1.50, 0.20, -3.10)_Cleanliness";

  BloodStainScript& StainAtTheExamplePlace() { return MakeStain("Stain (4)", {1.5f, 0.2f, -3.1f}); }

  // Undetectable: untagged, transparent, out of the view ray's reach, its markers off.
  static void ExpectUndetectable(const BloodStainScript& stain) {
    EXPECT_TRUE(stain.IsUndetectable());
    EXPECT_EQ(stain.Object().Tag(), "Untagged");
    EXPECT_EQ(stain.Alpha(), 0.0f);
    EXPECT_EQ(stain.objectSprite->color.a, 0.0f);
    EXPECT_FALSE(stain.GetComponent<platform::BoxCollider>()->Enabled());
    EXPECT_FALSE(stain.Highlighter->ActiveSelf());
    EXPECT_FALSE(stain.Arrow->ActiveSelf());
    EXPECT_FALSE(stain.SenseObj->ActiveSelf());
  }
};

// An unset stored value means no key before the start; an unset storedAfter means the key must be
// absent after it.
struct StartCase {
  const char* name;
  std::optional<float> stored;
  bool failed;
  float alpha;  // opacity after the first frame
  bool undetectable;
  std::optional<float> storedAfter;
};

class BloodStainStartTest : public BloodStainScriptTest,
                            public ::testing::WithParamInterface<StartCase> {};

TEST_P(BloodStainStartTest, StartsFromItsStoredOpacity) {
  const StartCase& c = GetParam();
  // Both keys are written before the stain exists, because it reads them when it starts.
  if (c.stored) Prefs().SetFloat(kKey, *c.stored);
  if (c.failed) Prefs().SetInt("Failed", 1);
  BloodStainScript& stain = StainAtTheExamplePlace();
  Frames(1);

  EXPECT_EQ(stain.objectID, "Stain (4)_(1.50, 0.20, -3.10)");
  EXPECT_FLOAT_EQ(stain.Alpha(), c.alpha);
  EXPECT_FLOAT_EQ(stain.objectSprite->color.a, c.alpha);
  if (c.undetectable) {
    ExpectUndetectable(stain);
  } else {
    // An opacity at the threshold already counts as cleaned, but that alone does not take away the
    // tag, the arrow or the collider.
    EXPECT_EQ(stain.IsCleaned(), c.alpha <= BloodStainScript::kCleanedThreshold);
    EXPECT_EQ(stain.Object().Tag(), "GroundStain");
    EXPECT_TRUE(stain.Arrow->ActiveSelf());
    EXPECT_TRUE(stain.GetComponent<platform::BoxCollider>()->Enabled());
  }
  // A fresh stain must not write a key, and a failed mission must remove the one that was there.
  EXPECT_EQ(Prefs().HasKey(kKey), c.storedAfter.has_value());
  if (c.storedAfter) {
    EXPECT_FLOAT_EQ(Prefs().GetFloat(kKey), *c.storedAfter);
  }
  EXPECT_EQ(Logged("Reset Data"), c.failed ? 1 : 0);
}

// The stored opacity decides the start: 0.06 and 0.05 come back as they were, and 0 comes back
// undetectable. The failure flag overrides it, so a stored 0 starts at 1 again with its key gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BloodStainStartTest,
    ::testing::Values(StartCase{"Fresh", std::nullopt, false, 1.0f, false, std::nullopt},
                      StartCase{"PartlyCleaned", 0.4f, false, 0.4f, false, 0.4f},
                      StartCase{"JustAboveTheThreshold", 0.06f, false, 0.06f, false, 0.06f},
                      // Cleaned, but the game stopped before it was reported: it waits for
                      // the tool that reports it.
                      StartCase{"CleanedButNotReported", 0.05f, false, 0.05f, false, 0.05f},
                      StartCase{"Cleaned", 0.0f, false, 0.0f, true, 0.0f},
                      StartCase{"CleanedBeforeAFailedMission", 0.0f, true, 1.0f, false,
                                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BloodStainScriptTest, AnIdSetInTheSceneIsKeptWhereverTheStainIs) {
  BloodStainScript& stain = MakeStain("Stain", {4, 0, 4});
  stain.objectID = "Kitchen stain";
  // The move comes before the first frame, when a stain without an id would build one from its
  // place.
  stain.Object().SetPosition({9, 0, 9});
  Frames(1);
  // Clean reads the frame time from the engine. One second at 0.1 per second takes the opacity
  // from 1 to 0.9.
  engine.GetTime().deltaTime = 1.0f;
  stain.Clean(1.0f);

  EXPECT_EQ(stain.objectID, "Kitchen stain");
  EXPECT_FLOAT_EQ(Prefs().GetFloat("Kitchen stain_Cleanliness"), 0.9f);
}

// 1.001 and 1.004 both round to 1.00, so the two stains get the same id and with it the same key.
TEST_F(BloodStainScriptTest, StainsOfOneNameAndPlaceShareOneStoredOpacity) {
  BloodStainScript& first = MakeStain("Splash", {1.001f, 0, 0});
  BloodStainScript& second = MakeStain("Splash", {1.004f, 0, 0});
  Frames(1);
  EXPECT_EQ(first.objectID, second.objectID);
  // The clash is reported once for the pair, not once per stain.
  EXPECT_EQ(Logged("share the stored key \"Splash_(1.00, 0.00, 0.00)_Cleanliness\""), 1);

  first.SetObjectAlpha(0.3f);
  first.SaveProgress();
  // Both are destroyed before the next two are made, so the new stains can take 0.3 from nowhere
  // but the stored key.
  engine.DestroyImmediate(&first.Object());
  engine.DestroyImmediate(&second.Object());
  BloodStainScript& again = MakeStain("Splash", {1.0f, 0, 0});
  BloodStainScript& twin = MakeStain("Splash", {1.0f, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(again.Alpha(), 0.3f);
  EXPECT_FLOAT_EQ(twin.Alpha(), 0.3f);
}

// removed is both the expected return value of Clean and the expected loss of opacity; dt is in
// seconds.
struct StepCase {
  const char* name;
  float start;
  float rate;
  float modifier;
  float power;
  float dt;
  float removed;
};

class BloodStainStepTest : public BloodStainScriptTest,
                           public ::testing::WithParamInterface<StepCase> {};

TEST_P(BloodStainStepTest, OneStepRemovesRateTimesTimeTimesPowerOverModifier) {
  const StepCase& c = GetParam();
  BloodStainScript& stain = StainAtTheExamplePlace();
  stain.cleaningRate = c.rate;
  stain.dirtinessModifier = c.modifier;
  Frames(1);
  // The start opacity is saved too, so that rows in which nothing is removed still find it under
  // the key instead of the -1 default.
  stain.SetObjectAlpha(c.start);
  stain.SaveProgress();

  engine.GetTime().deltaTime = c.dt;
  // For example, TwiceAsDirty gives 0.1 * 1 * 1 / 2 = 0.05 and FasterStain 0.4 * 0.5 * 1 / 1 =
  // 0.2.
  EXPECT_FLOAT_EQ(stain.Clean(c.power), c.removed);
  EXPECT_FLOAT_EQ(stain.Alpha(), c.start - c.removed);
  // Cleaned away, it is stored just above 0 until it is reported.
  EXPECT_FLOAT_EQ(Prefs().GetFloat(kKey, -1.0f),
                  std::max(c.start - c.removed, BloodStainScript::kUnreportedAlpha));
  // Only the opacity changes, never the colour.
  EXPECT_EQ(stain.objectSprite->color.r, 1.0f);
  EXPECT_EQ(stain.objectSprite->color.g, 1.0f);
  EXPECT_EQ(stain.objectSprite->color.b, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BloodStainStepTest,
    ::testing::Values(StepCase{"HalfASecond", 1.0f, 0.1f, 1.0f, 1.0f, 0.5f, 0.05f},
                      StepCase{"TwiceAsDirty", 1.0f, 0.1f, 2.0f, 1.0f, 1.0f, 0.05f},
                      StepCase{"ThreeTimesThePower", 1.0f, 0.1f, 1.0f, 3.0f, 1.0f, 0.3f},
                      StepCase{"FasterStain", 0.8f, 0.4f, 1.0f, 1.0f, 0.5f, 0.2f},
                      StepCase{"NoFrameTime", 0.7f, 0.1f, 1.0f, 1.0f, 0.0f, 0.0f},
                      StepCase{"StopsAtClean", 0.02f, 0.1f, 1.0f, 1.0f, 1.0f, 0.02f},
                      StepCase{"ModifierNotAboveZero", 0.7f, 0.1f, 0.0f, 1.0f, 1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BloodStainScriptTest, MadeUndetectableOnceCleanedItStaysSoAfterAReload) {
  BloodStainScript& stain = StainAtTheExamplePlace();
  Frames(1);
  // 9.6 s at 0.1 per second leaves an opacity of 0.04: under the cleaned threshold but not yet 0.
  engine.GetTime().deltaTime = 9.6f;
  stain.Clean(1.0f);
  ASSERT_TRUE(stain.IsCleaned());
  // Cleaned and undetectable are separate states; the second needs the call below.
  EXPECT_FALSE(stain.IsUndetectable());
  EXPECT_EQ(stain.Object().Tag(), "GroundStain");  // until the next held tool frame

  stain.MakeObjectUndetectable();
  ExpectUndetectable(stain);
  // The stored value is now exactly 0, which a start takes as undetectable; a small remainder
  // would bring the stain back as still to be reported. The -1 default rules out a missing key.
  EXPECT_EQ(Prefs().GetFloat(kKey, -1.0f), 0.0f);
  EXPECT_EQ(Logged("Object is fully cleaned and is now undetectable."), 1);

  // The same name and place give the same key, so the new stain reads what this one stored.
  engine.DestroyImmediate(&stain.Object());
  BloodStainScript& reloaded = StainAtTheExamplePlace();
  Frames(1);
  ExpectUndetectable(reloaded);
}

}  // namespace
