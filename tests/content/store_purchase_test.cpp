// A played purchase with the shipped content (store_purchase.json): from a saved game after the
// early game with money to spend, the player walks to the computer, opens the store, buys and
// selects the Flat mop and then the white van, leaves the computer, drives the van to the next
// house job and mops a pool of blood there. The record pays for both once, the mop's power is the
// record's, the van is the truck at the job, and the mop in hand works there.
#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"
#include "content/crash_support.h"
#include "content/purchase_support.h"

namespace {

using namespace crashtest;
using namespace purchasetest;

constexpr const char* kClose = "Canvas/Panels/Computer/ComputerPanel/Screen/Header/CloseButton";

class StorePurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeSavedGameWithMoney(data_, tmp_.Path());
    if (HasFatalFailure()) return;
    const Outcome ran =
        RunGame(data_,
                WriteScript(tmp_ / "purchase.json",
                            LoadScript(kScripts + "/store_purchase.json", tmp_.Path())),
                tmp_ / "purchase.txt");
    ASSERT_TRUE(ran.Ok()) << ran.Text() << "\n" << Tail(tmp_ / "purchase.txt");
  }
  Json Record(const std::string& dump) { return Load(tmp_ / dump)["gameRecord"]; }

  crewtest::TempFolder tmp_;
  const std::string data_ = tmp_ / "data";
  const Prices prices_ = ShippedPrices();
};

TEST_F(StorePurchase, TheBoughtMopAndVanArePaidForOnceAndUsedAtTheNextJob) {
  ASSERT_GT(prices_.mop, 0);
  ASSERT_GT(prices_.truck, 0);
  const Json open = Record("01_store_open.json");
  const int money = open.value("Money", -1);
  ASSERT_GE(money, kGift);
  EXPECT_FALSE(HeldIn(open, "Mops", kMop).owned);
  EXPECT_LT(open.value("MopPower", 0), prices_.mopPower);

  // The mop: paid, owned, in use, its power the record's.
  const Json mop = Record("02_mop_bought.json");
  EXPECT_EQ(mop.value("Money", -1), money - prices_.mop);
  const Held mopHeld = HeldIn(mop, "Mops", kMop);
  EXPECT_TRUE(mopHeld.owned && mopHeld.inUse);
  EXPECT_FALSE(HeldIn(mop, "Mops", 0).inUse) << "one mop in use";
  EXPECT_EQ(mop.value("MopPower", 0), prices_.mopPower);
  EXPECT_EQ(mop.value("MopTextureIndex", -1), kMop);

  // The van: paid, owned, in use as truck model 1 in paint 0; the mop stays as it was.
  const Json truck = Record("03_truck_bought.json");
  EXPECT_EQ(truck.value("Money", -1), money - prices_.mop - prices_.truck);
  const Held truckHeld = HeldIn(truck, "Cars", kTruck);
  EXPECT_TRUE(truckHeld.owned && truckHeld.inUse);
  EXPECT_FALSE(HeldIn(truck, "Cars", 0).inUse) << "one truck in use";
  EXPECT_EQ(truck.value("VehicleIndex", -1), 1);
  EXPECT_EQ(truck.value("VehicleTexture", -1), 0);
  EXPECT_EQ(truck.value("MopPower", 0), prices_.mopPower);

  // At the job (the script drove there from the van): still both, nothing charged again.
  const Json job = Record("04_job_started.json");
  EXPECT_TRUE(job.value("InMission", false));
  EXPECT_EQ(job.value("Money", -1), money - prices_.mop - prices_.truck);
  EXPECT_EQ(job.value("VehicleIndex", -1), 1);
  EXPECT_EQ(job.value("MopPower", 0), prices_.mopPower);

  // The mop in hand works at the job: a pool mopped there is taken up and saved, against the
  // capacity the record gives the mop (its power and the hero's extra), the new mop's.
  const Json mopped = Load(tmp_ / "05_mopped.json");
  const Json dirt = Pref(mopped, kMopDirtKey);
  ASSERT_TRUE(dirt.is_number()) << kMopDirtKey << " is not saved";
  EXPECT_GT(dirt.get<float>(), 0.0f);
  const Json& r = mopped["gameRecord"];
  EXPECT_EQ(r.value("MopPower", 0) + r.value("ExtraMopPower", 0), prices_.mopPower);
}

// On the same data folder again, once the computer shown at the start is closed and the job set
// up again, the van is the truck at the job and the box truck is put away.
TEST_F(StorePurchase, TheVanIsTheTruckAfterARestart) {
  struct Case {
    const char* object;
    bool active;
  };
  for (const Case& c : {Case{"Vehicles/Van/Body", true}, Case{"Vehicles/Truck/Body", false}}) {
    const std::string run = tmp_ / (std::string("look") + (c.active ? "_van" : "_truck"));
    const Json steps = Json::array({Json{{"frames", 2}}, Json{{"wait", 3.0}}, Json{{"tap", kClose}},
                                    Json{{"wait", 6.0}}, Json{{"look_at", c.object}}});
    const Outcome looked = RunGame(data_, WriteScript(run + ".json", steps), run + ".txt");
    if (c.active) {
      EXPECT_TRUE(looked.Ok()) << c.object << ": " << looked.Text() << "\n" << Tail(run + ".txt");
    } else {
      EXPECT_TRUE(looked.exited && looked.code == 1) << c.object << ": " << looked.Text();
      EXPECT_NE(ReadText(run + ".txt").find(std::string(c.object) + "' is inactive"),
                std::string::npos)
          << Tail(run + ".txt");
    }
  }
}

}  // namespace
