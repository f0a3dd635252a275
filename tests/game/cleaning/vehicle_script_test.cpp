// The truck: body and bag slots that survive restarts, a full truck, emptying it, and its
// job-board button.
#include "game/cleaning/vehicle_script.h"

#include <gtest/gtest.h>

#include <string>

#include "common/carry_world.h"
#include "common/table_rows.h"
#include "game/core/game_data.h"
#include "platform/log.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;
using platform::Vector3;

class VehicleScriptTest : public crewtest::CarryWorld {
 protected:
  // A truck with the given body and bag slots, each a hidden object in a row.
  VehicleScript& Truck(int bodySlots, int bagSlots = 0) {
    SceneObject& truck = Make("Truck");
    // The truck stays off while its slots are added, so the script comes alive with both lists
    // already filled. Switching it on first would let it apply the stored counts to empty lists.
    truck.SetActive(false);
    auto& script = truck.AddComponent<VehicleScript>();
    for (int i = 0; i < bodySlots; ++i) {
      SceneObject& slot = Marker("Body" + std::to_string(i), &truck, Vector3(float(i), 1, 0));
      // Slots start hidden, so a slot seen active later was switched on by the script.
      slot.SetActive(false);
      script.Bodies.emplace_back(&slot);
    }
    for (int i = 0; i < bagSlots; ++i) {
      SceneObject& slot = Marker("Bag" + std::to_string(i), &truck, Vector3(float(i), 2, 0));
      slot.SetActive(false);
      script.Bags.emplace_back(&slot);
    }
    truck.SetActive(true);
    Frames(1);  // the truck's first frame
    return script;
  }
  // Counts the slots by their own active flag, which is what the script switches, and not by
  // BodyIndex, so a test can compare the two.
  int ShownBodies(const VehicleScript& truck) const {
    int n = 0;
    for (const auto& slot : truck.Bodies) n += slot->ActiveSelf() ? 1 : 0;
    return n;
  }
  SceneObject& Thrown(const std::string& name) { return Make(name); }
};

TEST_F(VehicleScriptTest, TheThirdBodyFillsTheThirdSlotAndIsThereAfterARestart) {
  // The count goes into the record before Truck() runs, because the truck reads it while starting.
  // With 2 stored, slots 0 and 1 show and BodyIndex points at slot 2, the next free one.
  Record().DeadBodiesInVehicle = 2;
  VehicleScript& truck = Truck(5);
  EXPECT_EQ(truck.BodyIndex, 2);
  EXPECT_EQ(ShownBodies(truck), 2);

  SceneObject& body = Thrown("PackedBody");
  truck.MoveBody(body);
  EXPECT_EQ(Record().DeadBodiesInVehicle, 3);  // stored at once, before the body arrives
  EXPECT_FALSE(truck.Bodies[2]->ActiveSelf());
  // Only when the move ends is the slot shown and the thrown object destroyed. Before that the
  // stored count is already one ahead of the visible slots.
  OneMove();
  EXPECT_TRUE(truck.Bodies[2]->ActiveSelf());
  EXPECT_EQ(engine->FindByPath("PackedBody"), nullptr);

  Restart();
  EXPECT_EQ(Record().DeadBodiesInVehicle, 3);
  // A new truck is built from the stored count alone: 3 gives slots 0 to 2 shown and slot 3
  // hidden.
  VehicleScript& again = Truck(5);
  EXPECT_EQ(again.BodyIndex, 3);
  EXPECT_TRUE(again.Bodies[0]->ActiveSelf());
  EXPECT_TRUE(again.Bodies[2]->ActiveSelf());
  EXPECT_FALSE(again.Bodies[3]->ActiveSelf());
}

TEST_F(VehicleScriptTest, AFullTruckStillTakesBodiesButCountsNoMoreThanItsSlots) {
  // With 4 stored and 2 slots, the index stops at 2 instead of running past the list. After one
  // more body the record holds 2 as well, so the surplus is not carried on.
  Record().DeadBodiesInVehicle = 4;  // more than this truck shows
  VehicleScript& truck = Truck(2);
  EXPECT_EQ(truck.BodyIndex, 2);
  EXPECT_EQ(ShownBodies(truck), 2);
  EXPECT_TRUE(Log().Contains("holds 4 bodies but has 2 slots", platform::LogLevel::Warning));

  SceneObject& body = Thrown("PackedBody");
  truck.MoveBody(body);
  OneMove();
  EXPECT_EQ(engine->FindByPath("PackedBody"), nullptr);
  EXPECT_EQ(truck.BodyIndex, 2);
  EXPECT_EQ(Record().DeadBodiesInVehicle, 2);
  EXPECT_TRUE(Log().Contains("The truck is full", platform::LogLevel::Warning));

  // A truck with no slots at all.
  VehicleScript& none = Truck(0);
  // With no slots the index must stay at 0 and no slot may be touched, yet the thrown object still
  // has to disappear.
  SceneObject& other = Thrown("Other");
  none.MoveBody(other);
  OneMove();
  EXPECT_EQ(engine->FindByPath("Other"), nullptr);
  EXPECT_EQ(none.BodyIndex, 0);
}

TEST_F(VehicleScriptTest, BagsFillTheirOwnSlots) {
  Record().TrashBagsInVehicle = 1;
  // Bags have an index and a stored count of their own. One stored bag makes slot 1 the next to
  // fill, and the body count and body slots stay at 0 throughout.
  VehicleScript& truck = Truck(3, 3);
  EXPECT_EQ(truck.BagIndex, 1);
  SceneObject& bag = Thrown("TrashBag");
  truck.MoveBag(bag);
  EXPECT_EQ(Record().TrashBagsInVehicle, 2);
  OneMove();
  EXPECT_TRUE(truck.Bags[1]->ActiveSelf());
  EXPECT_FALSE(truck.Bags[2]->ActiveSelf());
  EXPECT_EQ(engine->FindByPath("TrashBag"), nullptr);
  EXPECT_EQ(Record().DeadBodiesInVehicle, 0);
  EXPECT_EQ(ShownBodies(truck), 0);
}

TEST_F(VehicleScriptTest, EmptyingClearsTheStoredCountsAndTheNextLoadShowsNothing) {
  Record().DeadBodiesInVehicle = 2;
  Record().TrashBagsInVehicle = 1;
  VehicleScript& truck = Truck(3, 3);
  // Emptying resets the indexes and the record but leaves the slot objects as they are, so the 2
  // bodies remain visible. A truck started afterwards reads 0 and shows none.
  truck.EmptyVehicle();
  EXPECT_EQ(truck.BodyIndex, 0);
  EXPECT_EQ(truck.BagIndex, 0);
  EXPECT_TRUE(Log().Contains("dead bodies in vehicle count is 0", platform::LogLevel::Info));
  EXPECT_EQ(ShownBodies(truck), 2);  // until the truck starts again

  Restart();
  EXPECT_EQ(Record().DeadBodiesInVehicle, 0);
  EXPECT_EQ(Record().TrashBagsInVehicle, 0);
  EXPECT_EQ(ShownBodies(Truck(3, 3)), 0);
}

// The job-board button by the first-job flag.
struct StartCase {
  const char* name;
  bool firstMission;
  bool handShown;
};

class TruckStartButton : public VehicleScriptTest,
                         public ::testing::WithParamInterface<StartCase> {};

TEST_P(TruckStartButton, ComesWithItsHandUntilTheFirstJob) {
  Record().FirstMission = GetParam().firstMission;
  VehicleScript& truck = Truck(1);
  truck.startMission_Btn = &ButtonNamed("StartMission");
  truck.HandImg = &Make("Hand");
  // The hand is hidden first, so it can only be showing later because EnableStartMission switched
  // it on. The button appears in both cases; FirstMission decides on the hand alone.
  truck.HandImg->SetActive(false);
  truck.EnableStartMission();
  EXPECT_TRUE(truck.startMission_Btn->Object().ActiveSelf());
  EXPECT_EQ(truck.HandImg->ActiveSelf(), GetParam().handShown);
  truck.DisableStartMission();
  EXPECT_FALSE(truck.startMission_Btn->Object().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, TruckStartButton,
                         ::testing::Values(StartCase{"FirstJobNotYetTaken", false, true},
                                           StartCase{"AfterTheFirstJob", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleScriptTest, TheStartButtonOpensTheJobBoard) {
  SceneObject& truckObject = Make("Truck");
  // Built by hand instead of through Truck(), which starts the truck before returning. The button
  // has to be assigned before the start for its click to be heard.
  truckObject.SetActive(false);
  auto& truck = truckObject.AddComponent<VehicleScript>();
  truck.startMission_Btn = &ButtonNamed("StartMission");
  truckObject.SetActive(true);
  Frames(1);
  truck.startMission_Btn->onClick.Emit();
  // This scene has no job board: the click is heard and says so.
  EXPECT_TRUE(Log().Contains("The truck has no job board to open", platform::LogLevel::Warning));
}

}  // namespace
