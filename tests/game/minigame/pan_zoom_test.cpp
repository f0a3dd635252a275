// The evidence hunt's view: the picture fitted to the screen, the zoom limits, drags to the
// picture's edges, pinches and the wheel; and the spinning fan.
#include "game/minigame/pan_zoom.h"

#include <gtest/gtest.h>

#include <string>

#include "common/hunt_world.h"
#include "common/table_rows.h"
#include "game/minigame/fan_rotation.h"
#include "platform/input/input.h"

namespace {

using crewtest::HuntWorld;
using platform::TouchPhase;
using platform::Vector2;

constexpr float kNear = 1e-3f;

struct ViewRow {
  const char* name;
  int width, height;      // the screen
  Vector2 picturePixels;  // the picture's shape
};
using crewtest::PrintTo;

class PanZoomTest : public HuntWorld {
 protected:
  void OpenOn(int width, int height, Vector2 picturePixels = {1920, 1080}) {
    Restart({.picturePixels = picturePixels});
    engine->GetScreen().SetSize(width, height);
    Open();
  }
  float Size() const { return scene->camera->orthographicSize; }
  platform::Vector3 CameraAt() const { return scene->camera->Object().Position(); }
  platform::Bounds Picture() const {
    return scene->pictures[0]->GetComponent<platform::SpriteRenderer>()->GetBounds();
  }
  // The view's rectangle in the world.
  float ViewLeft() const { return CameraAt().x - Size() * scene->camera->Aspect(); }
  float ViewRight() const { return CameraAt().x + Size() * scene->camera->Aspect(); }
  float ViewBottom() const { return CameraAt().y - Size(); }
  float ViewTop() const { return CameraAt().y + Size(); }
  Vector2 Screen(float fx, float fy) const {
    return {fx * static_cast<float>(engine->GetScreen().Width()),
            fy * static_cast<float>(engine->GetScreen().Height())};
  }
  void Wheel(float steps) {
    engine->GetInput().InjectScroll(steps);
    Frames(1);
  }
  void Touch(int finger, TouchPhase phase, Vector2 at) {
    engine->GetInput().InjectTouch(finger, phase, at);
  }
};

class PanZoomViewTest : public PanZoomTest, public ::testing::WithParamInterface<ViewRow> {};

// On every screen and with every picture shape the picture is stretched to fill the view
// exactly, and the start is the furthest the view zooms out. Zoomed in, drags stop with the
// view's edge on the picture's edge; the wheel and a pinch zoom out only back to the start.
TEST_P(PanZoomViewTest, ThePictureFillsTheViewAndTheViewStaysInside) {
  const ViewRow& row = GetParam();
  OpenOn(row.width, row.height, row.picturePixels);
  const float aspect = static_cast<float>(row.width) / static_cast<float>(row.height);
  const platform::Bounds picture = Picture();
  EXPECT_NEAR(picture.extents.y, 5.0f, kNear);
  EXPECT_NEAR(picture.extents.x, 5.0f * aspect, kNear);
  EXPECT_NEAR(picture.center.x, 0.0f, kNear);
  EXPECT_NEAR(picture.center.y, 0.0f, kNear);
  EXPECT_NEAR(scene->panZoom->zoomOutMax, 5.0f, kNear);
  EXPECT_NEAR(ViewLeft(), picture.Min().x, kNear);
  EXPECT_NEAR(ViewRight(), picture.Max().x, kNear);
  EXPECT_NEAR(ViewBottom(), picture.Min().y, kNear);
  EXPECT_NEAR(ViewTop(), picture.Max().y, kNear);
  Wheel(-3.0f);
  EXPECT_NEAR(Size(), 5.0f, kNear) << "no further out than the start";

  Wheel(2.0f);
  EXPECT_NEAR(Size(), 3.0f, kNear);
  scene->DragAt(Screen(0.8f, 0.5f), Screen(0.2f, 0.5f));
  EXPECT_NEAR(ViewRight(), picture.Max().x, kNear);
  scene->DragAt(Screen(0.2f, 0.5f), Screen(0.8f, 0.5f));
  scene->DragAt(Screen(0.2f, 0.5f), Screen(0.8f, 0.5f));
  EXPECT_NEAR(ViewLeft(), picture.Min().x, kNear);
  scene->DragAt(Screen(0.5f, 0.2f), Screen(0.5f, 0.8f));
  EXPECT_NEAR(ViewBottom(), picture.Min().y, kNear);
  scene->DragAt(Screen(0.5f, 0.8f), Screen(0.5f, 0.2f));
  scene->DragAt(Screen(0.5f, 0.8f), Screen(0.5f, 0.2f));
  EXPECT_NEAR(ViewTop(), picture.Max().y, kNear);

  // Fingers closing a long way: back to the start, no further, still inside the picture.
  Touch(1, TouchPhase::Began, Screen(0.2f, 0.5f));
  Touch(2, TouchPhase::Began, Screen(0.8f, 0.5f));
  Frames(1);
  Touch(1, TouchPhase::Moved, Screen(0.49f, 0.5f));
  Touch(2, TouchPhase::Moved, Screen(0.51f, 0.5f));
  Frames(1);
  EXPECT_NEAR(Size(), 5.0f, kNear);
  EXPECT_NEAR(ViewLeft(), picture.Min().x, kNear);
  EXPECT_NEAR(ViewTop(), picture.Max().y, kNear);
}

const ViewRow kViews[] = {
    {"Screen1280x720Picture16x9", 1280, 720, {1920, 1080}},
    {"Screen1280x720Picture4x3", 1280, 720, {1600, 1200}},
    {"Screen1280x720Picture1x1", 1280, 720, {1000, 1000}},
    {"Screen1920x1080Picture16x9", 1920, 1080, {1920, 1080}},
    {"Screen1920x1080Picture4x3", 1920, 1080, {1600, 1200}},
    {"Screen1920x1080Picture1x1", 1920, 1080, {1000, 1000}},
    {"Screen720x1280Picture16x9", 720, 1280, {1920, 1080}},
    {"Screen720x1280Picture4x3", 720, 1280, {1600, 1200}},
    {"Screen720x1280Picture1x1", 720, 1280, {1000, 1000}},
    {"Screen1024x768Picture16x9", 1024, 768, {1920, 1080}},
    {"Screen1024x768Picture4x3", 1024, 768, {1600, 1200}},
    {"Screen1024x768Picture1x1", 1024, 768, {1000, 1000}},
};
INSTANTIATE_TEST_SUITE_P(Views, PanZoomViewTest, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

// Two fingers that move together, or turn about each other, keep their distance and leave the
// zoom alone; spreading them by 100 pixels zooms in by one unit.
TEST_F(PanZoomTest, APinchZoomsByTheChangeOfTheFingersDistanceOnly) {
  OpenOn(1920, 1080);
  Wheel(2.0f);
  const platform::Vector3 before = CameraAt();
  Vector2 a(800, 540), b(1100, 540);
  Touch(1, TouchPhase::Began, a);
  Touch(2, TouchPhase::Began, b);
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    a += Vector2(40, 25);
    b += Vector2(40, 25);
    Touch(1, TouchPhase::Moved, a);
    Touch(2, TouchPhase::Moved, b);
    Frames(1);
  }
  const Vector2 mid = (a + b) * 0.5f;
  Touch(1, TouchPhase::Moved, mid + Vector2(0, 150));  // a quarter turn about the middle
  Touch(2, TouchPhase::Moved, mid - Vector2(0, 150));
  Frames(1);
  EXPECT_NEAR(Size(), 3.0f, kNear);
  EXPECT_NEAR(CameraAt().x, before.x, kNear) << "a pinch does not drag";
  EXPECT_NEAR(CameraAt().y, before.y, kNear);

  Touch(1, TouchPhase::Moved, mid + Vector2(0, 200));
  Touch(2, TouchPhase::Moved, mid - Vector2(0, 200));
  Frames(1);
  EXPECT_NEAR(Size(), 2.0f, kNear);
}

// A press that begins on the interface (the hint button) does not drag the picture.
TEST_F(PanZoomTest, ADragFromTheInterfaceLeavesTheViewAlone) {
  OpenOn(1920, 1080);
  Wheel(2.0f);
  const platform::Vector3 before = CameraAt();
  const Vector2 hint = platform::FindRectTransform(*scene->hintBtn)->ScreenRect().Center();
  scene->DragAt(hint, hint - Vector2(600, -300));
  EXPECT_NEAR(CameraAt().x, before.x, kNear);
  EXPECT_NEAR(CameraAt().y, before.y, kNear);
}

TEST_F(PanZoomTest, TheTapDistanceFollowsTheScreenHeight) {
  engine->GetScreen().SetSize(1280, 720);
  EXPECT_FLOAT_EQ(PanZoom::TapSlop(*engine), 12.0f);
  engine->GetScreen().SetSize(1920, 1080);
  EXPECT_FLOAT_EQ(PanZoom::TapSlop(*engine), 18.0f);
}

TEST_F(PanZoomTest, TheFanTurnsAboutItsOwnAxisAtItsRate) {
  platform::SceneObject& fan = engine->CreateObject("Fan");
  fan.SetLocalEulerAngles({30, 0, 0});
  FanRotation& spin = fan.AddComponent<FanRotation>();
  Seconds(0.5f);
  EXPECT_NEAR(fan.LocalEulerAngles().z, 50.0f, 0.1f);
  EXPECT_NEAR(fan.LocalEulerAngles().x, 30.0f, 0.1f);
  spin.rotationSpeed = -20.0f;
  Seconds(1.0f);
  EXPECT_NEAR(fan.LocalEulerAngles().z, 30.0f, 0.1f);
}

}  // namespace
