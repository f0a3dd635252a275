// A body's identity and its stored "packed" state across enables, restarts and failed missions.
#include "game/cleaning/dead_body_script.h"

#include <gtest/gtest.h>

#include <string>

#include "common/carry_world.h"
#include "common/table_rows.h"
#include "platform/log.h"

namespace {

using crewtest::PrintTo;

class DeadBodyScriptTest : public crewtest::CarryWorld {
 protected:
  // An unpacked body named Body at (1.5, 0.2, -3.1), woken inactive so the test can set it up.
  DeadBodyScript& Body(const std::string& name = "Body",
                       const platform::Vector3& at = platform::Vector3(1.5f, 0.2f, -3.1f)) {
    platform::SceneObject& o = Make(name);
    o.SetPosition(at);
    o.SetActive(false);
    return o.AddComponent<DeadBodyScript>();
  }
  static constexpr const char* kKey = "Body_(1.50, 0.20, -3.10)_DeadBody";
};

// What a body shows when it is enabled, by what the store holds.
struct EnableCase {
  const char* name;
  bool packedFlag;   // the component is a packed body
  int storedValue;   // under the body's key; 0 = no key
  bool failedFlag;   // a failed mission is being restarted
  bool activeAfter;  // the body is still in the scene
  bool keyAfter;     // the key is still stored
};

class DeadBodyEnable : public DeadBodyScriptTest,
                       public ::testing::WithParamInterface<EnableCase> {};

TEST_P(DeadBodyEnable, AppliesTheStoredStateWhenEnabled) {
  const EnableCase& c = GetParam();
  if (c.storedValue != 0) Prefs().SetInt(kKey, c.storedValue);
  if (c.failedFlag) Prefs().SetInt("Failed", 1);
  DeadBodyScript& body = Body();
  body.isPacked = c.packedFlag;

  body.Object().SetActive(true);

  EXPECT_EQ(body.Object().ActiveSelf(), c.activeAfter);
  EXPECT_EQ(Prefs().HasKey(kKey), c.keyAfter);
  EXPECT_EQ(Log().Contains("Reset Data", platform::LogLevel::Error), c.failedFlag && !c.packedFlag);
  // Packed bodies take their id from the game record, never from their place.
  EXPECT_EQ(body.objectID.empty(), c.packedFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeadBodyEnable,
    ::testing::Values(EnableCase{"Fresh", false, 0, false, true, false},
                      EnableCase{"PackedBefore", false, 1, false, false, true},
                      EnableCase{"OtherValueIsNotPacked", false, 2, false, true, true},
                      EnableCase{"FailedRestartStartsFresh", false, 1, true, true, false},
                      EnableCase{"PackedBodyIgnoresKeys", true, 1, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeadBodyScriptTest, PackedStateSurvivesARestartAndComesBackOnEveryEnable) {
  DeadBodyScript& body = Body();
  body.Object().SetActive(true);
  EXPECT_EQ(body.objectID, "Body_(1.50, 0.20, -3.10)");
  body.Collect();  // the packing of this body has landed
  EXPECT_EQ(Prefs().GetInt(kKey, 0), 1);

  Restart();
  DeadBodyScript& again = Body();
  again.Object().SetActive(true);
  EXPECT_FALSE(again.Object().ActiveSelf());
  // A mission that is activated again re-applies it.
  again.Object().SetActive(true);
  EXPECT_FALSE(again.Object().ActiveSelf());

  again.ResetProgress();
  EXPECT_FALSE(Prefs().HasKey(kKey));
  again.Object().SetActive(true);
  EXPECT_TRUE(again.Object().ActiveSelf());
}

TEST_F(DeadBodyScriptTest, AnIdSetInTheSceneOrByIndexIsKeptWhereverTheBodyIs) {
  DeadBodyScript& preset = Body();
  preset.objectID = "Victim";
  preset.Object().SetActive(true);
  preset.Object().SetPosition(platform::Vector3(9.0f, 0.0f, 9.0f));
  preset.SaveProgress();
  EXPECT_EQ(preset.objectID, "Victim");
  EXPECT_EQ(Prefs().GetInt("Victim_DeadBody", 0), 1);

  DeadBodyScript& indexed = Body("Other");
  indexed.SetId(4);
  indexed.Object().SetActive(true);
  EXPECT_EQ(indexed.objectID, "DeadBody_4");
}

TEST_F(DeadBodyScriptTest, BodiesSharingAnIdAreReported) {
  DeadBodyScript& first = Body();
  first.Object().SetActive(true);
  DeadBodyScript& twin = Body("Body", platform::Vector3(1.501f, 0.2f, -3.1f));
  twin.Object().SetActive(true);
  EXPECT_EQ(twin.objectID, first.objectID);
  EXPECT_TRUE(
      Log().Contains("share the object id Body_(1.50, 0.20, -3.10)", platform::LogLevel::Warning));

  Log().Clear();
  DeadBodyScript& elsewhere = Body("Body", platform::Vector3(5.0f, 0.0f, 0.0f));
  elsewhere.Object().SetActive(true);
  first.Object().SetActive(false);
  first.Object().SetActive(true);  // the same body again is no twin of itself
  EXPECT_FALSE(Log().Contains("share the object id"));
}

}  // namespace
