// Starter tools: picking one up unlocks its tool for good and takes it out of the scene, across
// restarts of the app.
#include "game/cleaning/pick_initial_tools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/table_rows.h"
#include "common/temp_folder.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "platform/time/delayed_calls.h"
#include "platform/ui/button.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;
using platform::Vector3;

// An engine on a preferences file in the test's own folder; Restart() is a new start of the app.
class PickInitialToolsTest : public ::testing::Test {
 protected:
  PickInitialToolsTest() { Restart(); }
  ~PickInitialToolsTest() override {
    if (engine) engine->DestroyAll();
  }

  void Restart() {
    if (engine) engine->DestroyAll();
    engine = std::make_unique<platform::Engine>(
        platform::EngineOptions{.dataFolder = folder.Path(), .echoLog = false, .randomSeed = 7});
    engine->SetPrefs(platform::Prefs::Open(folder / "prefs.sqlite3", engine->GetLog()));
    pick = &engine->CreateObject("Pick").AddComponent<platform::Button>();
  }
  // A starter tool as the scene builds it: fields set before it wakes.
  PickInitialTools& Tool(const std::string& name, TaskType type, Vector3 at,
                         const std::string& presetId = "") {
    PickInitialTools* tool = nullptr;
    engine->Construct(name, nullptr, [&](SceneObject& o) {
      o.SetPosition(at);
      tool = &o.AddComponent<PickInitialTools>();
      tool->Type = type;
      tool->objectID = presetId;
      tool->_Pick = pick;
    });
    return *tool;
  }
  int Pref(const std::string& key) { return engine->GetPrefs()->GetInt(key, -1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(1.0f / 60.0f);
  }

  crewtest::TempFolder folder;
  std::unique_ptr<platform::Engine> engine;
  platform::Button* pick = nullptr;
};

struct UnlockRow {
  const char* name;
  TaskType type;
  int unlocks;  // the tool n of "tool_" + n, or -1
};

class PickInitialToolsUnlockTest : public PickInitialToolsTest,
                                   public ::testing::WithParamInterface<UnlockRow> {};

// Each collect task unlocks its own tool; any other task unlocks nothing, yet the tool is still
// picked up and gone.
TEST_P(PickInitialToolsUnlockTest, PickingUpUnlocksTheToolAndRemovesIt) {
  const UnlockRow& row = GetParam();
  PickInitialTools& tool = Tool("Tool", row.type, Vector3(1.5f, 0.2f, -3.1f));
  EXPECT_EQ(tool.objectID, "Tool_(1.50, 0.20, -3.10)");

  tool.Collect();
  EXPECT_FALSE(tool.Object().ActiveSelf());
  EXPECT_EQ(Pref("Tool_(1.50, 0.20, -3.10)_Pick"), 1);
  for (int n = 0; n <= 5; ++n) {
    EXPECT_EQ(Pref("tool_" + std::to_string(n)), n == row.unlocks ? 1 : -1) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PickInitialToolsUnlockTest,
                         ::testing::Values(UnlockRow{"Sponge", TaskType::CollectSponge, 1},
                                           UnlockRow{"Mop", TaskType::CollectMop, 2},
                                           UnlockRow{"TrashBin", TaskType::CollectTrashBin, 3},
                                           UnlockRow{"Bucket", TaskType::CollectBucket, 4},
                                           UnlockRow{"Other", TaskType::Other, -1},
                                           UnlockRow{"RemoveStain", TaskType::RemoveStain, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picked-up tool stays gone after a restart, also a restart after a failed mission, and
// whenever it is enabled again; a hand-set id is kept wherever the tool stands.
TEST_F(PickInitialToolsTest, APickedUpToolStaysGone) {
  Tool("Mop", TaskType::CollectMop, Vector3(2, 0, 1)).Collect();
  Tool("Sponge", TaskType::CollectSponge, Vector3(0, 0, 0), "StarterSponge").Collect();

  Restart();
  engine->GetPrefs()->SetInt("Failed", 1);
  PickInitialTools& mop = Tool("Mop", TaskType::CollectMop, Vector3(2, 0, 1));
  PickInitialTools& sponge =
      Tool("Sponge", TaskType::CollectSponge, Vector3(7, 0, 7), "StarterSponge");
  PickInitialTools& bin = Tool("Bin", TaskType::CollectTrashBin, Vector3(3, 0, 1));
  EXPECT_FALSE(mop.Object().ActiveSelf());
  EXPECT_FALSE(sponge.Object().ActiveSelf());
  EXPECT_EQ(sponge.objectID, "StarterSponge");
  EXPECT_TRUE(bin.Object().ActiveSelf());
  EXPECT_EQ(Pref("tool_2"), 1);

  mop.Object().SetActive(true);
  EXPECT_FALSE(mop.Object().ActiveSelf()) << "enabled again, it loads its state again";
}

// All starter tools share one pick-up button: a click picks up the tool offered last, once.
TEST_F(PickInitialToolsTest, TheSharedButtonPicksUpTheLastToolOffered) {
  PickInitialTools& mop = Tool("Mop", TaskType::CollectMop, Vector3(2, 0, 1));
  PickInitialTools& bin = Tool("Bin", TaskType::CollectTrashBin, Vector3(4, 0, 1));
  pick->Object().SetActive(false);

  mop.EnablePickButton();
  EXPECT_TRUE(pick->Object().ActiveSelf());
  mop.DisablePickButton();
  EXPECT_FALSE(pick->Object().ActiveSelf());
  bin.EnablePickButton();
  pick->onClick.Emit();
  EXPECT_TRUE(mop.Object().ActiveSelf());
  EXPECT_FALSE(bin.Object().ActiveSelf());
  EXPECT_EQ(Pref("tool_2"), -1);
  EXPECT_EQ(Pref("tool_3"), 1);

  // A second click before the button goes away changes nothing.
  engine->GetPrefs()->DeleteKey("tool_3");
  pick->onClick.Emit();
  EXPECT_EQ(Pref("tool_3"), -1);
}

// The spoken line follows the pick-up half a second later, only where the scene asks for it.
TEST_F(PickInitialToolsTest, TheVoiceIsScheduledOnlyWithEnableHand) {
  for (const bool enableHand : {false, true}) {
    PickInitialTools& tool =
        Tool("Tool", TaskType::CollectMop, Vector3(enableHand ? 1.f : 2.f, 0, 0));
    tool.EnableHand = enableHand;
    tool.Collect();
    EXPECT_EQ(engine->Calls().CountFor(&tool), enableHand ? 1u : 0u) << enableHand;
    Frames(40);
    EXPECT_EQ(engine->Calls().CountFor(&tool), 0u);
  }
}

}  // namespace
