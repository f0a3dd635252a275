// The items of the evidence hunt: a tap finds, a drag does not; and the random names.
#include "game/minigame/hidden_object.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/hunt_world.h"
#include "common/table_rows.h"
#include "platform/input/input.h"

namespace {

using crewtest::HuntWorld;
using platform::TouchPhase;
using platform::Vector2;

struct PressRow {
  const char* name;
  int screenHeight;
  float movePixels;  // how far the pointer moves between the press and the release
  bool finds;
};
using crewtest::PrintTo;

class HiddenObjectTapTest : public HuntWorld, public ::testing::WithParamInterface<PressRow> {};

// A press and release on an item finds it when the pointer stayed within the tap distance (12
// pixels on a 720-pixel-high screen); beyond it the press is a drag: the view pans with the
// pointer and nothing is found. Within it the view does not move at all.
TEST_P(HiddenObjectTapTest, APressFindsOnlyWhenThePointerStayedWithinTheTapDistance) {
  const PressRow& row = GetParam();
  engine->GetScreen().SetSize(row.screenHeight * 16 / 9, row.screenHeight);
  Open();
  engine->GetInput().InjectScroll(2.0f);  // zoomed in, so the view has room to pan
  Frames(1);
  HiddenObject& item = *Item("Wallet");
  const float cameraX = scene->camera->Object().Position().x;
  const Vector2 at = scene->ScreenOf(item);
  scene->DragAt(at, at + Vector2(row.movePixels, 0), 4);
  EXPECT_EQ(!item.m_CanDetect, row.finds);
  const bool pans = row.movePixels > PanZoom::TapSlop(*engine);
  const float unitsPerPixel =
      2.0f * scene->camera->orthographicSize / static_cast<float>(row.screenHeight);
  EXPECT_NEAR(scene->camera->Object().Position().x,
              cameraX - (pans ? row.movePixels * unitsPerPixel : 0.0f), 1e-3f);
}

const PressRow kPresses[] = {
    {"Still", 1080, 0.0f, true},
    {"WithinTheTapDistance", 1080, 10.0f, true},
    {"FifteenPixelsOnALargeScreen", 1080, 15.0f, true},
    {"FifteenPixelsOnASmallScreen", 720, 15.0f, false},
    {"Dragged", 1080, 40.0f, false},
};
INSTANTIATE_TEST_SUITE_P(Presses, HiddenObjectTapTest, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

class HiddenObjectTest : public HuntWorld {};

// A second finger on the screen during the press makes it a pinch, not a tap.
TEST_F(HiddenObjectTest, ASecondFingerDuringThePressFindsNothing) {
  Open();
  HiddenObject& item = *Item("Wallet");
  const Vector2 at = scene->ScreenOf(item);
  platform::Input& input = engine->GetInput();
  input.InjectTouch(1, TouchPhase::Began, at);
  Frames(1);
  input.InjectTouch(2, TouchPhase::Began, {200, 300});
  Frames(1);
  input.InjectTouch(2, TouchPhase::Ended, {200, 300});
  Frames(1);
  input.InjectTouch(1, TouchPhase::Ended, at);
  Frames(1);
  EXPECT_TRUE(item.m_CanDetect);

  input.InjectTouch(3, TouchPhase::Began, at);
  Frames(1);
  input.InjectTouch(3, TouchPhase::Ended, at);
  Frames(1);
  EXPECT_FALSE(item.m_CanDetect) << "a finger alone taps";
}

// An item not in the list, or found already, ignores taps.
TEST_F(HiddenObjectTest, AnItemNotListedIsNotFound) {
  Restart({.levels = {{"Knife", "Gun", "Phone", "Wallet", "Key", "Ring"}}});
  Open();
  ASSERT_EQ(Hunt().m_HiddenObjects.size(), 1u);
  HiddenObject& pooled = *Hunt().m_HiddenObjects[0];
  Tap(pooled);
  Seconds(1.0f);
  EXPECT_TRUE(pooled.m_CanDetect);
  EXPECT_EQ(Hunt().m_HiddenObjects.size(), 1u);
}

TEST_F(HiddenObjectTest, RandomNamesAreFiveLettersOrDigits) {
  Open();
  HiddenObject& item = *scene->items[0][0];
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    const std::string name = item.GenerateRandomName();
    EXPECT_EQ(name.size(), 5u);
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    names.insert(name);
  }
  EXPECT_GT(names.size(), 15u);
}

}  // namespace
