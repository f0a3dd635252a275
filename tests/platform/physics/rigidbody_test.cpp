// Rigid bodies: falling, resting, stacking, run-time changes and what the simulation holds.
#include <gtest/gtest.h>

#include "common/physics_fixture.h"
#include "platform/engine.h"

namespace {

using platform::BoxCollider;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

// Lets the simulation run for set times and checks where bodies end up, with the floor from the
// constructor under every test. Crate makes a unit box with a dynamic body, whose center rests at
// 0.5 + 0.5 = 1. Tests change bodies, colliders or transforms between runs and read the result
// from the object's transform, from ray casts or from the world's counts.
class RigidbodyTest : public crewtest::PhysicsFixture {
 protected:
  RigidbodyTest() { Box("Floor", {0, 0, 0}, {20, 1, 20}); }  // top at y = 0.5

  SceneObject& Crate(const std::string& name, const Vector3& at) {
    SceneObject& o = Box(name, at);
    o.AddComponent<Rigidbody>();
    return o;
  }
};

TEST_F(RigidbodyTest, DynamicBodyFallsOntoTheFloorAndRestsOnIt) {
  SceneObject& crate = Crate("Crate", {0, 5, 0});
  // Under normal Earth gravity half a second gives a fall of about 1.2 m, to around 3.8, well
  // inside the two limits.
  Seconds(0.5f);
  EXPECT_LT(crate.Position().y, 4.0f) << "it falls under gravity";
  EXPECT_GT(crate.Position().y, 2.0f);
  Seconds(3.0f);
  EXPECT_NEAR(crate.Position().y, 1.0f, 0.03f);
  EXPECT_LT(glm::length(crate.GetComponent<Rigidbody>()->Velocity()), 0.05f);
  // A quaternion and its negative are the same rotation, so the absolute value of w is compared
  // with 1.
  EXPECT_NEAR(std::abs(crate.Rotation().w), 1.0f, 1e-3f) << "lands flat and stays upright";
  // The ray finds it where the simulation left it.
  const auto hit = Physics().Raycast(platform::Ray{{0, 10, 0}, {0, -1, 0}}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &crate);
  EXPECT_NEAR(hit->point.y, 1.5f, 0.04f);
}

TEST_F(RigidbodyTest, BodiesStackOnEachOther) {
  SceneObject& lower = Crate("Lower", {0, 3, 0});
  // Slightly off center, yet well supported, so it should settle at one box height above the lower
  // one, not topple.
  SceneObject& upper = Crate("Upper", {0.1f, 5, 0});
  Seconds(4.0f);
  EXPECT_NEAR(lower.Position().y, 1.0f, 0.04f);
  EXPECT_NEAR(upper.Position().y, 2.0f, 0.06f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyAroundTheirCentreOfMass) {
  SceneObject& body = Make("Body");
  body.SetPosition({0, 5, 0});
  SceneObject& part = Make("Part", &body);
  part.SetLocalPosition({2, 0, 0});
  part.AddComponent<BoxCollider>();
  // Added after the child collider exists. The only shape sits 2 m from the body's origin; were
  // the mass placed at that origin, landing on the part would tip the body over.
  body.AddComponent<Rigidbody>();
  Seconds(3.0f);
  EXPECT_NEAR(part.Position().y, 1.0f, 0.04f);
  EXPECT_NEAR(part.Position().x, 2.0f, 0.05f) << "falls straight: the mass sits in the part";
  EXPECT_NEAR(std::abs(body.Rotation().w), 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BodyAddedAndRemovedAtRunTime) {
  SceneObject& crate = Box("Crate", {0, 5, 0});
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(crate.Position().y, 5.0f) << "a collider alone is static";
  auto& rb = crate.AddComponent<Rigidbody>();
  Seconds(0.5f);
  EXPECT_LT(crate.Position().y, 4.0f);
  // Destroy is deferred, so the body still takes part in the coming frame. The height to compare
  // with is therefore read after that frame.
  engine.Destroy(&rb);
  Frames(1);  // the body goes at the end of the frame
  const float y = crate.Position().y;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(crate.Position().y, y) << "without its body it stops where it was";
  EXPECT_EQ(Physics().BodyCount(), 0u);
  const auto hit = Physics().Raycast(platform::Ray{{0, 10, 0}, {0, -1, 0}}, 20.0f);
  ASSERT_TRUE(hit);
  // The collider outlives the body and is still hit where the body left it.
  EXPECT_EQ(hit->object, &crate);
}

TEST_F(RigidbodyTest, KinematicAndGravitySwitches) {
  SceneObject& held = Crate("Held", {0, 5, 0});
  auto& rb = *held.GetComponent<Rigidbody>();
  rb.SetKinematic(true);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(held.Position().y, 5.0f) << "kinematic bodies follow their transform";
  held.SetPosition({1, 6, 0});
  Seconds(0.5f);
  EXPECT_EQ(held.Position(), Vector3(1, 6, 0));
  rb.SetKinematic(false);
  // Starts again from y = 6 and falls about 1.2 m, which takes it just below 5.
  Seconds(0.5f);
  EXPECT_LT(held.Position().y, 5.0f) << "dropped, it falls";

  rb.SetUseGravity(false);
  // Replaces the whole velocity, including the speed gained while falling; without this the crate
  // would keep sinking even with gravity off.
  rb.SetVelocity({2, 0, 0});
  const Vector3 from = held.Position();
  Seconds(1.0f);
  EXPECT_NEAR(held.Position().x - from.x, 2.0f, 0.05f);
  EXPECT_NEAR(held.Position().y, from.y, 0.01f) << "no gravity, no fall";
}

TEST_F(RigidbodyTest, ARestingBodyFallsWhenItsFloorGoes) {
  SceneObject& crate = Crate("Crate", {0, 1.2f, 0});
  Seconds(4.0f);  // long enough to fall asleep
  // A sleeping body is not moved by the solver, so losing its support has to wake it.
  engine.Find("Floor")->GetComponent<BoxCollider>()->SetEnabled(false);
  Seconds(0.5f);
  EXPECT_LT(crate.Position().y, 0.0f);
}

TEST_F(RigidbodyTest, OnlyStaticsNearADynamicBodyTakePartInTheSimulation) {
  // The row starts 100 m away in both x and z, far out of the crate's reach.
  for (int i = 0; i < 200; ++i) Box("Far", {100.0f + 2.0f * static_cast<float>(i), 0, 100});
  Crate("Crate", {0, 3, 0});
  Seconds(1.0f);
  EXPECT_EQ(Physics().SimulatedStaticCount(), 1u) << "just the floor";
  // 200 far boxes, the floor and the crate: all stay in the world for queries, though only one
  // static is simulated.
  EXPECT_EQ(Physics().ColliderCount(), 202u);
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnes) {
  SceneObject& crate = Crate("Crate", {0, 1, 0});
  SceneObject& pusher = Box("Pusher", {-2, 1, 0});
  pusher.AddComponent<Rigidbody>().SetKinematic(true);
  Seconds(0.5f);
  for (int i = 0; i < 60; ++i) {
    // The target is taken from the current position each time, for 60 * 0.05 = 3 m in all. The 1 m
    // gap closes after 20 frames, and the crate is pushed for the rest.
    pusher.GetComponent<Rigidbody>()->MovePosition(pusher.Position() + Vector3(0.05f, 0, 0));
    Frames(1);
  }
  // Two unit boxes in contact have centers 1 m apart; 0.9 leaves room for slight overlap in the
  // solver.
  EXPECT_GT(crate.Position().x, pusher.Position().x + 0.9f) << "pushed ahead, never inside";
  EXPECT_GT(crate.Position().x, 0.5f);
}

}  // namespace
