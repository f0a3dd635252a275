// The trash bin: its bag count with the bar and the percentage, collecting the item in view half
// a second after the click, and the collect offer.
#include "game/cleaning/trash_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cleaning_world.h"
#include "game/cleaning/trash_object_script.h"
#include "platform/ui/text.h"

namespace {

// Exercises a TrashController whose capacity comes from the record and whose count is kept in the
// preferences. A click fixes the item in view, and half a second of frames later that item is
// switched off, the count goes up by one and is stored, and the text and bar are redrawn. The
// manager supplies both the item in view and the selected tool, and the latter decides whether the
// bin may touch the shared bar.
class TrashControllerTest : public crewtest::CleaningWorld {
 protected:
  TrashControllerTest() {
    bin = &Make("TrashBin").AddComponent<TrashController>();
    // Also the first part of the key the count is stored under, TrashBin_Dirtiness, so it must be
    // set before the first frame loads it.
    bin->toolID = "TrashBin";
    bin->percentageText = &Make("Percentage").AddComponent<platform::Text>();
    bin->CollectBtn = &Make("CollectBtn").AddComponent<platform::Button>();
    bin->CollectBtn->Object().SetActive(false);
    bin->CollectBtn_Arrow = &Make("CollectArrow");
    bin->CollectBtn_Arrow->SetActive(false);
    manager->selectedTool = Tools::TrashBin;
  }

  TrashObjectScript& MakeItem(const std::string& name, int amount = 1) {
    platform::SceneObject& o = Make(name);
    o.SetTag("Trash");
    auto& item = o.AddComponent<TrashObjectScript>();
    item.amount = amount;
    return item;
  }
  // Stands in for the player's view. The manager keeps the item until another is set, even after
  // it has been collected.
  void LookAt(TrashObjectScript& item) { manager->_trashObj = &item.Object(); }
  void Click() { bin->CollectBtn->onClick.Emit(); }
  // Clicks collect on item and lets the half second pass.
  void CollectNow(TrashObjectScript& item) {
    LookAt(item);
    Click();
    // 12 * 0.05 = 0.6 s, just past the half-second delay.
    Frames(12, 0.05f);
  }
  const std::string& Shown() const { return bin->percentageText->text; }
  // The default of -1 tells a count that was never written from a stored 0.
  int StoredCount() { return Prefs().GetInt("TrashBin_Dirtiness", -1); }

  TrashController* bin = nullptr;
};

// The share shown is stored / (capacity + extra), as in 24 / (20 + 5) = 96%. The text may pass
// 100% while the bar stops at 1: 30 / 25 gives 120.00% and a full bar. With no capacity at all, an
// empty bag reads 0% and any content reads 100%.
struct DisplayCase {
  const char* name;
  int capacity;
  int extra;
  int stored;
  const char* text;
  float bar;
};

class TrashBagDisplayTest : public TrashControllerTest,
                            public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TrashBagDisplayTest, TheBagShowsItsStoredCountAgainstTheBinInUse) {
  const DisplayCase& c = GetParam();
  Record().TrashCapacity = c.capacity;
  Record().ExtraTrashCapacity = c.extra;
  bin->maxDirtiness = 1;  // the scene's value gives way to the bin in use
  // Written before the first frame, which is when the bin loads its count.
  Prefs().SetInt("TrashBin_Dirtiness", c.stored);
  Frames(1);

  EXPECT_EQ(bin->maxDirtiness, c.capacity + c.extra);
  EXPECT_EQ(bin->currentDirtiness, c.stored);
  EXPECT_EQ(Shown(), c.text);
  EXPECT_FLOAT_EQ(bar->FillAmount(), c.bar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrashBagDisplayTest,
    ::testing::Values(DisplayCase{"Empty", 25, 0, 0, "Collection: 0.00%", 0.0f},
                      DisplayCase{"TenOfTwentyFive", 25, 0, 10, "Collection: 40.00%", 0.4f},
                      DisplayCase{"WithAHeroBonus", 20, 5, 24, "Collection: 96.00%", 0.96f},
                      DisplayCase{"AThird", 3, 0, 1, "Collection: 33.33%", 1.0f / 3.0f},
                      DisplayCase{"OverFull", 25, 0, 30, "Collection: 120.00%", 1.0f},
                      // Capacity 0 in the record: no division by zero.
                      DisplayCase{"NoCapacityEmpty", 0, 0, 0, "Collection: 0.00%", 0.0f},
                      DisplayCase{"NoCapacityWithItems", 0, 0, 2, "Collection: 100.00%", 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrashControllerTest, AFullBagStillTakesItemsAndSaysSo) {
  // One short of the starting capacity of 25. The next two items make it 25 / 25 = 100% and 26 /
  // 25 = 104%; being full is logged each time but refuses nothing, and the surplus is stored too.
  Prefs().SetInt("TrashBin_Dirtiness", 24);
  TrashObjectScript& last = MakeItem("Last");
  TrashObjectScript& extra = MakeItem("Extra");
  Frames(1);
  EXPECT_EQ(Logged("Trash Bin dirtPercentage 0.96"), 1);

  CollectNow(last);
  EXPECT_EQ(Shown(), "Collection: 100.00%");
  EXPECT_EQ(bar->FillAmount(), 1.0f);
  EXPECT_EQ(Logged("trash bag is full"), 1);

  CollectNow(extra);
  EXPECT_EQ(Shown(), "Collection: 104.00%");
  EXPECT_EQ(bar->FillAmount(), 1.0f);
  EXPECT_EQ(Logged("trash bag is full"), 2);
  EXPECT_EQ(StoredCount(), 26);
}

TEST_F(TrashControllerTest, TheItemGoesIntoTheBinHalfASecondAfterTheClick) {
  TrashObjectScript& bottle = MakeItem("Bottle", 3);
  Frames(1);
  LookAt(bottle);
  Click();
  // This wait and the next one bracket the delay: still there at 0.4 s, gone by 0.6 s.
  Frames(8, 0.05f);  // 0.4 s
  EXPECT_TRUE(bottle.Object().ActiveSelf());
  EXPECT_EQ(bin->currentDirtiness, 0);

  Frames(4, 0.05f);  // 0.6 s
  EXPECT_FALSE(bottle.Object().ActiveSelf());
  EXPECT_EQ(bin->currentDirtiness, 1);  // one item, whatever it counts for the mission
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(Prefs().GetInt(bottle.objectID + "_Trash"), 1);
  EXPECT_EQ(Shown(), "Collection: 4.00%");
}

TEST_F(TrashControllerTest, AnItemIsCollectedOnceHoweverOftenItIsClicked) {
  TrashObjectScript& can = MakeItem("Can");
  Frames(1);
  LookAt(can);
  Click();
  Frames(2, 0.05f);
  // Two different guards are met here. This click comes 0.1 s into the delay, while the item is
  // still active; the later one finds it switched off. Each logs its own message, and neither adds
  // to the count.
  Click();  // again while it is on its way
  Frames(12, 0.05f);
  EXPECT_EQ(bin->currentDirtiness, 1);
  EXPECT_EQ(Logged("This trash item is already being collected"), 1);

  Click();  // the probe never forgets the last item: a click after it has gone
  Frames(12, 0.05f);
  EXPECT_EQ(bin->currentDirtiness, 1);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(Logged("The trash item is gone or already collected"), 1);
}

TEST_F(TrashControllerTest, TheItemInViewAtTheClickIsTheOneCollected) {
  TrashObjectScript& can = MakeItem("Can");
  TrashObjectScript& box = MakeItem("Box");
  Frames(1);
  LookAt(can);
  Click();
  Frames(2, 0.05f);
  // Looking the item up again when the delay ends would take the box and leave the can behind.
  LookAt(box);  // the player turns to the next item
  Frames(12, 0.05f);
  EXPECT_FALSE(can.Object().ActiveSelf());
  EXPECT_TRUE(box.Object().ActiveSelf());

  Click();
  Frames(12, 0.05f);
  EXPECT_FALSE(box.Object().ActiveSelf());
  EXPECT_EQ(bin->currentDirtiness, 2);
}

TEST_F(TrashControllerTest, WithNothingInViewTheClickDoesNothing) {
  Frames(1);
  Click();
  // Tried directly as well as through the button; the two calls together leave just one message in
  // the log.
  bin->Collect();
  Frames(12, 0.05f);
  EXPECT_EQ(bin->currentDirtiness, 0);
  EXPECT_EQ(Logged("No trash item in view to collect"), 1);
}

TEST_F(TrashControllerTest, ABiggerBinShowsAtOnceAndTheSinkEmptiesTheBag) {
  Prefs().SetInt("TrashBin_Dirtiness", 10);
  Frames(1);
  ASSERT_EQ(Shown(), "Collection: 40.00%");

  // The capacity becomes 25 + 15 = 40, so the ten items drop from 40% to 25% of the bag.
  Record().ExtraTrashCapacity = 15;  // a hero skill bought with the mop in hand
  manager->selectedTool = Tools::Mop;
  // An arbitrary fill for the mop. The bar is shared between tools, so SetPower may refresh the
  // bin's own text at any time but the bar only while the bin is selected.
  bar->SetFillAmount(0.7f);
  bin->SetPower();
  EXPECT_EQ(Shown(), "Collection: 25.00%");
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.7f);  // the mop's bar stays

  manager->selectedTool = Tools::TrashBin;  // selecting the bin shows its own fill
  bin->SetPower();
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);

  bin->ResetToolDirtiness();
  EXPECT_EQ(bin->currentDirtiness, 0);
  EXPECT_EQ(bar->FillAmount(), 0.0f);
  EXPECT_EQ(Shown(), "Collection: 0.00%");
  // The emptied bag is stored at once; otherwise the old count would return at the next load.
  EXPECT_EQ(StoredCount(), 0);
}

TEST_F(TrashControllerTest, TheCollectOfferAndItsTutorialArrow) {
  Frames(1);
  bin->EnableTrashBin();
  EXPECT_TRUE(bin->CollectBtn->Object().ActiveSelf());
  EXPECT_TRUE(bin->CollectBtn_Arrow->ActiveSelf());

  // Set up before the offer is withdrawn, since DisableTrashBin must then leave toolsButton under
  // controlsPanel as well as hiding the button and its arrow.
  InToolTutorial();
  bin->DisableTrashBin();
  EXPECT_FALSE(bin->CollectBtn->Object().ActiveSelf());
  EXPECT_FALSE(bin->CollectBtn_Arrow->ActiveSelf());
  EXPECT_EQ(toolsButton->Parent(), controlsPanel);

  Record().UseToolTutorial = true;  // after the tutorial: the button only
  bin->EnableTrashBin();
  EXPECT_TRUE(bin->CollectBtn->Object().ActiveSelf());
  EXPECT_FALSE(bin->CollectBtn_Arrow->ActiveSelf());
}

}  // namespace
