// The scene controller's tool selection: locked tools, the tool in hand, the tool panel, and the
// tutorial pointers on the tool buttons.
#include <gtest/gtest.h>

#include <string>

#include "common/table_rows.h"
#include "game/scene/game_manager.h"
#include "game/scene/scene_world.h"

namespace {

using crewtest::PrintTo;

// Exercises tool selection and the tool panel of the scene controller against a loaded scene. The
// fixture's constructor builds the scene, so each test starts with the controller and its buttons
// in place and then sets up unlocks, saved flags or preferences before acting. Actions go through
// SelectTool and ShowHideTools, and the results are read back from the scene objects, the log and
// the preferences. Timed panel changes need simulated seconds to pass before their end state can
// be checked.
class GameManagerToolsTest : public crewtest::SceneWorld {
 protected:
  GameManagerToolsTest() {
    LoadScene();
    Frames(1);  // the bank is up; the scene has not been started
  }
  // A button's lock is its first child, so child order matters here; an active lock means the tool
  // is still locked.
  platform::SceneObject* Lock(Tools tool) {
    return parts.toolButtons[static_cast<int>(tool)]->Object().GetChild(0);
  }
  // ShowHideTools is a toggle, so clearing ToolActive first makes this call take the opening
  // branch whatever state the panel was in.
  void OpenPanel() {
    Gm().ToolActive = false;
    Gm().ShowHideTools();
  }
  void SetToolInfo(const std::string& tag) { SavePrefString(*engine, "ToolInfo", tag); }
  // Dereferences the Image without a check, so pass only objects that carry one.
  float Alpha(const platform::Ref<platform::SceneObject>& o) {
    return o->GetComponent<platform::Image>()->color.a;
  }
};

struct LockedRow {
  const char* name;
  // A plain int rather than Tools, so that a row can also pass a number such as 9 that belongs to
  // no tool.
  int tool;
  const char* message;
};

class LockedToolTest : public GameManagerToolsTest,
                       public ::testing::WithParamInterface<LockedRow> {};

TEST_P(LockedToolTest, ALockedToolSaysWhyAndTheHandStaysAsItWas) {
  // Putting the sponge in hand first gives a known selection, so a refused choice that still
  // changed selectedTool would show up.
  Unlock(Tools::Sponge);
  Gm().SelectTool(static_cast<int>(Tools::Sponge));
  Gm().SelectTool(GetParam().tool);
  EXPECT_EQ(Gm().selectedTool, Tools::Sponge);
  EXPECT_TRUE(Gm().toolInfoTxt->Object().ActiveSelf());
  EXPECT_EQ(Gm().toolInfoTxt->text, GetParam().message);
}

// Only the washer has a message of its own, pointing to the store; the mop and the unknown number
// 9 share the general one.
INSTANTIATE_TEST_SUITE_P(Rows, LockedToolTest,
                         ::testing::Values(LockedRow{"Washer", 5,
                                                     "Buy Washer From Store To Unlock It!!!"},
                                           LockedRow{"Mop", 2, "Pick Tool To Unlock It!!!"},
                                           LockedRow{"NoSuchTool", 9, "Pick Tool To Unlock It!!!"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectRow {
  const char* name;
  Tools tool;
  bool barShown;
  const char* prevTool;  // "PrevTool" afterwards ("" = untouched)
};

class SelectToolTest : public GameManagerToolsTest,
                       public ::testing::WithParamInterface<SelectRow> {};

TEST_P(SelectToolTest, TheToolInHandShowsOnTheButtonAndTheBar) {
  const SelectRow& row = GetParam();
  const int value = static_cast<int>(row.tool);
  Unlock(row.tool);
  OpenPanel();
  // Switched on by hand so that the later check proves the selection hides an old message, not
  // that it was hidden all along.
  Gm().toolInfoTxt->Object().SetActive(true);
  Gm().SelectTool(value);
  EXPECT_EQ(Gm().selectedTool, row.tool);
  EXPECT_TRUE(engine->GetLog().Contains("selected tool is " + EnumName(row.tool)));
  EXPECT_EQ(parts.barFrame->ActiveSelf(), row.barShown);
  // toolsSprites is indexed by the tool's enum value, so its order must follow Tools.
  EXPECT_EQ(Gm().ToolsBtn->GetComponent<platform::Image>()->sprite, Gm().toolsSprites[value]);
  EXPECT_FALSE(Gm().ToolActive);  // the selection closes the panel
  EXPECT_FALSE(Gm().toolInfoTxt->Object().ActiveSelf());
  EXPECT_EQ(PrefString(*engine, "PrevTool"), row.prevTool);
}

// The bare hand is the one tool without a bar, and only the sponge and the mop write "PrevTool",
// each storing the tag of a stain kind and not its own name.
INSTANTIATE_TEST_SUITE_P(Rows, SelectToolTest,
                         ::testing::Values(SelectRow{"Hand", Tools::Hand, false, ""},
                                           SelectRow{"Sponge", Tools::Sponge, true, "SpongeStain"},
                                           SelectRow{"Mop", Tools::Mop, true, "GroundStain"},
                                           SelectRow{"TrashBin", Tools::TrashBin, true, ""},
                                           SelectRow{"Bucket", Tools::Bucket, true, ""},
                                           SelectRow{"Washer", Tools::Washer, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerToolsTest, ThePanelOpensWithTheLocksAndClosesAfterItsTween) {
  Unlock(Tools::Hand);
  Unlock(Tools::Mop);
  OpenPanel();
  EXPECT_TRUE(Gm().ToolActive);
  EXPECT_TRUE(parts.toolsPanel->ActiveSelf());
  EXPECT_FALSE(Lock(Tools::Hand)->ActiveSelf());
  EXPECT_TRUE(Lock(Tools::Sponge)->ActiveSelf());
  EXPECT_FALSE(Lock(Tools::Mop)->ActiveSelf());
  EXPECT_TRUE(Lock(Tools::Washer)->ActiveSelf());
  // Long enough for the opening tween to finish; checked earlier, the scale could still be between
  // 0 and 1.
  Seconds(0.3f);
  EXPECT_TRUE(crewtest::Near(parts.toolsPanel->LocalScale(), platform::Vector3(1, 1, 1)));

  Gm().ShowHideTools();
  EXPECT_FALSE(Gm().ToolActive);
  EXPECT_TRUE(parts.toolsPanel->ActiveSelf());  // still shrinking
  Seconds(0.3f);
  EXPECT_FALSE(parts.toolsPanel->ActiveSelf());
  // Only the x scale goes to 0, so the panel folds sideways while y and z stay at 1.
  EXPECT_TRUE(crewtest::Near(parts.toolsPanel->LocalScale(), platform::Vector3(0, 1, 1)));
}

TEST_F(GameManagerToolsTest, OpeningAgainWhileThePanelClosesKeepsItOpen) {
  OpenPanel();
  Seconds(0.3f);
  Gm().ShowHideTools();
  // Reopens 0.1 s into the closing, while the panel is still shrinking. The 0.5 s wait that
  // follows outlasts that closing, so a leftover step that deactivates the panel at its end would
  // be caught.
  Seconds(0.1f);
  Gm().ShowHideTools();
  Seconds(0.5f);
  EXPECT_TRUE(Gm().ToolActive);
  EXPECT_TRUE(parts.toolsPanel->ActiveSelf());
  EXPECT_TRUE(crewtest::Near(parts.toolsPanel->LocalScale(), platform::Vector3(1, 1, 1)));
}

// A "ToolInfo" value, the pointer it shows and the tool whose button it frees.
struct PointerRow {
  const char* name;
  const char* toolInfo;
  // A pointer to member, because the UIManager exists only once the fixture has built the scene;
  // tests apply it to parts.ui with ->*.
  platform::Ref<platform::SceneObject> UIManager::*pointer;
  Tools tool;
};

class ToolPointerTest : public GameManagerToolsTest,
                        public ::testing::WithParamInterface<PointerRow> {
 protected:
  void SetUp() override {
    Record().CollectTools = true;
    // With every button blocked beforehand, one that is interactable later can only have been
    // freed by opening the panel.
    for (platform::Button* b : parts.toolButtons) b->SetInteractable(false);
    parts.ui->ToolsBtn_Hand->SetActive(true);
    SetToolInfo(GetParam().toolInfo);
  }
};

TEST_P(ToolPointerTest, DuringTheTutorialOnlyTheNamedToolCanBeChosen) {
  const PointerRow& row = GetParam();
  OpenPanel();
  EXPECT_FALSE(parts.ui->ToolsBtn_Hand->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(parts.ui->ToolsBtn_Hand), 0.0f);
  EXPECT_TRUE((parts.ui->*row.pointer)->ActiveSelf());
  // Buttons sit at their tool's enum value, so for a tool of value 2 just toolButtons[2] may be
  // interactable and all the others must stay blocked.
  for (int i = 0; i < static_cast<int>(parts.toolButtons.size()); ++i) {
    EXPECT_EQ(parts.toolButtons[i]->Interactable(), i == static_cast<int>(row.tool)) << i;
  }
}

TEST_P(ToolPointerTest, AfterTheTutorialTheNamedToolIsFreedWithoutAPointer) {
  const PointerRow& row = GetParam();
  Record().UseToolTutorial = true;
  OpenPanel();
  EXPECT_FALSE(parts.ui->ToolsBtn_Hand->ActiveSelf());
  EXPECT_TRUE(parts.toolButtons[static_cast<int>(row.tool)]->Interactable());
  // Only the hands pointer is shown, for a body.
  EXPECT_EQ((parts.ui->*row.pointer)->ActiveSelf(), row.tool == Tools::Hand);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ToolPointerTest,
    ::testing::Values(
        PointerRow{"GroundStain", "GroundStain", &UIManager::MopBtn_Hand, Tools::Mop},
        PointerRow{"SpongeStain", "SpongeStain", &UIManager::SpongeBtn_Hand, Tools::Sponge},
        PointerRow{"Trash", "Trash", &UIManager::TrashBtn_Hand, Tools::TrashBin},
        PointerRow{"WaterBucket", "WaterBucket", &UIManager::BucketBtn_Hand, Tools::Bucket},
        PointerRow{"DeadBody", "DeadBody", &UIManager::HandsBtn_Hand, Tools::Hand}),
    [](const auto& info) { return std::string(info.param.name); });

// The pointer on the tools button serves as the probe: opening with a usable hint hides it, so
// finding it still active shows that the hint was ignored. The first half has the tools collected
// but an empty hint, the second a valid hint but no tools collected.
TEST_F(GameManagerToolsTest, WithoutAHintOrBeforeTheToolsArePickedThePanelPointsNowhere) {
  parts.ui->ToolsBtn_Hand->SetActive(true);
  Record().CollectTools = true;
  SetToolInfo("");
  OpenPanel();
  EXPECT_TRUE(parts.ui->ToolsBtn_Hand->ActiveSelf());

  Gm().ShowHideTools();
  Record().CollectTools = false;
  SetToolInfo("Trash");
  OpenPanel();
  EXPECT_TRUE(parts.ui->ToolsBtn_Hand->ActiveSelf());
  EXPECT_FALSE(parts.ui->TrashBtn_Hand->ActiveSelf());
}

TEST_F(GameManagerToolsTest, ChoosingACleaningToolInTheTutorialTakesThePointersAway) {
  UIManager& ui = *parts.ui;
  ui.ToolsButton->SetParent(ui.blackBg.Get());  // lifted above the dark background
  for (auto* p : {&ui.HandsBtn_Hand, &ui.SpongeBtn_Hand, &ui.MopBtn_Hand, &ui.TrashBtn_Hand,
                  &ui.BucketBtn_Hand}) {
    (*p)->SetActive(true);
  }
  Unlock(Tools::Sponge);
  Gm().SelectTool(static_cast<int>(Tools::Sponge));
  EXPECT_EQ(ui.ToolsButton->Parent(), ui.ControlsPanel.Get());
  EXPECT_FALSE(ui.ToolsBtn_Hand->ActiveSelf());
  // Opening the panel with a hint leaves this pointer at alpha 0, so choosing a tool must end at
  // full alpha or the pointer would stay invisible when next activated.
  EXPECT_FLOAT_EQ(Alpha(ui.ToolsBtn_Hand), 1.0f);
  for (auto* p : {&ui.HandsBtn_Hand, &ui.SpongeBtn_Hand, &ui.MopBtn_Hand, &ui.TrashBtn_Hand,
                  &ui.BucketBtn_Hand}) {
    EXPECT_FALSE((*p)->ActiveSelf()) << (*p)->Name();
  }
}

TEST_F(GameManagerToolsTest, TheTrashBinAndTheWasherLeaveTheTutorialPointersAlone) {
  UIManager& ui = *parts.ui;
  for (Tools tool : {Tools::TrashBin, Tools::Washer}) {
    // Activated again on each pass so that one tool's result cannot hide the other's; the check
    // after the loop relies on it still being active.
    ui.TrashBtn_Hand->SetActive(true);
    Unlock(tool);
    Gm().SelectTool(static_cast<int>(tool));
    EXPECT_TRUE(ui.TrashBtn_Hand->ActiveSelf()) << EnumName(tool);
  }
  Record().UseToolTutorial = true;  // after the tutorial no tool touches them
  Unlock(Tools::Mop);
  Gm().SelectTool(static_cast<int>(Tools::Mop));
  EXPECT_TRUE(ui.TrashBtn_Hand->ActiveSelf());
}

// Both notice objects go up and come down together. The test checks only that choosing a tool
// clears them, not which tool ends up in hand.
TEST_F(GameManagerToolsTest, AFullToolShowsItsNoticeUntilAnotherToolIsChosen) {
  Gm().EnableToolDirty();
  EXPECT_TRUE(Gm().DirtyTxt->ActiveSelf());
  EXPECT_TRUE(Gm().cleanTxt->Object().ActiveSelf());
  Gm().SelectTool(static_cast<int>(Tools::Hand));
  EXPECT_FALSE(Gm().DirtyTxt->ActiveSelf());
  EXPECT_FALSE(Gm().cleanTxt->Object().ActiveSelf());
}

}  // namespace
