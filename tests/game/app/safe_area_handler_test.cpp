// The safe-area handler: its rectangle's anchors follow the screen's safe area.
#include "game/app/safe_area_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "common/table_rows.h"
#include "common/ui_test_world.h"

namespace {

using crewtest::PrintTo;
using platform::Rect;
using platform::Vector2;

// Gives the tests a screen whose size and safe area they can set and a panel under the canvas to
// watch. The screen is set before MakeHandler, because the handler applies the safe area as soon
// as it is added.
class SafeAreaTest : public crewtest::UiTestWorld {
 protected:
  // A full-screen panel with the handler, as the gameplay canvas's layers have it.
  SafeAreaHandler& MakeHandler() {
    platform::SceneObject& o = Make("Layer", canvasObject);
    panel = &o.AddComponent<platform::RectTransform>();
    // Full stretch with no size delta makes the panel's rectangle depend on its anchors alone, so
    // the anchors can be compared with the safe area directly.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    return o.AddComponent<SafeAreaHandler>();
  }
  void SetScreen(int width, int height, Rect safe) {
    engine.GetScreen().SetSize(width, height);
    engine.GetScreen().SetSafeArea(safe);
  }
  // Counts how often the handler applied a safe area by its log lines; rfind from position 0
  // matches only at the start of a line.
  int Applied() {
    int n = 0;
    for (const platform::LogLine& l : engine.GetLog().Lines()) {
      n += l.text.rfind("Safe Area applied: ", 0) == 0 ? 1 : 0;
    }
    return n;
  }

  platform::RectTransform* panel = nullptr;
};

struct SafeAreaRow {
  const char* name;
  int width, height;
  Rect safe;
  Vector2 anchorMin, anchorMax;
};

// Each minimum is the safe rectangle's corner divided by the screen size, each maximum is corner
// plus extent divided by it. SmallWindowInsetAllRound: 40 / 1280 = 0.03125 and (40 + 1200) / 1280
// = 0.96875 across, 20 / 720 and (20 + 680) / 720 up.
const SafeAreaRow kScreens[] = {
    {"WholeScreen", 1920, 1080, {0, 0, 1920, 1080}, {0, 0}, {1, 1}},
    {"NotchOnTheLeft", 2400, 1080, {120, 0, 2280, 1080}, {0.05f, 0}, {1, 1}},
    {"NotchOnTheRight", 2400, 1080, {0, 0, 2280, 1080}, {0, 0}, {0.95f, 1}},
    {"RoundedCornersAndHomeBar",
     2532,
     1170,
     {141, 63, 2250, 1107},
     {141.0f / 2532, 63.0f / 1170},
     {2391.0f / 2532, 1}},
    {"SmallWindowInsetAllRound",
     1280,
     720,
     {40, 20, 1200, 680},
     {0.03125f, 20.0f / 720},
     {0.96875f, 700.0f / 720}},
    {"Portrait", 1080, 2400, {0, 90, 1080, 2250}, {0, 0.0375f}, {1, 0.975f}},
};

class SafeAreaTableTest : public SafeAreaTest, public ::testing::WithParamInterface<SafeAreaRow> {};

TEST_P(SafeAreaTableTest, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
  const SafeAreaRow& row = GetParam();
  SetScreen(row.width, row.height, row.safe);
  SafeAreaHandler& handler = MakeHandler();  // applied on creation
  // Checked without running a frame, which shows that adding the component is enough.
  EXPECT_NEAR(panel->AnchorMin().x, row.anchorMin.x, 1e-6);
  EXPECT_NEAR(panel->AnchorMin().y, row.anchorMin.y, 1e-6);
  EXPECT_NEAR(panel->AnchorMax().x, row.anchorMax.x, 1e-6);
  EXPECT_NEAR(panel->AnchorMax().y, row.anchorMax.y, 1e-6);
  EXPECT_EQ(handler.lastSafeArea, row.safe);
  EXPECT_EQ(handler.rectTransform.Get(), panel);
  // The layer covers the safe rectangle on screen.
  const Rect onScreen = panel->ScreenRect();
  EXPECT_NEAR(onScreen.x, row.safe.x, 0.01);
  EXPECT_NEAR(onScreen.y, row.safe.y, 0.01);
  EXPECT_NEAR(onScreen.width, row.safe.width, 0.01);
  EXPECT_NEAR(onScreen.height, row.safe.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaTableTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeAreaTest, AChangeIsAppliedInTheNextFrameAndOnlyThen) {
  SetScreen(1280, 720, {40, 20, 1200, 680});
  MakeHandler();
  EXPECT_TRUE(engine.GetLog().Contains(
      "Safe Area applied: (x:40.00, y:20.00, width:1200.00, height:680.00)",
      platform::LogLevel::Info));
  // The one application was at creation; thirty frames with the same screen add none.
  Frames(30);
  EXPECT_EQ(Applied(), 1) << "an unchanged safe area is not applied again";

  // The device turned the other way round: the notch is now on the right.
  engine.GetScreen().SetSafeArea({0, 20, 1200, 680});
  Frames(1);
  EXPECT_EQ(Applied(), 2);
  EXPECT_FLOAT_EQ(panel->AnchorMin().x, 0.0f);
  // The right edge is now (0 + 1200) / 1280 = 0.9375.
  EXPECT_FLOAT_EQ(panel->AnchorMax().x, 0.9375f);

  // The window grew but the safe rectangle is the same: the fractions are of the new size.
  engine.GetScreen().SetSize(1600, 720);
  Frames(1);
  EXPECT_EQ(Applied(), 3);
  EXPECT_FLOAT_EQ(panel->AnchorMax().x, 0.75f);
}

// With a width and height of 0 there is no fraction to compute, so the anchors keep the full
// stretch from MakeHandler.
TEST_F(SafeAreaTest, AScreenWithNoSizeLeavesTheAnchorsAlone) {
  SetScreen(0, 0, {0, 0, 0, 0});
  MakeHandler();
  Frames(5);
  EXPECT_EQ(panel->AnchorMin(), Vector2(0, 0));
  EXPECT_EQ(panel->AnchorMax(), Vector2(1, 1));
  // One warning for creation and five frames together: the state is reported once, not in every
  // frame.
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Warning), 1u);
  SetScreen(1280, 720, {40, 20, 1200, 680});  // the window appears
  Frames(1);
  // The handler kept watching, so a usable size is picked up in the next frame: 40 / 1280 =
  // 0.03125.
  EXPECT_FLOAT_EQ(panel->AnchorMin().x, 0.03125f);
}

// The object is made without a RectTransform, and the frames after creation must run without one
// too.
TEST_F(SafeAreaTest, WithoutARectangleItSaysSoAndDoesNothing) {
  SafeAreaHandler& handler = Make("Plain").AddComponent<SafeAreaHandler>();
  Frames(3);
  EXPECT_FALSE(handler.rectTransform);
  EXPECT_TRUE(engine.GetLog().Contains("has no RectTransform", platform::LogLevel::Error));
}

}  // namespace
