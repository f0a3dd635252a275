// Input: frame state from queued events (quick taps, press positions), touches, keys and axes.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "common/test_world.h"

namespace {

using platform::Input;
using platform::KeyCode;
using platform::TouchPhase;
using platform::Vector2;

class InputTest : public crewtest::TestWorld {
 protected:
  // The engine belongs to the base class, so it is already constructed when this reference is
  // bound.
  Input& input = engine.GetInput();
  // "D" down this frame, "H" held, "U" up this frame, "-" none.
  std::string Pointer() const {
    std::string s;
    s += input.GetMouseButtonDown(0) ? 'D' : '-';
    s += input.GetMouseButton(0) ? 'H' : '-';
    s += input.GetMouseButtonUp(0) ? 'U' : '-';
    return s;
  }
};

// Press and release are both queued before the first frame. The release is held back for one
// frame, otherwise code polling the button would miss the tap. In the release frame the button no
// longer counts as held.
TEST_F(InputTest, QuickTapIsSeenDownThenUp) {
  input.InjectPointerDown({10, 20});
  input.InjectPointerUp({10, 20});
  std::vector<std::string> frames;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    frames.push_back(Pointer());
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"DH-", "--U", "---"}));
  // The position outlives the release; it keeps the last pointer event's value.
  EXPECT_EQ(input.MousePosition(), Vector2(10, 20));
}

TEST_F(InputTest, PressFrameReportsThePressPosition) {
  input.InjectPointerMove({5, 5});
  input.InjectPointerDown({100, 100});
  // Moves queued behind a press wait for the next frame, so that the press frame shows where the
  // press happened, not where the pointer went afterwards.
  input.InjectPointerMove({150, 120});
  input.InjectPointerMove({160, 130});
  Frames(1);
  EXPECT_EQ(Pointer(), "DH-");
  EXPECT_EQ(input.MousePosition(), Vector2(100, 100));
  Frames(1);
  EXPECT_EQ(Pointer(), "-H-");
  EXPECT_EQ(input.MousePosition(), Vector2(160, 130));
  // Both waiting moves are applied in this frame, so the delta runs from the press position: 160 -
  // 100 = 60 and 130 - 100 = 30.
  EXPECT_EQ(input.PointerDelta(), Vector2(60, 30));
  Frames(1);
  EXPECT_EQ(input.PointerDelta(), Vector2(0, 0));
}

TEST_F(InputTest, KeysByCodeOrNameWithQuickPresses) {
  input.InjectKey(KeyCode::E, true);
  // Key names match regardless of case and reach the same key as the code does. This release
  // follows a press in the same frame, so it is deferred, and later events stay behind it to keep
  // their order.
  input.InjectKey("E", false);
  input.InjectKey("Left Shift", true);  // queued behind the deferred release
  Frames(1);
  EXPECT_TRUE(input.GetKeyDown("e"));
  EXPECT_TRUE(input.GetKey(KeyCode::E));
  EXPECT_FALSE(input.GetKey(KeyCode::LeftShift));
  Frames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
  EXPECT_FALSE(input.GetKey("e"));
  EXPECT_TRUE(input.GetKeyDown("left shift"));
  Frames(1);
  EXPECT_FALSE(input.GetKeyUp("e"));
  EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
  // Releasing everything still produces a key-up, seen in the next frame, so code waiting for it
  // is not left hanging.
  input.ReleaseAll();
  Frames(1);
  EXPECT_TRUE(input.GetKeyUp("left shift"));
}

TEST_F(InputTest, TouchesCarryPhasesAndMovement) {
  input.InjectTouch(7, TouchPhase::Began, {100, 100});
  input.InjectTouch(7, TouchPhase::Moved, {110, 100});  // waits: the finger began this frame
  Frames(1);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
  EXPECT_EQ(Pointer(), "DH-");  // the first finger is the primary pointer

  // The move to (110, 100) is still waiting from the last frame. Together with this one it gives
  // 10 + 20 = 30 across and 0 - 10 = -10 in y.
  input.InjectTouch(7, TouchPhase::Moved, {130, 90});
  input.InjectTouch(8, TouchPhase::Began, {500, 500});
  Frames(1);
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, -10));  // both moves summed
  EXPECT_EQ(input.GetTouch(0).position, Vector2(130, 90));
  EXPECT_EQ(input.GetTouch(1).fingerId, 8);
  EXPECT_EQ(input.MousePosition(), Vector2(130, 90));

  input.InjectTouch(7, TouchPhase::Ended, {130, 90});
  Frames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // Finger 8 had no event this frame, so it reports Stationary. It does not take over as the
  // pointer either: the button goes up with finger 7.
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(Pointer(), "--U");
  Frames(1);
  ASSERT_EQ(input.TouchCount(), 1);  // ended fingers leave the next frame
  // Finger 8 has moved from index 1 to index 0. An index is not stable between frames, so follow a
  // finger by its fingerId.
  EXPECT_EQ(input.GetTouch(0).fingerId, 8);
}

TEST_F(InputTest, AxesScrollAndJoystick) {
  input.InjectScroll(0.1f);
  // Scroll amounts within a frame add up, 0.1 + 0.2 = 0.3, and fall back to zero in the next
  // frame, unlike the stick, which keeps its value.
  input.InjectScroll(0.2f);
  input.SetJoystick({3, 4});                           // clamped to length 1
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);  // not before the next frame
  Frames(1);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.3f);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.6f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.8f);
  Frames(1);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.8f);  // the stick holds
  // The on-screen stick wins while it is deflected.
  input.SetOnScreenStick({0, -1});
  // Joystick() shows the change at once, without a frame in between, whereas GetAxis above had to
  // wait for one.
  EXPECT_EQ(input.Joystick(), Vector2(0, -1));
  input.SetOnScreenStick({0, 0});
  // Centring the on-screen stick uncovers the earlier joystick value, which was kept at its
  // clamped length: (3, 4) / 5.
  EXPECT_EQ(input.Joystick(), Vector2(0.6f, 0.8f));
}

}  // namespace
