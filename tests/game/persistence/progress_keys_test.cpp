// Object ids, the key texts, and the preferences helpers that flush every write.
#include "game/persistence/progress_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/table_rows.h"
#include "common/temp_folder.h"
#include "common/test_world.h"
#include "platform/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"

namespace {

using crewtest::PrintTo;
using platform::Vector3;

struct IdRow {
  const char* name;
  const char* objectName;
  Vector3 position;
  const char* id;
};

class ObjectIdTest : public crewtest::TestWorld, public ::testing::WithParamInterface<IdRow> {};

// Two decimals, a point, a sign only for negative values, no group separators, rounded from the
// float's exact value.
TEST_P(ObjectIdTest, NameAndWorldPositionWithTwoDecimals) {
  const IdRow& row = GetParam();
  platform::SceneObject& o = Make(row.objectName);
  o.SetPosition(row.position);
  EXPECT_EQ(ObjectIdOf(o), row.id);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ObjectIdTest,
    ::testing::Values(
        IdRow{"Example", "Stain (4)", {1.5f, 0.2f, -3.1f}, "Stain (4)_(1.50, 0.20, -3.10)"},
        IdRow{"Origin", "Mop", {0, 0, 0}, "Mop_(0.00, 0.00, 0.00)"},
        IdRow{"Rounding", "T", {0.125f, 2.675f, 0.005f}, "T_(0.12, 2.67, 0.00)"},
        IdRow{"TinyNegative", "T", {-0.001f, 0.004f, 0}, "T_(-0.00, 0.00, 0.00)"},
        IdRow{
            "Large", "T", {12345.678f, -1000000.0f, 99.999f}, "T_(12345.68, -1000000.00, 100.00)"},
        IdRow{"EmptyName", "", {1, 2, 3}, "_(1.00, 2.00, 3.00)"}),
    [](const auto& info) { return std::string(info.param.name); });

class ProgressKeysTest : public crewtest::TestWorld {};

// The id follows the object's place in the world, not its place under its parent.
TEST_F(ProgressKeysTest, ObjectIdUsesTheWorldPosition) {
  platform::SceneObject& parent = Make("Room");
  parent.SetPosition(Vector3(10, 0, -2));
  platform::SceneObject& child = Make("Trash", &parent);
  child.SetLocalPosition(Vector3(0.5f, 1, 0.25f));
  EXPECT_EQ(ObjectIdOf(child), "Trash_(10.50, 1.00, -1.75)");
}

TEST_F(ProgressKeysTest, KeyTexts) {
  EXPECT_EQ(ToolUnlockKey(5), "tool_5");
  EXPECT_EQ(JobCompletedKey(3, "Office"), "job_Completed_3_Office");
  EXPECT_EQ(CutsceneKey(0, "House"), "Mission_Cutscene_0_House");
}

// Without a store, reads give their defaults and writes go nowhere, with one warning.
TEST_F(ProgressKeysTest, WithoutAStoreReadsGiveDefaults) {
  SavePrefInt(engine, "tool_1", 1);
  SavePrefString(engine, "ToolInfo", "Trash");
  EXPECT_EQ(PrefInt(engine, "tool_1", 7), 7);
  EXPECT_EQ(PrefString(engine, "ToolInfo", "x"), "x");
  EXPECT_FALSE(PrefHas(engine, "tool_1"));
  EXPECT_FALSE(IsFailedRestart(engine));
  int warnings = 0;
  for (const auto& line : engine.GetLog().Lines()) {
    warnings += line.level == platform::LogLevel::Warning ? 1 : 0;
  }
  EXPECT_EQ(warnings, 1);
}

// Every write is on disk when the call returns: a store opened afresh on the file sees it.
TEST_F(ProgressKeysTest, WritesAreOnDiskAtOnce) {
  crewtest::TempFolder folder;
  const std::string path = folder / "prefs.sqlite3";
  engine.SetPrefs(platform::Prefs::Open(path, engine.GetLog()));
  SavePrefInt(engine, "Failed", 1);
  SavePrefFloat(engine, "Stain_(0.00, 0.00, 0.00)_Cleanliness", 0.25f);
  SavePrefString(engine, "SelectedColor", "00FF00FF");
  SavePrefInt(engine, "Gone", 1);
  DeletePref(engine, "Gone");
  EXPECT_TRUE(IsFailedRestart(engine));

  platform::Log log;
  const auto reopened = platform::Prefs::Open(path, log);
  EXPECT_EQ(reopened->GetInt("Failed"), 1);
  EXPECT_FLOAT_EQ(reopened->GetFloat("Stain_(0.00, 0.00, 0.00)_Cleanliness"), 0.25f);
  EXPECT_EQ(reopened->GetString("SelectedColor"), "00FF00FF");
  EXPECT_FALSE(reopened->HasKey("Gone"));
}

// Only the int 1 under "Failed" marks a restart after a failed mission.
TEST_F(ProgressKeysTest, FailedRestartIsTheIntOne) {
  engine.SetPrefs(platform::Prefs::OpenInMemory(engine.GetLog()));
  EXPECT_FALSE(IsFailedRestart(engine));
  SavePrefInt(engine, "Failed", 2);
  EXPECT_FALSE(IsFailedRestart(engine));
  SavePrefFloat(engine, "Failed", 1.0f);
  EXPECT_FALSE(IsFailedRestart(engine));
  SavePrefInt(engine, "Failed", 1);
  EXPECT_TRUE(IsFailedRestart(engine));
  SavePrefInt(engine, "Failed", 0);
  EXPECT_FALSE(IsFailedRestart(engine));
}

}  // namespace
