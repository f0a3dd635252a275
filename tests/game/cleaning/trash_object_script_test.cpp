// A trash item: its id, its stored collected state re-applied on every enable, and the failure
// flag.
#include "game/cleaning/trash_object_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/cleaning_world.h"

namespace {

class TrashObjectScriptTest : public crewtest::CleaningWorld {
 protected:
  // The key is the item's id plus "_Trash", and the id is the object's name, "_" and its position
  // to two decimals. It has to match what MakeItem sets up: "Can" at (2, 0, -1.25).
  static constexpr const char* kKey = "Can_(2.00, 0.00, -1.25)_Trash";

  // An item lying in a mission that is switched off until it starts.
  TrashObjectScript& MakeItem(const std::string& name = "Can") {
    mission = &Make("Mission");
    // The mission goes off before the item gets its script, so the enable step waits until a test
    // turns the mission on. A test can still change the item in between.
    mission->SetActive(false);
    platform::SceneObject& o = Make(name, mission);
    o.SetTag("Trash");
    o.SetPosition({2.0f, 0.0f, -1.25f});
    return o.AddComponent<TrashObjectScript>();
  }

  platform::SceneObject* mission = nullptr;
};

struct EnableCase {
  const char* name;
  std::optional<int> stored;
  bool failed;
  bool present;
  bool keyAfter;
};

class TrashObjectEnableTest : public TrashObjectScriptTest,
                              public ::testing::WithParamInterface<EnableCase> {};

TEST_P(TrashObjectEnableTest, EnablingAppliesTheStoredState) {
  const EnableCase& c = GetParam();
  if (c.stored) Prefs().SetInt(kKey, *c.stored);
  if (c.failed) Prefs().SetInt("Failed", 1);
  TrashObjectScript& item = MakeItem();
  mission->SetActive(true);

  EXPECT_EQ(item.objectID, "Can_(2.00, 0.00, -1.25)");
  EXPECT_EQ(item.Object().ActiveSelf(), c.present);
  EXPECT_EQ(item.CanBeCollected(), c.present);
  EXPECT_EQ(Prefs().HasKey(kKey), c.keyAfter);
  EXPECT_EQ(Logged("Reset Data"), c.failed ? 1 : 0);
}

// A stored 1 hides the item, while a stored 0 leaves it in place and keeps the key. With the
// failure flag set even a stored 1 is dropped: the key goes and the item is back.
INSTANTIATE_TEST_SUITE_P(Cases, TrashObjectEnableTest,
                         ::testing::Values(EnableCase{"Fresh", std::nullopt, false, true, false},
                                           EnableCase{"Collected", 1, false, false, true},
                                           EnableCase{"OtherValue", 0, false, true, true},
                                           EnableCase{"CollectedBeforeAFailedMission", 1, true,
                                                      true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrashObjectScriptTest, ACollectedItemStaysGoneWhenItsMissionIsActivatedAgain) {
  TrashObjectScript& item = MakeItem();
  mission->SetActive(true);
  item.Collect();
  EXPECT_FALSE(item.Object().ActiveSelf());
  EXPECT_EQ(Prefs().GetInt(kKey), 1);

  mission->SetActive(false);
  // Collect() switched off the item's own flag, so it is put back while the mission is off. Only
  // then does turning the mission on enable the item, which finds the stored 1 and hides again.
  item.Object().SetActive(true);
  mission->SetActive(true);
  EXPECT_FALSE(item.Object().ActiveSelf());
  item.Object().SetActive(true);  // re-enabled directly: off again at once
  EXPECT_FALSE(item.Object().ActiveSelf());
}

TEST_F(TrashObjectScriptTest, TheIdIsTakenOnTheFirstEnableOrFromTheScene) {
  TrashObjectScript& item = MakeItem();
  mission->SetActive(true);
  item.Object().SetPosition({7, 7, 7});  // carried around: the id stays
  mission->SetActive(false);
  mission->SetActive(true);
  EXPECT_EQ(item.objectID, "Can_(2.00, 0.00, -1.25)");

  TrashObjectScript& named = MakeItem("Bottle");
  // The id is given before the first enable, which then keeps it instead of building one from name
  // and position. By now mission points at the object made for the bottle.
  named.objectID = "Porch bottle";
  mission->SetActive(true);
  named.Collect();
  EXPECT_EQ(Prefs().GetInt("Porch bottle_Trash"), 1);
}

}  // namespace
