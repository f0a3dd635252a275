// Ray casts and overlap queries: nearest hit, masks, distance, triggers, rays from inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/physics_fixture.h"
#include "platform/engine.h"

namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::LayerMask;
using platform::SceneObject;

// Casts rays and sphere overlaps into scenes of unit boxes and checks which colliders are
// reported, in what order and at what distance. A unit box at z has its front face at z - 0.5,
// which gives most of the expected distances. Masks and the trigger flag are passed with each
// query, while layers and trigger state belong to the objects and can change between queries.
class RaycastTest : public crewtest::PhysicsFixture {};

TEST_F(RaycastTest, ReturnsTheNearestOfSeveralBoxesAlongTheRay) {
  // Created out of distance order, so a result in creation order would fail.
  Box("Far", {0, 0, 15});
  Box("Near", {0, 0, 5});
  Box("Middle", {0, 0, 10});
  // Nearer than the others but off the ray: it covers x from 2.5 to 3.5 while the ray runs at x =
  // 0.
  Box("Aside", {3, 0, 2});
  const auto hit = Physics().Raycast(AlongZ(), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Near");
  EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>());
  EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit->point.z, 4.5f, 0.01f);
  // The normal points back towards the start of the ray.
  EXPECT_NEAR(hit->normal.z, -1.0f, 0.01f);

  const auto all = Physics().RaycastAll(AlongZ(), 100.0f);
  // The size is asserted first because the lines below index three entries.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object->Name(), "Near");
  EXPECT_EQ(all[1].object->Name(), "Middle");
  EXPECT_EQ(all[2].object->Name(), "Far");
}

TEST_F(RaycastTest, LayerMaskSkipsANearerBoxOnAnotherLayer) {
  Box("Near", {0, 0, 5}).SetLayer(8);
  Box("Far", {0, 0, 10});
  // Bit n of the mask stands for layer n; a box that was given no layer is on layer 0.
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask{1u << 0}), "Far");
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask{1u << 8}), "Near");
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask::Everything()), "Near");
  // FirstHit gives an empty name when nothing is hit.
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask::Nothing()), "");
}

TEST_F(RaycastTest, MaxDistanceLimitsTheHit) {
  Box("Wall", {0, 0, 10});  // front face at 9.5
  struct Case {
    float maxDistance;
    bool hit;
  };
  // 9.45 and 9.6 lie close on either side of the face at 9.5; 1e9 checks that a huge limit still
  // gives a hit.
  for (const Case c : {Case{9.0f, false}, Case{9.45f, false}, Case{9.6f, true}, Case{1e9f, true}}) {
    EXPECT_EQ(Physics().Raycast(AlongZ(), c.maxDistance).has_value(), c.hit) << c.maxDistance;
  }
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAsked) {
  Box("Zone", {0, 0, 5}).GetComponent<BoxCollider>()->SetTrigger(true);
  Box("Wall", {0, 0, 10});
  EXPECT_EQ(FirstHit(AlongZ()), "Wall");
  // The last argument lets this one query see triggers; the default leaves them out.
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask::Everything(), true), "Zone");
  // Turning the trigger solid at run time makes it block the ray.
  engine.Find("Zone")->GetComponent<BoxCollider>()->SetTrigger(false);
  EXPECT_EQ(FirstHit(AlongZ()), "Zone");
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesThroughIt) {
  // The first-person camera sits inside the player's capsule.
  SceneObject& player = Make("Player");
  player.AddComponent<platform::CharacterController>();
  Box("Wall", {0, 0, 5});
  EXPECT_EQ(FirstHit(AlongZ({0, 0.2f, 0})), "Wall");
  // The shell reaches 1.5 m each way, so the ray leaves through its far side at z = 1.5. That side
  // must not count as a hit either.
  Box("Shell", {0, 0, 0}, {3, 3, 3});
  EXPECT_EQ(FirstHit(AlongZ()), "Wall");
}

TEST_F(RaycastTest, OverlapSphereFindsWhatTouchesIt) {
  Box("Touching", {1.4f, 0, 0});   // face at 0.9, inside a radius of 1
  Box("Apart", {0, 0, 1.6f});      // face at 1.1 along z
  Box("Corner", {1.2f, 1.2f, 0});  // box corner at (0.7, 0.7): 0.99 away
  Box("OtherLayer", {-1.4f, 0, 0}).SetLayer(8);
  Box("Zone", {0, -1.4f, 0}).GetComponent<BoxCollider>()->SetTrigger(true);
  // Sorted by name, so the checks do not depend on the order in which the overlaps are returned.
  const auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->Object().Name());
    std::sort(out.begin(), out.end());
    return out;
  };
  // Layer 0 only, which drops OtherLayer; Zone is missing because triggers must be asked for.
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 1.0f, LayerMask{1u})),
            (std::vector<std::string>{"Corner", "Touching"}));
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 1.0f)),
            (std::vector<std::string>{"Corner", "OtherLayer", "Touching"}));
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything(), true)),
            (std::vector<std::string>{"Corner", "OtherLayer", "Touching", "Zone"}));
}

}  // namespace
