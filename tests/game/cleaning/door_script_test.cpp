// Mission doors swing to their open and closed rotations.
#include "game/cleaning/door_script.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/test_world.h"
#include "platform/math.h"
#include "platform/scene/scene_object.h"

namespace {

using platform::Vector3;

class DoorScriptTest : public crewtest::TestWorld {
 protected:
  DoorScriptTest() {
    platform::SceneObject& frame = Make("DoorFrame");
    frame.SetLocalRotation(platform::EulerToQuaternion(Vector3(0, 45, 0)));
    door = &Make("Door", &frame).AddComponent<DoorScript>();
    door->openRotation = Vector3(0, 90, 0);
    door->closeRotation = Vector3(0, 0, 0);
  }
  // The angle between the door's local rotation and the given Euler angles, in degrees.
  float AngleTo(const Vector3& euler) const {
    const platform::Quaternion q = door->Object().LocalRotation();
    const platform::Quaternion want = platform::EulerToQuaternion(euler);
    const float dot = std::fabs(glm::dot(q, want));
    return glm::degrees(2.0f * std::acos(std::fmin(dot, 1.0f)));
  }

  DoorScript* door = nullptr;
};

// The local rotation turns; the frame the door hangs in keeps its own.
TEST_F(DoorScriptTest, OpensAndClosesInHalfASecond) {
  door->OpenDoor();
  Seconds(0.25f);
  EXPECT_GT(AngleTo(door->openRotation), 1.0f) << "a swing, not a jump";
  Seconds(0.35f);
  EXPECT_LT(AngleTo(door->openRotation), 0.01f);

  door->CloseDoor();
  Seconds(0.6f);
  EXPECT_LT(AngleTo(door->closeRotation), 0.01f);
}

// Closed while it still opens, the door ends closed.
TEST_F(DoorScriptTest, ALaterSwingWins) {
  door->OpenDoor();
  Seconds(0.2f);
  door->CloseDoor();
  Seconds(0.6f);
  EXPECT_LT(AngleTo(door->closeRotation), 0.01f);
}

}  // namespace
