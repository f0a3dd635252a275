// The product cards of the store page: buying and selecting each kind with its power and look,
// the in-use mark, the refusals that charge nothing, one save per purchase, the reconciliation of
// the stored lists through the panels, the washer tool, and the truck's model and paint.
#include "game/store/buy_store_product.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/table_rows.h"
#include "game/store/store_world.h"

namespace {

using crewtest::KindRow;
using crewtest::PrintTo;

// Presses the store's product cards in the scene built by StoreWorld and compares three places
// afterwards: the saved record, the panel's catalogue and what the scene shows. A panel has to be
// laid out before a card is pressed, because that step fills or mends the record's list which the
// card then looks up by its index. Table-driven tests cover the product kinds, the refused presses
// and the stored list lengths, and single tests cover the washer tool and the trucks. Saves are
// counted as differences, so the saves made by laying out a panel do not disturb the figures.
class BuyStoreProductTest : public crewtest::StoreWorld {};

// One body serves the eight kinds because the row's function pointers reach the right catalogue,
// cards, list and power. Where a kind lacks something the pointer is null, and the matching check
// is skipped.
class EveryKindTest : public BuyStoreProductTest, public ::testing::WithParamInterface<KindRow> {};

TEST_P(EveryKindTest, BuyingChargesOnceAndSelectingEquipsWithPowerAndLook) {
  const KindRow& row = GetParam();
  OpenPanelOf(row);
  // A reference into the live record, so the later checks see what the presses change without
  // fetching the list again.
  SharedList<StoreProduct>& stored = row.stored(Record());
  ASSERT_EQ(stored.size(), CatalogueOf(row).size()) << "the first opening fills the saved list";
  // Trucks have six cards and the other kinds four, so only the first four marks are compared to
  // let one expected string fit them all.
  EXPECT_EQ(Marks(row).substr(0, 4), row.startsOwned ? "*LLL" : "LLLL");
  EXPECT_EQ(Card(row, 2).priceTxt->text, "$250");
  EXPECT_TRUE(Card(row, 2).BuyBtn->Object().ActiveSelf());

  Record().Money = 250;  // exactly the price
  // Taken after the panel was opened, because laying out a panel can save as well and would be
  // counted as part of the purchase.
  const std::size_t saves = Saves();
  Card(row, 2).BuyBtn->onClick.Emit();
  EXPECT_EQ(Record().Money, 0);
  EXPECT_EQ(Saves(), saves + 1) << "one purchase, one save";
  EXPECT_TRUE(stored[2].isUnlocked);
  // The catalogue holds its own copy of the entry. If only the stored list changed, the open panel
  // would still treat the product as locked.
  EXPECT_TRUE(CatalogueOf(row)[2].isUnlocked);
  EXPECT_FALSE(Card(row, 2).BuyBtn->Object().ActiveSelf()) << "an owned product is not offered";
  // Buying does not equip, unless nothing of the kind is in use yet (the washers).
  EXPECT_EQ(Marks(row).substr(0, 4), row.startsOwned ? "*LUL" : "LL*L");
  EXPECT_EQ(SavedJson()["Money"], 0) << "the money and the product are saved together";

  Card(row, 2).SelectBtn->onClick.Emit();
  // Where entry 0 was the starting product it drops from in use to owned, giving UL*L. The washers
  // own nothing but product 2, already in use since the purchase, so their marks stay LL*L.
  EXPECT_EQ(Marks(row).substr(0, 4), row.startsOwned ? "UL*L" : "LL*L");
  // Covers the whole list, so for trucks it also reaches entries 4 and 5, which the four-mark
  // comparison leaves out.
  for (std::size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i].inUse, i == 2) << i;
    EXPECT_EQ(CatalogueOf(row)[i].inUse, i == 2) << i;
  }
  if (row.power != nullptr) {
    EXPECT_EQ(*row.power(Record()), PowerOf(row.kind, 2));
  }
  if (row.textureIndex != nullptr) {
    EXPECT_EQ(*row.textureIndex(Record()), 2);
    // Compares texture addresses, so the model must show that very texture and not merely one with
    // the same name.
    EXPECT_EQ(TextureOf(ToolModel(row.kind)), Look(row.kind, 2));
  }
  // Walls and floors have no texture index in the table, so their look is checked on the safe
  // house's renderers alone.
  if (row.kind == StoreProducts::Wall) {
    EXPECT_EQ(TextureOf(*wall), Look(row.kind, 2));
  }
  if (row.kind == StoreProducts::Floor) {
    EXPECT_EQ(TextureOf(*floor), Look(row.kind, 2));
  }
  // Product 2 splits into model 2 % 2 = 0 and paint 2 / 2 = 1.
  if (row.kind == StoreProducts::Car) {
    EXPECT_EQ(Record().VehicleIndex, 0);
    EXPECT_EQ(Record().VehicleTexture, 1);
  }
  // What the player chose survives a restart.
  GameData reloaded;
  ReadJson(SavedJson(), reloaded);
  EXPECT_TRUE(row.stored(reloaded)[2].isUnlocked);
  EXPECT_TRUE(row.stored(reloaded)[2].inUse);
}

// The kind's name becomes the test's suffix, so names must be unique and made of characters
// GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindTest, ::testing::ValuesIn(crewtest::StoreWorld::Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- refusals ------------------------------------------------------------------------------------

struct RefusalRow {
  // Also read by the test body: the row named TooLittleMoney is the one expected to show the
  // notice, so renaming it changes that check.
  const char* name;
  StoreProducts kind;
  int card;
  bool select;                                     // press Select instead of Buy
  std::function<void(crewtest::StoreWorld&)> set;  // what makes the press bad
  const char* log;
};

class RefusalTest : public BuyStoreProductTest, public ::testing::WithParamInterface<RefusalRow> {
 public:
  // Test rows reach the fixture's members through these.
  static BuyStoreProduct& CardOf(crewtest::StoreWorld& w, StoreProducts kind, int i) {
    // The cast holds because the body of RefusalTest passes itself to the row's function. Going
    // through the derived type is what gives access to the protected members of StoreWorld.
    return static_cast<RefusalTest&>(w).Card(Row(kind), i);
  }
  static GameData& RecordOf(crewtest::StoreWorld& w) {
    return static_cast<RefusalTest&>(w).Record();
  }
};

// Each row spoils one condition. Card 3 costs 500, so 499 is one short; popping a list of four
// leaves three entries, so index 3 lies past its end; and a price of -50 would add money if it
// were simply subtracted. The two rows with an empty function need no setup, as sponge 0 starts
// owned and truck 5 starts locked.
const RefusalRow kRefusals[] = {
    {"TooLittleMoney", StoreProducts::Mop, 3, false,
     [](crewtest::StoreWorld& w) { RefusalTest::RecordOf(w).Money = 499; },
     "Cannot unlock this, show bank panel"},
    {"AlreadyOwned", StoreProducts::Sponge, 0, false, [](crewtest::StoreWorld&) {},
     "it is already owned"},
    {"BeyondTheSavedList", StoreProducts::Bucket, 3, false,
     [](crewtest::StoreWorld& w) { RefusalTest::RecordOf(w).Buckets.pop_back(); },
     "the saved list has no such product"},
    {"WrongKindForItsPanel", StoreProducts::Mop, 1, false,
     [](crewtest::StoreWorld& w) {
       // The card was built with its tools flag set, so a truck as its product contradicts the
       // panel it sits on.
       RefusalTest::CardOf(w, StoreProducts::Mop, 1).Product = StoreProducts::Car;
     },
     "does not belong to its panel"},
    {"NeverLaidOut", StoreProducts::Wall, 1, false,
     [](crewtest::StoreWorld& w) { RefusalTest::CardOf(w, StoreProducts::Wall, 1).index = -1; },
     "the saved list has no such product"},
    {"NegativePrice", StoreProducts::Floor, 1, false,
     [](crewtest::StoreWorld& w) { RefusalTest::CardOf(w, StoreProducts::Floor, 1).price = -50; },
     "negative price"},
    {"SelectingWhatIsNotOwned", StoreProducts::Car, 5, true, [](crewtest::StoreWorld&) {},
     "it is not owned"},
    {"SelectingBeyondTheSavedList", StoreProducts::TrashBin, 3, true,
     [](crewtest::StoreWorld& w) { RefusalTest::RecordOf(w).TrashBins.pop_back(); },
     "the saved list has no such product"},
};

TEST_P(RefusalTest, ABadPressIsRefusedWithItsNoticeAndNothingTaken) {
  const RefusalRow& r = GetParam();
  OpenPanelOf(Row(r.kind));
  // More than the dearest product at 1200, so a lack of money can explain a refusal only in the
  // row that lowers it again.
  Record().Money = 10000;
  r.set(*this);
  // The figures are taken after the row's function has run, since that function may itself change
  // the record. What is compared is the effect of the press alone.
  const int money = Record().Money;
  const platform::Json before = ToJson(Record());
  const std::size_t saves = Saves();
  BuyStoreProduct& card = Card(Row(r.kind), r.card);
  (r.select ? card.SelectBtn : card.BuyBtn)->onClick.Emit();
  EXPECT_EQ(Record().Money, money);
  EXPECT_EQ(ToJson(Record()), before) << "nothing in the record changed";
  EXPECT_EQ(Saves(), saves);
  EXPECT_TRUE(engine->GetLog().Contains(r.log));
  EXPECT_EQ(noCash->ActiveSelf(), std::string(r.name) == "TooLittleMoney");
  if (noCash->ActiveSelf()) {
    // Just over the one second the notice lasts, so the check does not fall on the very frame that
    // hides it.
    Seconds(1.1f);
    EXPECT_FALSE(noCash->ActiveSelf()) << "the notice shows for a second";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// --- reconciliation of the stored lists
// -----------------------------------------------------------

struct StoredRow {
  const char* name;
  int storedLength;  // 0: a new game
};

// The lengths lie at zero, below, at and above the catalogue's four mops, which makes the panel
// fill, extend, keep or preserve the stored list.
class ReconcileTest : public BuyStoreProductTest,
                      public ::testing::WithParamInterface<StoredRow> {};

// The player owns mop 1 (in use, with a stored power of its own) and, where the list reaches
// that far, mop 3 and a sixth mop the catalogue no longer has.
TEST_P(ReconcileTest, OpeningThePanelKeepsEverythingBoughtWhateverTheStoredLength) {
  const int n = GetParam().storedLength;
  for (int i = 0; i < n; ++i) {
    StoreProduct p;
    p.Power = PowerOf(StoreProducts::Mop, i);
    // PowerOf gives product 1 a number ending in 1, so 77 can only have come from the stored
    // entry.
    if (i == 1) p = {true, true, 0, 77};
    if (i == 3 || i == 5) p.isUnlocked = true;
    Record().Mops.push_back(p);
  }
  const std::size_t saves = Saves();
  tools->Init();
  EXPECT_GT(Saves(), saves);
  const SharedList<StoreProduct>& mops = Record().Mops;
  // The list is padded but never cut: 2 stored entries become 4, while 6 stay 6.
  ASSERT_EQ(mops.size(), std::max<std::size_t>(4, static_cast<std::size_t>(n)));
  EXPECT_EQ(SavedJson()["Mops"].size(), mops.size()) << "the mended list is saved";
  const auto& row = Row(StoreProducts::Mop);
  if (n == 0) {
    EXPECT_EQ(Marks(row), "*LLL") << "a new game starts from the catalogue";
    EXPECT_EQ(mops[0], (StoreProduct{true, true, 0, PowerOf(StoreProducts::Mop, 0)}));
    // A new game has no purchases to preserve, so the checks on mop 1 below do not apply.
    return;
  }
  EXPECT_TRUE(mops[1].isUnlocked && mops[1].inUse);
  EXPECT_EQ(mops[1].Power, 77) << "the stored power wins";
  EXPECT_EQ(tools->Mops_Data[1].Power, 77);
  // There are only four cards, so the sixth mop never appears here. With four or more entries mop
  // 3 was stored as owned and reads U; with two it was appended and reads L.
  EXPECT_EQ(Marks(row), n >= 4 ? "L*LU" : "L*LL") << "the cards show what the player owns";
  if (n > 4) {
    EXPECT_TRUE(mops[5].isUnlocked) << "a product the catalogue lost stays owned";
  }
  // The catalogue marks mop 0 as in use. Were that merged into the stored entry, two mops would be
  // in use at once.
  EXPECT_FALSE(mops[0].inUse) << "the starting mop does not come back into use";
  EXPECT_FALSE(mops[3].isUnlocked && n < 4) << "appended entries start as the catalogue says";
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReconcileTest,
                         ::testing::Values(StoredRow{"Empty", 0}, StoredRow{"Shorter", 2},
                                           StoredRow{"Equal", 4}, StoredRow{"Longer", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the washer tool
// -------------------------------------------------------------------------------

TEST_F(BuyStoreProductTest, TheFirstWasherUnlocksTheWasherToolAndTheStoreRepairsAMissedMark) {
  // The tool's unlock mark is a preference kept apart from the record, which is why the two can
  // disagree and need the repair tested below.
  const std::string key = ToolUnlockKey(static_cast<int>(Tools::Washer));
  tools->Init();
  EXPECT_EQ(PrefInt(*engine, key, 0), 0) << "the washers start unowned";
  Gm().CheckToolsStatus();
  platform::SceneObject* lock = parts.toolButtons[5]->Object().GetChild(0);
  EXPECT_TRUE(lock->ActiveSelf());
  Record().Money = 100;
  Card(Row(StoreProducts::Washer), 1).Buy();
  EXPECT_EQ(PrefInt(*engine, key, 0), 1);
  EXPECT_FALSE(lock->ActiveSelf()) << "the tool panel shows the washer unlocked at once";
  EXPECT_EQ(Record().WasherPower, PowerOf(StoreProducts::Washer, 1)) << "and in use";

  // The game stopped after the purchase was saved but before the tool was marked: the next
  // start of the scene marks it (the computer's first frame), and so does opening the store.
  DeletePref(*engine, key);
  // Makes the tool panel read the deleted mark, so the lock is visibly back before the repair is
  // tried.
  Gm().CheckToolsStatus();
  ASSERT_TRUE(lock->ActiveSelf());
  Gm()._Store->Start();
  EXPECT_EQ(PrefInt(*engine, key, 0), 1);
  EXPECT_FALSE(lock->ActiveSelf()) << "unlocked before the store is opened";
  DeletePref(*engine, key);
  // The second way to repair the mark, tried on its own after deleting it once more.
  tools->Init();
  EXPECT_EQ(PrefInt(*engine, key, 0), 1);
}

// --- trucks
// ------------------------------------------------------------------------------------------

TEST_F(BuyStoreProductTest, ATruckIsModelIndexModTwoInPaintIndexHalvedShownAtOnceOutsideAJob) {
  cars->Init();
  // Has to follow the layout, which is what fills the empty list. Owning all the trucks keeps
  // Select from refusing.
  for (auto& entry : Record().Cars) entry.isUnlocked = true;
  const int models[] = {0, 1, 0, 1, 0, 1};
  const int paints[] = {0, 0, 1, 1, 2, 2};
  for (int i = 0; i < 6; ++i) {
    Card(Row(StoreProducts::Car), i).Select();
    EXPECT_EQ(Record().VehicleIndex, models[i]) << i;
    EXPECT_EQ(Record().VehicleTexture, paints[i]) << i;
    EXPECT_EQ(Record().CarPower, PowerOf(StoreProducts::Car, i));
    // Outside a job the scene's current truck changes with the selection. Truck 5, for example, is
    // model 1 in paint 2.
    EXPECT_EQ(Gm().CurrentVehicle.Get(), parts.trucks[static_cast<std::size_t>(models[i])]);
    EXPECT_EQ(TextureOf(*parts.trucks[static_cast<std::size_t>(models[i])]),
              Gm().VehicleTextures[static_cast<std::size_t>(paints[i])]);
  }
}

TEST_F(BuyStoreProductTest, ATruckBoughtDuringAJobIsDeliveredToTheSafeHouse) {
  cars->Init();
  Record().InMission = true;
  // Set by hand so that the later check has a known truck to find unchanged.
  Gm().CurrentVehicle = parts.trucks[0];
  Record().Money = 500;
  Card(Row(StoreProducts::Car), 3).Buy();
  EXPECT_TRUE(Record().NewCarUnlocked);
  // The delivery list holds the product index 3, not the model index 1 that the record gets on
  // selection.
  EXPECT_EQ(Record().NewCarIndexes.Items(), std::vector<int>{3});
  Card(Row(StoreProducts::Car), 3).Select();
  // The record takes the new choice at once even during a job; only the truck standing in the
  // scene is left as it was.
  EXPECT_EQ(Record().VehicleIndex, 1);
  EXPECT_EQ(Record().VehicleTexture, 1);
  EXPECT_EQ(Gm().CurrentVehicle.Get(), parts.trucks[0]) << "the job's truck stays";
  EXPECT_TRUE(
      engine->GetLog().Contains("User has selected the same truck that they just unlocked."));

  // Without this the message from selecting truck 3 would still be in the log and fail the check
  // below.
  engine->GetLog().Clear();
  Card(Row(StoreProducts::Car), 0).Select();  // the starting truck was never bought
  EXPECT_FALSE(engine->GetLog().Contains("User has selected the same truck"));
}

}  // namespace
