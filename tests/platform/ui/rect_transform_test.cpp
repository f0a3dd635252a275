// RectTransform: rectangles from anchors, pivot, position and size on several screens, and the
// agreement between a UI element's rectangle and its scene object's world position.
#include <gtest/gtest.h>

#include <cmath>

#include "common/table_rows.h"
#include "common/ui_test_world.h"
#include "platform/tween/tween_manager.h"

namespace {

using crewtest::PrintTo;

using platform::Rect;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Comparing the four numbers one by one lets a failure name the edge or size that is off. The
// default tolerance is a hundredth of a pixel, which leaves room for float error at coordinates in
// the thousands.
void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// One row of the table. The rows fill it by position, so a field added, removed or moved here has
// to be matched in every row. Positions and sizes given to the element are in canvas units, while
// the expected rectangle is in screen pixels with its origin at the bottom left and y going up.
struct RectCase {
  const char* name;
  int screenWidth, screenHeight;
  // Where the two anchors are equal on an axis, sizeDelta is the size itself; where they differ,
  // it is added to the stretch between them. With anchors 0 and 1 on a 1920-wide canvas, -100
  // gives 1820.
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  float scale;  // the element's local scale
  bool nested;  // under a 400x300 panel centred on the canvas
  Rect expected;
};

// Joins the shared UI world to the row parameter, so each row gets a newly built world and no
// element or screen size carries over from the row before.
class RectTransformTable : public crewtest::UiTestWorld,
                           public ::testing::WithParamInterface<RectCase> {};

// Per axis, the size is the anchors' share of the parent plus sizeDelta. The pivot lies at the
// same fraction between the anchors, moved by the anchored position, and the local scale then
// shrinks the size around it. StretchInset: the width is 1920 - 100 = 1820, the pivot is at 960,
// and so x = 960 - 0.5 * 1820 = 50.
TEST_P(RectTransformTable, ScreenRectFollowsTheLayoutRules) {
  const RectCase& c = GetParam();
  engine.GetScreen().SetSize(c.screenWidth, c.screenHeight);
  SceneObject* parent = canvasObject;
  // On the 1920x1080 screen this panel covers x 760..1160 and y 390..690, the edges from which the
  // nested rows are worked out. On the ultra-wide screen it is 400 * 1.1547 = 461.9 pixels wide,
  // still centred at 1280.
  if (c.nested) parent = &MakeRect("Panel", nullptr, {0, 0}, {400, 300});
  SceneObject& o = Make("Element", parent);
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetSizeDelta(c.sizeDelta);
  rt.SetAnchoredPosition(c.anchored);
  // The scale acts around the pivot, which stays put. A 200x100 element at half scale starts at
  // 910, 515 with a centred pivot, but at 960, 540 with its pivot in the bottom-left corner.
  o.SetLocalScale(Vector3(c.scale, c.scale, 1));
  // No frame is run between the setters and this read, so the rectangle has to be current without
  // waiting for a layout pass.
  ExpectRectNear(rt.ScreenRect(), c.expected);
  // The pivot's screen point is the object's world position.
  const Rect r = rt.ScreenRect();
  // World units equal screen pixels here. For CentredWithOffset the rectangle starts at 960 and is
  // 200 wide, so the object stands at 960 + 0.5 * 200 = 1060. The width is the scaled one, so the
  // rule holds for the half-scale rows as well.
  EXPECT_NEAR(o.Position().x, r.x + c.pivot.x * r.width, 0.01f);
  EXPECT_NEAR(o.Position().y, r.y + c.pivot.y * r.height, 0.01f);
}

// 1280x720: scale 2/3. 2560x1080: scale sqrt(4/3) = 1.1547, canvas 2217.0 x 935.3 units.
const float kWide = std::sqrt(4.0f / 3.0f);

// Each row's name becomes part of a test name, so it must be unique in the table and free of
// spaces and punctuation. NestedTopLeftCorner: the panel's corner 760, 690 moved by 10, -10 is the
// element's top left, so its bottom is 680 - 50 = 630. UltraWideTopRight: the offset of 20 and the
// size of 100 both grow by kWide, so the left edge is 2560 - 120 * kWide.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformTable,
    ::testing::Values(RectCase{"StretchFull",
                               1920,
                               1080,
                               {0, 0},
                               {1, 1},
                               {0.5f, 0.5f},
                               {0, 0},
                               {0, 0},
                               1,
                               false,
                               {0, 0, 1920, 1080}},
                      RectCase{"StretchInset",
                               1920,
                               1080,
                               {0, 0},
                               {1, 1},
                               {0.5f, 0.5f},
                               {0, 0},
                               {-100, -50},
                               1,
                               false,
                               {50, 25, 1820, 1030}},
                      RectCase{"CentredWithOffset",
                               1920,
                               1080,
                               {0.5f, 0.5f},
                               {0.5f, 0.5f},
                               {0.5f, 0.5f},
                               {100, 50},
                               {200, 100},
                               1,
                               false,
                               {960, 540, 200, 100}},
                      RectCase{"PivotBottomLeftAtTopRightCorner",
                               1920,
                               1080,
                               {1, 1},
                               {1, 1},
                               {0, 0},
                               {-300, -200},
                               {300, 200},
                               1,
                               false,
                               {1620, 880, 300, 200}},
                      RectCase{"PivotTopRightAtBottomLeftCorner",
                               1920,
                               1080,
                               {0, 0},
                               {0, 0},
                               {1, 1},
                               {300, 200},
                               {300, 200},
                               1,
                               false,
                               {0, 0, 300, 200}},
                      RectCase{"NestedBottomHalfOfPanel",
                               1920,
                               1080,
                               {0, 0},
                               {1, 0.5f},
                               {0.5f, 0.5f},
                               {0, 0},
                               {0, 0},
                               1,
                               true,
                               {760, 390, 400, 150}},
                      RectCase{"NestedTopLeftCorner",
                               1920,
                               1080,
                               {0, 1},
                               {0, 1},
                               {0, 1},
                               {10, -10},
                               {50, 50},
                               1,
                               true,
                               {770, 630, 50, 50}},
                      RectCase{"HalfScaleAroundCentrePivot",
                               1920,
                               1080,
                               {0.5f, 0.5f},
                               {0.5f, 0.5f},
                               {0.5f, 0.5f},
                               {0, 0},
                               {200, 100},
                               0.5f,
                               false,
                               {910, 515, 100, 50}},
                      RectCase{"HalfScaleAroundCornerPivot",
                               1920,
                               1080,
                               {0.5f, 0.5f},
                               {0.5f, 0.5f},
                               {0, 0},
                               {0, 0},
                               {200, 100},
                               0.5f,
                               false,
                               {960, 540, 100, 50}},
                      RectCase{"Small16by9Centred",
                               1280,
                               720,
                               {0.5f, 0.5f},
                               {0.5f, 0.5f},
                               {0.5f, 0.5f},
                               {100, 50},
                               {200, 100},
                               1,
                               false,
                               {640, 360, 200.0f * 2 / 3, 100.0f * 2 / 3}},
                      RectCase{"Small16by9Stretch",
                               1280,
                               720,
                               {0, 0},
                               {1, 1},
                               {0.5f, 0.5f},
                               {0, 0},
                               {-60, -60},
                               1,
                               false,
                               {20, 20, 1240, 680}},
                      RectCase{"UltraWideStretch",
                               2560,
                               1080,
                               {0, 0},
                               {1, 1},
                               {0.5f, 0.5f},
                               {0, 0},
                               {0, 0},
                               1,
                               false,
                               {0, 0, 2560, 1080}},
                      RectCase{"UltraWideTopRight",
                               2560,
                               1080,
                               {1, 1},
                               {1, 1},
                               {1, 1},
                               {-20, -20},
                               {100, 100},
                               1,
                               false,
                               {2560 - 120 * kWide, 1080 - 120 * kWide, 100 * kWide, 100 * kWide}},
                      RectCase{"UltraWideNestedRightHalf",
                               2560,
                               1080,
                               {0.5f, 0},
                               {1, 1},
                               {0.5f, 0.5f},
                               {0, 0},
                               {0, 0},
                               1,
                               true,
                               {1280, 540 - 150 * kWide, 200 * kWide, 300 * kWide}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

// The fixture for tests that run once with steps of their own; the table's fixture above runs one
// body for each row instead.
class RectTransformTest : public crewtest::UiTestWorld {};

// With the default match the factor is the geometric mean of the width and height ratios to
// 1920x1080. For 2560x1080 that is sqrt(1.3333 * 1) = 1.1547, where a plain average would give
// 1.1667. The factor is read straight after each change, with no frame between.
TEST_F(RectTransformTest, CanvasScaleFactorFollowsTheScreen) {
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
  engine.GetScreen().SetSize(1280, 720);
  EXPECT_NEAR(canvas->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
  engine.GetScreen().SetSize(2560, 1080);
  EXPECT_NEAR(canvas->ScaleFactor(), kWide, 1e-5f);
  // A match of 1 follows the height alone, 1080 / 1080 = 1, and a match of 0 the width alone, 2560
  // / 1920 = 1.3333.
  canvas->matchWidthOrHeight = 1.0f;
  EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-5f);
  canvas->matchWidthOrHeight = 0.0f;
  EXPECT_NEAR(canvas->ScaleFactor(), 2560.0f / 1920.0f, 1e-5f);
}

// The world position and the anchored position are two views of one placement: writing either must
// show in the other and in the rectangle, with no frame run between.
TEST_F(RectTransformTest, MovingTheObjectMovesTheRectAndBack) {
  SceneObject& panel = MakeImage("Panel", nullptr, {0, 150}, {600, 400});
  RectTransform& rt = *panel.GetComponent<RectTransform>();
  const Rect before = rt.ScreenRect();
  // Saved before the move, so that the return trip can be compared with the exact starting point.
  const Vector3 home = panel.Position();
  EXPECT_NEAR(home.y, 540 + 150, 1e-3f);

  panel.SetPosition(Vector3(home.x, -1000, home.z));
  // The pivot is centred and the panel 400 high, so its bottom edge lies 200 below the object's
  // position. The x must not change, because the move touched y alone.
  ExpectRectNear(rt.ScreenRect(), {before.x, -1000 - 200, 600, 400});
  // The anchored position counts from the canvas centre at y 540, so world -1000 reads as -1540.
  EXPECT_NEAR(rt.AnchoredPosition().y, -1000 - 540, 1e-3f);

  // Going back must restore both views exactly; an offset added on each conversion would show up
  // here.
  panel.SetPosition(home);
  ExpectRectNear(rt.ScreenRect(), before);
  EXPECT_NEAR(rt.AnchoredPosition().y, 150, 1e-3f);

  // Setting the anchored position moves the object at once.
  rt.SetAnchoredPosition({0, 0});
  EXPECT_NEAR(panel.Position().y, 540, 1e-3f);
}

// The tween writes the object's world y and knows nothing of anchors, so the rectangle has to be
// derived from the moved object. Half a second covers the quarter-second tween with time to spare,
// so the checks see its end value and not a point on the way.
TEST_F(RectTransformTest, SlideTweensOnWorldYKeepTheRectInStep) {
  SceneObject& panel = MakeImage("Panel", nullptr, {0, 0}, {600, 400});
  RectTransform& rt = *panel.GetComponent<RectTransform>();
  // Read before the first tween, since that one leaves the panel far below the screen.
  const float homeY = panel.Position().y;
  engine.Tweens().MoveY(panel, -1000, 0.25f);
  Seconds(0.5f);
  EXPECT_NEAR(rt.ScreenRect().y, -1200, 1e-2f);
  engine.Tweens().MoveY(panel, homeY, 0.25f);
  Seconds(0.5f);
  // A 600x400 panel centred on 960, 540 starts at 960 - 300 = 660 and 540 - 200 = 340.
  ExpectRectNear(rt.ScreenRect(), {660, 340, 600, 400});
}

// The anchored position in canvas units is what survives a resize, and the world position is
// worked out again from it. Had the badge kept its world x of 1900, it would stand 660 pixels from
// the new right edge, not about 23.
TEST_F(RectTransformTest, ScreenResizeKeepsTheAnchoredPosition) {
  SceneObject& badge = Make("Badge", canvasObject);
  RectTransform& rt = badge.AddComponent<RectTransform>();
  // Anchors and pivot all sit in the top-right corner, so the object's position is the badge's own
  // corner, 20 units in from the screen's: 1920 - 20 = 1900.
  rt.SetAnchors({1, 1}, {1, 1});
  rt.SetPivot({1, 1});
  rt.SetSizeDelta({100, 100});
  rt.SetAnchoredPosition({-20, -20});
  Frames(1);
  EXPECT_NEAR(badge.Position().x, 1900, 1e-3f);
  engine.GetScreen().SetSize(2560, 1080);
  Frames(1);  // the layout pass follows the new screen
  // The margin of 20 units is now 20 * 1.1547 = 23.1 pixels, which puts the corner at about
  // 2536.9, 1056.9.
  EXPECT_NEAR(badge.Position().x, 2560 - 20 * kWide, 1e-2f);
  EXPECT_NEAR(badge.Position().y, 1080 - 20 * kWide, 1e-2f);
  EXPECT_NEAR(rt.AnchoredPosition().x, -20, 1e-3f);
}

// SetParent has to rewrite the button's local values so that it stays where it was. The button is
// centred at 960 - 400 + 50 = 610, 560. With its old local values under the new parent it would
// land at 1385, 650 and measure 40x20 instead of 80x40.
TEST_F(RectTransformTest, ReparentingKeepsTheRectOnScreen) {
  SceneObject& left = MakeRect("Left", nullptr, {-400, 0}, {300, 300});
  SceneObject& right = MakeRect("Right", nullptr, {400, 100}, {200, 200});
  // The half scale makes the new parent differ in size as well as in place, so correcting the
  // position alone would not pass.
  right.SetLocalScale(Vector3(0.5f, 0.5f, 1));
  SceneObject& button = MakeImage("Button", &left, {50, 20}, {80, 40});
  const Rect before = button.GetComponent<RectTransform>()->ScreenRect();
  button.SetParent(&right);
  ExpectRectNear(button.GetComponent<RectTransform>()->ScreenRect(), before);
}

// A child's rectangle depends on its parent's size, so changing the parent must show in the child
// although nothing on the child is set again.
TEST_F(RectTransformTest, ParentSizeChangeKeepsStretchedChildrenAttached) {
  SceneObject& panel = MakeRect("Panel", nullptr, {0, 0}, {400, 300});
  SceneObject& footer = Make("Footer", &panel);
  RectTransform& rt = footer.AddComponent<RectTransform>();
  // Stretched along the panel's bottom edge: the width follows the panel, while the height has
  // equal anchors and stays at the 40 of sizeDelta.
  rt.SetAnchors({0, 0}, {1, 0});
  rt.SetPivot({0.5f, 0});
  rt.SetSizeDelta({0, 40});
  rt.SetAnchoredPosition({0, 0});
  panel.GetComponent<RectTransform>()->SetSizeDelta({800, 600});
  // The panel now covers x 560..1360 and y 240..840, so the footer is 800 wide and rests on 240.
  // With the old panel size it would still be 400 wide at 760, 390.
  ExpectRectNear(rt.ScreenRect(), {560, 240, 800, 40});
}

}  // namespace
