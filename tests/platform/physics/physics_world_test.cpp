// The physics world keeps up with transforms changed in code: queries see them at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/physics_fixture.h"
#include "platform/engine.h"

namespace {

using platform::BoxCollider;
using platform::SceneObject;

class PhysicsWorldTest : public crewtest::PhysicsFixture {};

TEST_F(PhysicsWorldTest, ColliderMovedInCodeIsHitAtItsNewPlaceInTheSameFrame) {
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

TEST_F(PhysicsWorldTest, StaticsMovedInCodeAreSeenByTheNextQueryWithoutAStep) {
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

}  // namespace
