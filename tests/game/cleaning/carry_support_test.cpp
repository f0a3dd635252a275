// The carrying steps shared by bodies and the bucket: moves that end at a place beside a player
// who walks on, held physics, and layers by name.
#include "game/cleaning/carry_support.h"

#include <gtest/gtest.h>

#include "common/carry_world.h"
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

}  // namespace
