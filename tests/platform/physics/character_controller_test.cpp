// CharacterController: walls, sliding, steps, slopes, ground and triggers.
#include <gtest/gtest.h>

#include "common/physics_fixture.h"
#include "platform/engine.h"

namespace {

using platform::BoxCollider;
using platform::CharacterController;
using platform::CollisionFlags;
using platform::HasAny;
using platform::SceneObject;
using platform::Vector3;

// Walks a capsule-shaped player through small scenes and checks where it ends up and what it
// reports touching. The constructor builds the floor and the player for every test; a test then
// adds its obstacle, drives the player with Move or Walk, and reads the position, the flags and
// the grounded state. Those states describe the latest Move, so they are read right after it.
class CharacterControllerTest : public crewtest::PhysicsFixture {
 protected:
  CharacterControllerTest() {
    Box("Floor", {0, 0, 0}, {40, 1, 40});  // top at y = 0.5
    SceneObject& o = Make("Player");
    // The feet start 0.02 above the floor's top, the same gap the tests expect while the player
    // stands.
    o.SetPosition({0, 0.52f, 0});
    player = &o;
    cc = &o.AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});  // capsule from the feet up to 2 m
  }

  // Moves by motion each frame for n frames.
  void Walk(const Vector3& motion, int n) {
    for (int i = 0; i < n; ++i) {
      cc->Move(motion);
      Frames(1);
    }
  }

  SceneObject* player = nullptr;
  CharacterController* cc = nullptr;
};

TEST_F(CharacterControllerTest, WalkingIntoAWallStopsAtIt) {
  Box("Wall", {2, 1.5f, 0}, {0.2f, 3, 40});  // face at x = 1.9
  // Sixty frames ask for 6 m, far past the wall. With a capsule radius of 0.5 the player must stop
  // at 1.9 - 0.5 = 1.4. The downward part keeps it pressed to the floor, so Below is reported
  // along with Sides.
  Walk({0.1f, -0.1f, 0}, 60);
  EXPECT_LE(player->Position().x, 1.4f + 1e-3f) << "never inside the wall";
  EXPECT_GE(player->Position().x, 1.3f) << "walks right up to it";
  EXPECT_NEAR(player->Position().y, 0.52f, 0.03f);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_TRUE(HasAny(cc->Flags(), CollisionFlags::Sides));
  EXPECT_TRUE(HasAny(cc->Flags(), CollisionFlags::Below));
}

TEST_F(CharacterControllerTest, SlidesAlongAWallWhenMovingDiagonally) {
  Box("Wall", {2, 1.5f, 0}, {0.2f, 3, 40});
  Walk({0.1f, -0.1f, 0.1f}, 60);
  EXPECT_LE(player->Position().x, 1.4f + 1e-3f);
  // Free motion along z would give 60 * 0.1 = 6 m, so 5.5 allows only a small loss to the contact.
  EXPECT_GT(player->Position().z, 5.5f) << "keeps the motion along the wall";
}

TEST_F(CharacterControllerTest, OneLongMotionDoesNotTunnelThroughAThinWall) {
  Box("Wall", {2, 1.5f, 0}, {0.05f, 3, 40});
  // One call covers 25 m against a wall 0.05 thick, so testing only the end position would miss
  // it.
  const CollisionFlags flags = cc->Move({25, 0, 0});
  EXPECT_LE(player->Position().x, 2 - 0.025f - 0.5f + 1e-3f);
  EXPECT_TRUE(HasAny(flags, CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, StepsOntoLowLedgesOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.height);
    // Half the height is added to the floor's top so the ledge stands on the floor; it spans x
    // from 2 to 4.
    SceneObject& ledge = Box("Ledge", {3, 0.5f + c.height / 2, 0}, {2, c.height, 40});
    player->SetPosition({0, 0.52f, 0});
    Walk({0, -0.1f, 0}, 2);
    Walk({0.1f, -0.1f, 0}, 40);
    if (c.climbs) {
      EXPECT_GT(player->Position().x, 2.5f);
      EXPECT_NEAR(player->Position().y, 0.5f + c.height + 0.02f, 0.03f);
    } else {
      EXPECT_LE(player->Position().x, 2.0f - 0.5f + 1e-3f);
      EXPECT_NEAR(player->Position().y, 0.52f, 0.03f);
    }
    engine.DestroyImmediate(&ledge);
  }
}

TEST_F(CharacterControllerTest, ClimbsGentleSlopesButNotSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20, true}, Case{60, false}}) {
    SCOPED_TRACE(c.degrees);
    // At 20 degrees the ramp's top leaves the floor near x = 2.7 and is about 0.97 high at x = 4,
    // where the walk of 80 * 0.05 m would end.
    SceneObject& ramp = Box("Ramp", {3, 0.5f, 0}, {6, 0.2f, 40});
    ramp.SetEulerAngles({0, 0, c.degrees});
    player->SetPosition({0, 0.52f, 0});
    Walk({0, -0.1f, 0}, 2);
    Walk({0.05f, -0.05f, 0}, 80);
    if (c.climbs) {
      EXPECT_GT(player->Position().y, 0.75f);
    } else {
      EXPECT_LT(player->Position().y, 0.6f);
      EXPECT_LT(player->Position().x, 3.0f);
    }
    // Removed at once, so the next case meets only its own ramp.
    engine.DestroyImmediate(&ramp);
  }
}

TEST_F(CharacterControllerTest, GroundedOnlyWhileStandingOnSomething) {
  cc->Move({0, -0.1f, 0});
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(player->Position().y, 0.52f, 0.01f) << "gravity does not push it into the floor";
  player->SetPosition({0, 5, 0});
  cc->Move({0, -0.1f, 0});
  EXPECT_FALSE(cc->IsGrounded());
  // Exactly the requested 0.1 is applied: Move adds no fall of its own.
  EXPECT_NEAR(player->Position().y, 4.9f, 1e-3f);
}

TEST_F(CharacterControllerTest, TriggersAreNotSolid) {
  Box("Zone", {2, 1.5f, 0}, {0.2f, 3, 40}).GetComponent<BoxCollider>()->SetTrigger(true);
  Walk({0.1f, -0.1f, 0}, 40);
  EXPECT_GT(player->Position().x, 3.5f);
}

TEST_F(CharacterControllerTest, PushedOutOfAnObstacleThatMovedIntoIt) {
  SceneObject& crate = Box("Crate", {0.9f, 1.0f, 0});  // overlaps the capsule by 0.1
  (void)crate;
  // The motion has no sideways part, so the shift to x = -0.1 can come only from being pushed out.
  cc->Move({0, -0.1f, 0});
  EXPECT_LE(player->Position().x, 0.9f - 0.5f - 0.5f + 1e-2f);
}

}  // namespace
