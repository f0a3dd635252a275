// Ray casts and overlap queries: nearest hit, masks, distance, triggers, shapes and freshness.
#include <gtest/gtest.h>

#include "common/physics_fixture.h"
#include "platform/engine.h"

namespace {

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Collider;
using platform::LayerMask;
using platform::MeshCollider;
using platform::Ray;
using platform::SceneObject;
using platform::SphereCollider;
using platform::Vector3;

class RaycastTest : public crewtest::PhysicsFixture {};

TEST_F(RaycastTest, ReturnsTheNearestOfSeveralBoxesAlongTheRay) {
  Box("Far", {0, 0, 15});
  Box("Near", {0, 0, 5});
  Box("Middle", {0, 0, 10});
  Box("Aside", {3, 0, 2});
  const auto hit = Physics().Raycast(AlongZ(), 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Near");
  EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>());
  EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit->point.z, 4.5f, 0.01f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 0.01f);

  const auto all = Physics().RaycastAll(AlongZ(), 100.0f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object->Name(), "Near");
  EXPECT_EQ(all[1].object->Name(), "Middle");
  EXPECT_EQ(all[2].object->Name(), "Far");
}

TEST_F(RaycastTest, LayerMaskSkipsANearerBoxOnAnotherLayer) {
  Box("Near", {0, 0, 5}).SetLayer(8);
  Box("Far", {0, 0, 10});
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask{1u << 0}), "Far");
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask{1u << 8}), "Near");
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask::Everything()), "Near");
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask::Nothing()), "");
}

TEST_F(RaycastTest, MaxDistanceLimitsTheHit) {
  Box("Wall", {0, 0, 10});  // front face at 9.5
  struct Case {
    float maxDistance;
    bool hit;
  };
  for (const Case c : {Case{9.0f, false}, Case{9.45f, false}, Case{9.6f, true}, Case{1e9f, true}}) {
    EXPECT_EQ(Physics().Raycast(AlongZ(), c.maxDistance).has_value(), c.hit) << c.maxDistance;
  }
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAsked) {
  Box("Zone", {0, 0, 5}).GetComponent<BoxCollider>()->SetTrigger(true);
  Box("Wall", {0, 0, 10});
  EXPECT_EQ(FirstHit(AlongZ()), "Wall");
  EXPECT_EQ(FirstHit(AlongZ(), 100.0f, LayerMask::Everything(), true), "Zone");
  // Turning the trigger solid at run time makes it block the ray.
  engine.Find("Zone")->GetComponent<BoxCollider>()->SetTrigger(false);
  EXPECT_EQ(FirstHit(AlongZ()), "Zone");
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHitUntilEnabledAgain) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&, bool)> setOn;
  };
  const Case cases[] = {
      {"collider", [](SceneObject& o, bool on) { o.GetComponent<BoxCollider>()->SetEnabled(on); }},
      {"object", [](SceneObject& o, bool on) { o.SetActive(on); }},
      {"parent", [](SceneObject& o, bool on) { o.Parent()->SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = Make("Parent");
    SceneObject& near = Make("Near", &parent);
    near.SetPosition({0, 0, 5});
    near.AddComponent<BoxCollider>();
    Box("Far", {0, 0, 10});
    Frames(1);
    EXPECT_EQ(FirstHit(AlongZ()), "Near");
    c.setOn(near, false);
    EXPECT_EQ(FirstHit(AlongZ()), "Far");
    Frames(2);
    EXPECT_EQ(FirstHit(AlongZ()), "Far");
    c.setOn(near, true);
    EXPECT_EQ(FirstHit(AlongZ()), "Near");
    engine.DestroyAll();
    EXPECT_EQ(Physics().ColliderCount(), 0u);
  }
}

TEST_F(RaycastTest, ColliderMovedInCodeIsHitAtItsNewPlaceInTheSameFrame) {
  SceneObject& box = Box("Box", {0, 0, 5});
  SceneObject& holder = Make("Holder");
  SceneObject& child = Box("Child", {0, 0, 0});
  child.SetParent(&holder);
  Frames(kSettleFrames);

  std::vector<std::string> seen;
  Make("Probe").AddComponent<crewtest::UpdateHook>([&] {
    // Update moves the box aside and the child (through its parent) onto the ray, then casts.
    box.SetPosition({3, 0, 5});
    holder.SetPosition({0, 0, 8});
    seen.push_back(FirstHit(AlongZ()));
    seen.push_back(FirstHit(AlongZ({3, 0, 0})));
    // A second move in the same frame is seen too.
    box.SetPosition({3, 0, 2});
    seen.push_back(FirstHit(AlongZ({3, 0, -10})) + "@" +
                   std::to_string(static_cast<int>(
                       Physics().Raycast(AlongZ({3, 0, -10}), 100)->distance + 0.5f)));
  });
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Child", "Box", "Box@12"}));
}

TEST_F(RaycastTest, StaticsMovedInCodeAreSeenByTheNextQueryWithoutAStep) {
  SceneObject& box = Box("Box", {0, 0, 5});
  Box("Far", {0, 0, 10});
  SceneObject& holder = Make("Holder");
  Box("Child", {0, 0, -3}).SetParent(&holder);
  Frames(kSettleFrames);

  box.SetPosition({3, 0, 5});
  EXPECT_EQ(FirstHit(AlongZ()), "Far");
  EXPECT_EQ(FirstHit(AlongZ({3, 0, 0})), "Box");
  holder.SetPosition({0, 0, 10});  // the child lands at z = 7
  EXPECT_EQ(FirstHit(AlongZ()), "Child");
  Frames(1);
  box.SetPosition({6, 0, 5});
  Frames(1);
  EXPECT_EQ(FirstHit(AlongZ({3, 0, 0})), "");
  EXPECT_EQ(FirstHit(AlongZ({6, 0, 0})), "Box");
  // A collider that leaves the world with a move not yet looked at is forgotten cleanly.
  box.SetPosition({6, 0, 8});
  box.GetComponent<BoxCollider>()->SetEnabled(false);
  box.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_NEAR(Physics().Raycast(AlongZ({6, 0, 0}), 100)->distance, 7.5f, 0.01f);
}

TEST_F(RaycastTest, ShapesUseTheirCenterAndTheObjectsScaleAndRotation) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> build;
    float distance;  // from the origin along +z to the object's front, object at z = 10
  };
  const Case cases[] = {
      {"box with center, scaled 2",
       [](SceneObject& o) {
         o.SetLocalScale({2, 2, 2});
         o.AddComponent<BoxCollider>(Vector3(1, 1, 1), Vector3(0, 0, 0.5f));
       },
       10.0f},
      {"box rotated a quarter turn",
       [](SceneObject& o) {
         o.SetEulerAngles({0, 90, 0});
         o.AddComponent<BoxCollider>(Vector3(1, 1, 4));
       },
       9.5f},
      {"sphere with non-uniform scale",
       [](SceneObject& o) {
         o.SetLocalScale({2, 1, 1});
         o.AddComponent<SphereCollider>(0.5f);
       },
       9.0f},
      {"capsule along z", [](SceneObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 3.0f, 2); },
       8.5f},
      {"capsule along y, hit on its side",
       [](SceneObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 3.0f, 1); }, 9.5f},
      {"mesh as its box", [](SceneObject& o) { o.AddComponent<MeshCollider>(Vector3(1, 1, 4)); },
       8.0f},
      {"box under a scaled parent",
       [this](SceneObject& o) {
         SceneObject& parent = Make("ScaledParent");
         parent.SetLocalScale({1, 1, 3});
         o.SetParent(&parent, false);
         o.SetLocalPosition({0, 0, 10.0f / 3.0f});
         o.AddComponent<BoxCollider>();
       },
       8.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Make("Target");
    o.SetPosition({0, 0, 10});
    c.build(o);
    const auto hit = Physics().Raycast(AlongZ(), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &o);
    EXPECT_NEAR(hit->distance, c.distance, 0.02f);
    engine.DestroyAll();
  }
}

TEST_F(RaycastTest, ShapeSettersAndScaleChangesApplyAtRunTime) {
  SceneObject& o = Box("Box", {0, 0, 10});
  auto& box = *o.GetComponent<BoxCollider>();
  Frames(kSettleFrames);
  box.SetSize({1, 1, 4});
  EXPECT_NEAR(Physics().Raycast(AlongZ(), 100.0f)->distance, 8.0f, 0.02f);
  box.SetCenter({0, 0, 1});
  EXPECT_NEAR(Physics().Raycast(AlongZ(), 100.0f)->distance, 9.0f, 0.02f);
  Frames(1);
  o.SetLocalScale({1, 1, 0.5f});  // center 0.5, depth 2
  EXPECT_NEAR(Physics().Raycast(AlongZ(), 100.0f)->distance, 9.5f, 0.02f);
  EXPECT_NEAR(box.GetBounds().extents.z, 1.0f, 1e-3f);
  EXPECT_NEAR(box.GetBounds().center.z, 10.5f, 1e-3f);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesThroughIt) {
  // The first-person camera sits inside the player's capsule.
  SceneObject& player = Make("Player");
  player.AddComponent<platform::CharacterController>();
  Box("Wall", {0, 0, 5});
  EXPECT_EQ(FirstHit(AlongZ({0, 0.2f, 0})), "Wall");
  Box("Shell", {0, 0, 0}, {3, 3, 3});
  EXPECT_EQ(FirstHit(AlongZ()), "Wall");
}

TEST_F(RaycastTest, OverlapSphereFindsWhatTouchesIt) {
  Box("Touching", {1.4f, 0, 0});   // face at 0.9, inside a radius of 1
  Box("Apart", {0, 0, 1.6f});      // face at 1.1 along z
  Box("Corner", {1.2f, 1.2f, 0});  // box corner at (0.7, 0.7): 0.99 away
  Box("OtherLayer", {-1.4f, 0, 0}).SetLayer(8);
  Box("Zone", {0, -1.4f, 0}).GetComponent<BoxCollider>()->SetTrigger(true);
  const auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->Object().Name());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 1.0f, LayerMask{1u})),
            (std::vector<std::string>{"Corner", "Touching"}));
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 1.0f)),
            (std::vector<std::string>{"Corner", "OtherLayer", "Touching"}));
  EXPECT_EQ(names(Physics().OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Everything(), true)),
            (std::vector<std::string>{"Corner", "OtherLayer", "Touching", "Zone"}));
}

TEST_F(RaycastTest, BoundsFollowTheTransformAndAreEmptyOutOfTheWorld) {
  SceneObject& o = Box("Box", {1, 2, 3}, {2, 1, 1});
  auto& box = *o.GetComponent<BoxCollider>();
  o.SetEulerAngles({0, 90, 0});
  const platform::Bounds b = box.GetBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-3f);
  EXPECT_NEAR(b.center.z, 3, 1e-3f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-3f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-3f);
  box.SetEnabled(false);
  EXPECT_EQ(box.GetBounds().extents, Vector3(0, 0, 0));
}

}  // namespace
