// FirstPersonController: walking by the joystick relative to the view, and turning by look input.
#include "platform/input/first_person_controller.h"

#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/ui/screen.h"

namespace {

using platform::FirstPersonController;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

class FirstPersonControllerTest : public crewtest::TestWorld {
 protected:
  // The members are initialized in declaration order, and both head and fp are built from player,
  // so player has to stay declared first. The camera child also exists before the controller is
  // added.
  FirstPersonControllerTest()
      : player(Make("Player")),
        head(Make("Main Camera", &player)),
        fp(player.AddComponent<FirstPersonController>()) {
    // The expected look angles below depend on this size: here 100 pixels at sensitivity 17 give
    // 17 degrees.
    engine.GetScreen().SetSize(1920, 1080);
  }
  // Compares axis by axis with a tolerance, since float products such as 7 * 0.1 need not equal
  // the written decimals.
  void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
  SceneObject& player;
  SceneObject& head;
  FirstPersonController& fp;
};

TEST_F(FirstPersonControllerTest, WalksBySpeedTimesDeltaRelativeToTheYaw) {
  engine.GetInput().SetJoystick({0, 1});
  Frames(1, 0.1f);
  ExpectNear(player.Position(), {0, 0, 0.5f});  // 5 units/s forward (+z)

  player.SetEulerAngles({0, 90, 0});
  // Adds to the speed instead of replacing it: 5 + 2 = 7 units/s, so 0.1 s adds 0.7 along +x,
  // which is forward after the quarter turn.
  fp.AddWalkingSpeed(2);
  Frames(1, 0.1f);
  ExpectNear(player.Position(), {0.7f, 0, 0.5f});

  engine.GetInput().SetJoystick({1, 0});  // right of a player facing +x is -z
  // Walking uses scaled time: 7 units/s * 0.1 s * 0.5 = 0.35, taking z from 0.5 to 0.15.
  engine.GetTime().timeScale = 0.5f;
  Frames(1, 0.1f);
  ExpectNear(player.Position(), {0.7f, 0, 0.15f});

  // The stick is still deflected, so a controller that kept running would move the player another
  // 1.75 units in these five frames.
  fp.SetEnabled(false);
  Frames(5, 0.1f);
  ExpectNear(player.Position(), {0.7f, 0, 0.15f});
}

TEST_F(FirstPersonControllerTest, LookDeltaTurnsTheBodyAndPitchesTheCameraWithinLimits) {
  engine.GetInput().InjectLookDelta({100, 0});
  Frames(1);
  EXPECT_NEAR(player.EulerAngles().y, 17.0f, 1e-3f);  // 100 px at sensitivity 17

  fp.SetLookSensitivity(34);
  // Doubling the sensitivity makes -50 px worth -17 degrees, which undoes the first turn. The 20
  // px upwards become 6.8 degrees, and looking up is negative pitch.
  engine.GetInput().InjectLookDelta({-50, 20});  // up the screen: look up
  Frames(1);
  EXPECT_NEAR(player.EulerAngles().y, 0.0f, 1e-3f);
  EXPECT_NEAR(fp.Pitch(), -6.8f, 1e-3f);
  EXPECT_NEAR(head.LocalEulerAngles().y, 0.0f, 1e-3f);  // the body turns, the camera only pitches

  // At this sensitivity 10000 px would be 3400 degrees, so both directions must stop at the 80
  // degree limit.
  engine.GetInput().InjectLookDelta({0, -10000});
  Frames(1);
  EXPECT_NEAR(fp.Pitch(), 80.0f, 1e-3f);
  engine.GetInput().InjectLookDelta({0, 10000});
  Frames(1);
  EXPECT_NEAR(fp.Pitch(), -80.0f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, LookRateIsTheSameShareOfAnyScreen) {
  engine.GetScreen().SetSize(1280, 720);
  // Both screen sides are two thirds of the fixture's, so about 66.7 px here cover the same share
  // as 100 px there and must turn the body equally.
  engine.GetInput().InjectLookDelta({100.0f * 720 / 1080, 0});
  Frames(1);
  EXPECT_NEAR(player.EulerAngles().y, 17.0f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, DraggingOnTheViewLooksAround) {
  auto& input = engine.GetInput();
  // Uses pointer events in place of an injected look delta. Each gets its own frame, and the
  // release is at the last position, so the whole turn comes from the 100 px move.
  input.InjectPointerDown({300, 300});
  Frames(1);
  input.InjectPointerMove({400, 300});
  Frames(1);
  input.InjectPointerUp({400, 300});
  Frames(1);
  EXPECT_NEAR(player.EulerAngles().y, 17.0f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, WalksThroughACharacterControllerOnTheGround) {
  SceneObject& ground = Make("Ground");
  ground.SetPosition({0, -0.5f, 0});
  // One unit high and centred at -0.5, the box has its top at y = 0. It reaches 20 units each way,
  // so the walk of about 5 stays on it.
  ground.AddComponent<platform::BoxCollider>(Vector3(40, 1, 40));
  player.SetPosition({0, 1.05f, 0});  // a 2 m capsule standing just above the floor
  player.AddComponent<platform::CharacterController>();
  engine.GetInput().SetJoystick({0, 1});
  Seconds(1.0f);
  EXPECT_NEAR(player.Position().z, 5.0f, 0.15f);
  EXPECT_NEAR(player.Position().y, 1.0f, 0.1f);  // settled on the floor, not fallen through
  EXPECT_TRUE(player.GetComponent<platform::CharacterController>()->IsGrounded());
}

}  // namespace
