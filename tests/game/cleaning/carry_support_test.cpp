// The carrying steps shared by bodies and the bucket: moves that end at a place beside a player
// who walks on, held physics, and layers by name.
#include "game/cleaning/carry_support.h"

#include <gtest/gtest.h>

#include "common/carry_world.h"
#include "game/cleaning/dead_body_picker.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/object_mover.h"
#include "game/cleaning/water_bucket_script.h"
#include "platform/log.h"

namespace {

using crewtest::AllOnLayer;
using crewtest::IsHeldPhysics;
using crewtest::IsLyingPhysics;
using crewtest::Near;
using platform::SceneObject;
using platform::Vector3;

class CarrySupportTest : public crewtest::CarryWorld {};

TEST_F(CarrySupportTest, AMoveInTheParentEndsBesideAParentThatWalkedAndTurned) {
  player->SetLocalScale(Vector3(2.0f));
  SceneObject& carryPos = Marker("CarryPos", player, Vector3(0, 1, 1), Vector3(0, 45, 0));
  SceneObject& body = Prop("Body", Vector3(5, 0, 5));
  body.SetParent(hands);
  carry::MoveInParent(body, carryPos.Position());
  carry::TurnInParent(body, carryPos.Rotation());
  Frames(10);
  player->SetPosition(Vector3(-4, 0, 2));  // the player walks and turns meanwhile
  player->SetEulerAngles(Vector3(0, 90, 0));
  OneMove();
  EXPECT_TRUE(Near(body.Position(), carryPos.Position()));
  EXPECT_TRUE(Near(body.Rotation(), carryPos.Rotation()));

  // Without a parent the place is the world's.
  SceneObject& free = Prop("Free", Vector3(0, 0, 0));
  carry::MoveInParent(free, Vector3(1, 2, 3));
  OneMove();
  EXPECT_TRUE(Near(free.Position(), Vector3(1, 2, 3)));
}

TEST_F(CarrySupportTest, HeldObjectsNeitherCollideNorFallAndAreSetDownAtRest) {
  SceneObject& body = Prop("Body", Vector3(0, 0, 0));
  carry::SetHeld(body, true);
  EXPECT_TRUE(IsHeldPhysics(body));
  carry::SetHeld(body, false);
  EXPECT_TRUE(IsLyingPhysics(body));
  EXPECT_TRUE(Near(body.GetComponent<platform::Rigidbody>()->Velocity(), Vector3(0.0f)));
  SceneObject& bare = Make("Bare");
  carry::SetHeld(bare, true);  // nothing to switch
}

TEST_F(CarrySupportTest, LayersAreSetByNameAndAnUnknownNameChangesNothing) {
  SceneObject& body = Make("Body");
  Make("Bag", &body);
  carry::SetLayerByName(&body, "Cleanable");
  EXPECT_TRUE(AllOnLayer(body, Layer("Cleanable")));
  carry::SetLayerByName(&body, "NoSuchLayer");
  EXPECT_TRUE(AllOnLayer(body, Layer("Cleanable")));
  EXPECT_TRUE(Log().Contains("No layer named NoSuchLayer", platform::LogLevel::Warning));
  carry::SetLayerByName(nullptr, "Cleanable");
}

TEST_F(CarrySupportTest, OneTimedJobAtATimeInThePlayersHands) {
  UIManager& ui = QuietUi();
  auto& picker = player->AddComponent<DeadBodyPicker>();
  auto& mover = player->AddComponent<ObjectMover>();
  SceneObject& body = Prop("Body", Vector3(2, 0, 2), "DeadBody");
  body.AddComponent<DeadBodyScript>();
  SceneObject& bucket = Prop("Bucket", Vector3(-2, 0, 2), "WaterBucket");
  bucket.AddComponent<WaterBucketScript>();
  game->_deadBody = &body;
  mover.ObjectToPick = &bucket;
  Frames(1);

  // The sink's job (or any other) runs in the panel.
  ui.IsWorkingOnTask = true;
  EXPECT_TRUE(carry::BusyWithTimedJob(*engine, *player));
  picker.CollectDead();
  mover.ChangeWater();
  EXPECT_FALSE(picker.IsPacking());
  EXPECT_FALSE(mover.IsChangingWater());
  ui.IsWorkingOnTask = false;

  // A body on its way to be packed keeps the water as it is, and the other way round.
  picker.CollectDead();
  mover.ChangeWater();
  EXPECT_TRUE(picker.IsPacking());
  EXPECT_FALSE(mover.IsChangingWater());
  EXPECT_EQ(bucket.Parent(), nullptr);
  OneMove();
  picker.SpawnPackedDead();
  EXPECT_FALSE(carry::BusyWithTimedJob(*engine, *player));

  mover.ChangeWater();
  SceneObject& second = Prop("Second", Vector3(3, 0, 3), "DeadBody");
  second.AddComponent<DeadBodyScript>();
  game->_deadBody = &second;
  picker.CollectDead();
  EXPECT_TRUE(mover.IsChangingWater());
  EXPECT_FALSE(picker.IsPacking());
  EXPECT_EQ(second.Parent(), nullptr);
}

}  // namespace
