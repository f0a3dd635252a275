// Presses that hit no UI element go through the main camera to the collider under the pointer.
#include <gtest/gtest.h>

#include "common/ui_test_world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"

namespace {

using crewtest::Trace;
using platform::BoxCollider;
using platform::Camera;
using platform::Component;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// Records OnMouseDown under a tag.
class PressRecorder : public Component {
 public:
  PressRecorder(Trace& t, std::string tag) : trace(t), tag(std::move(tag)) {}
  void OnMouseDown() override { trace.Add(tag); }
  Trace& trace;
  std::string tag;
};

class WorldPressTest : public crewtest::UiTestWorld {
 protected:
  WorldPressTest() {
    SceneObject& cam = Make("Main Camera");
    cam.SetTag("MainCamera");
    cam.SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    // A 2x2x2 box straight ahead, with two recording components.
    box = &Make("Evidence");
    box->AddComponent<BoxCollider>(Vector3(2, 2, 2));
    box->AddComponent<PressRecorder>(trace, "a");
    box->AddComponent<PressRecorder>(trace, "b").SetEnabled(false);
    box->AddComponent<PressRecorder>(trace, "c");
  }
  SceneObject* box = nullptr;
  Trace trace;
};

TEST_F(WorldPressTest, PressOnEmptyUiReachesTheColliderUnderThePointer) {
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "a c");  // every enabled component, once per press
  trace.Clear();
  ClickAt({50, 50});  // beside the box
  EXPECT_EQ(trace.Joined(), "");
}

TEST_F(WorldPressTest, UiOverTheColliderTakesThePress) {
  MakeImage("Hud", nullptr, {0, 0}, {300, 300});
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "");
}

TEST_F(WorldPressTest, IgnoreRaycastLayerIsNotPressed) {
  box->SetLayer(engine.GetLayers().NameToLayer("Ignore Raycast"));
  ClickAt(Centre());
  EXPECT_EQ(trace.Joined(), "");
}

}  // namespace
