// Colliders: taking part in the world while enabled, shapes through the transform, bounds.
#include <gtest/gtest.h>

#include <functional>

#include "common/physics_fixture.h"
#include "platform/engine.h"

namespace {

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::MeshCollider;
using platform::SceneObject;
using platform::SphereCollider;
using platform::Vector3;

// Checks colliders through what rays hit and what bounds they report, rather than through their
// internals. Tests place objects on or near the z axis, change a collider, its object or a parent,
// and cast a ray along +z. Many casts follow a change with no frame in between, because queries
// must see it at once. The table tests empty the engine after each case so nothing left over can
// catch the next ray.
class ColliderTest : public crewtest::PhysicsFixture {};

TEST_F(ColliderTest, DisabledCollidersAndInactiveObjectsAreNotHitUntilEnabledAgain) {
  struct Case {
    const char* name;
    // Switches the object on or off in one of three ways; the parent case needs the object to have
    // a parent, which the loop provides.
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
    // Asked once before any frame runs and again after two, so the change must show at once and
    // must also survive the steps.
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

TEST_F(ColliderTest, ShapesUseTheirCenterAndTheObjectsScaleAndRotation) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> build;
    float distance;  // from the origin along +z to the object's front, object at z = 10
  };
  // Each distance is 10 minus the half depth facing the ray. For the capsule along z, the height
  // of 3 includes the round ends, so its front is at 10 - 1.5 = 8.5.
  const Case cases[] = {
      {"box with center, scaled 2",
       [](SceneObject& o) {
         // The scale applies to the center too: 0.5 becomes 1 and the half depth becomes 1, so the
         // front is at 10 + 1 - 1 = 10.
         o.SetLocalScale({2, 2, 2});
         o.AddComponent<BoxCollider>(Vector3(1, 1, 1), Vector3(0, 0, 0.5f));
       },
       10.0f},
      {"box rotated a quarter turn",
       [](SceneObject& o) {
         // The 4 m side turns onto the x axis, leaving a half depth of 0.5 towards the ray.
         o.SetEulerAngles({0, 90, 0});
         o.AddComponent<BoxCollider>(Vector3(1, 1, 4));
       },
       9.5f},
      {"sphere with non-uniform scale",
       [](SceneObject& o) {
         // A sphere stays round and takes the largest axis scale: the radius is 0.5 * 2 = 1 even
         // though z is not scaled.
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
         // The parent's scale of 3 brings the local z back to 10 in the world and makes the half
         // depth 1.5.
         o.SetLocalPosition({0, 0, 10.0f / 3.0f});
         o.AddComponent<BoxCollider>();
       },
       8.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Make("Target");
    // Set before build, so a case can replace the placement, as the one with a scaled parent does.
    o.SetPosition({0, 0, 10});
    c.build(o);
    const auto hit = Physics().Raycast(AlongZ(), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &o);
    EXPECT_NEAR(hit->distance, c.distance, 0.02f);
    engine.DestroyAll();
  }
}

TEST_F(ColliderTest, ShapeSettersAndScaleChangesApplyAtRunTime) {
  SceneObject& o = Box("Box", {0, 0, 10});
  auto& box = *o.GetComponent<BoxCollider>();
  Frames(kSettleFrames);
  box.SetSize({1, 1, 4});
  EXPECT_NEAR(Physics().Raycast(AlongZ(), 100.0f)->distance, 8.0f, 0.02f);
  // The middle moves to z = 11, and with a half depth of 2 the front is at 9.
  box.SetCenter({0, 0, 1});
  EXPECT_NEAR(Physics().Raycast(AlongZ(), 100.0f)->distance, 9.0f, 0.02f);
  Frames(1);
  o.SetLocalScale({1, 1, 0.5f});  // center 0.5, depth 2
  EXPECT_NEAR(Physics().Raycast(AlongZ(), 100.0f)->distance, 9.5f, 0.02f);
  EXPECT_NEAR(box.GetBounds().extents.z, 1.0f, 1e-3f);
  EXPECT_NEAR(box.GetBounds().center.z, 10.5f, 1e-3f);
}

TEST_F(ColliderTest, BoundsFollowTheTransformAndAreEmptyOutOfTheWorld) {
  SceneObject& o = Box("Box", {1, 2, 3}, {2, 1, 1});
  auto& box = *o.GetComponent<BoxCollider>();
  // The 2 m side now lies along z, so the extents of x and z swap: 0.5 and 1.
  o.SetEulerAngles({0, 90, 0});
  const platform::Bounds b = box.GetBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-3f);
  EXPECT_NEAR(b.center.z, 3, 1e-3f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-3f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-3f);
  // A disabled collider reports zero extents instead of its last bounds.
  box.SetEnabled(false);
  EXPECT_EQ(box.GetBounds().extents, Vector3(0, 0, 0));
}

}  // namespace
