// The lifecycle handler: the calls a scene lists for the first frame, enable, disable and
// destroy of its object.
#include "game/app/enable_disable_handler.h"

#include <gtest/gtest.h>

#include "common/content_test_support.h"

namespace {

using contenttest::Counter;

// Builds a scene from JSON in which an inactive Panel calls methods on the Target's Counter. The
// handler type is registered under the name the JSON uses before the build is loaded, and the
// tests then load "Main" and drive the Panel by hand.
class EnableDisableHandlerTest : public contenttest::ContentWorld {
 protected:
  EnableDisableHandlerTest() {
    registry.Register<Enable_Disable_Handler>("Enable_Disable_Handler");
    // Each list adds its own power of ten to the counter, so the value tells which ran how often.
    content.Scene("Main", R"({"objects": [
      {"name": "Target", "components": [{"type": "Counter"}]},
      {"name": "Panel", "active": false, "components": [{"type": "Enable_Disable_Handler",
        "start": [{"target": "@Target", "component": "Counter", "method": "Add", "arg": 1}],
        "onEnable": [{"target": "@Target", "component": "Counter", "method": "Add", "arg": 10},
                     {"target": "@Target", "component": "Counter", "method": "Say",
                      "arg": "shown"}],
        "onDisable": [{"target": "@Target", "component": "Counter", "method": "Add", "arg": 100}],
        "onDestroy": [{"target": "@Target", "component": "Counter", "method": "Add",
                       "arg": 1000}]}]}]})");
    content.Build({"Main"});
    LoadBuild();
  }
};

TEST_F(EnableDisableHandlerTest, EachLifecyclePointRunsItsList) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Main")) << LogText();
  Counter* counter = Get<Counter>("Target");
  platform::SceneObject* panel = engine.FindByPath("Panel");
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(panel, nullptr);
  Frames(1);
  EXPECT_EQ(counter->value, 0) << "an inactive object runs nothing";

  panel->SetActive(true);
  // No frame has run since SetActive, so the enable list runs inside that call; the first-frame
  // list adds its 1 only in the next frame.
  EXPECT_EQ(counter->value, 10);
  EXPECT_EQ(counter->said, "shown");
  Frames(1);
  EXPECT_EQ(counter->value, 11) << "first frame";
  panel->SetActive(false);
  panel->SetActive(true);
  Frames(3);
  // From 11, switching off adds 100 and on again adds 10, giving 121. A second run of the
  // first-frame list would give 122.
  EXPECT_EQ(counter->value, 121) << "the first-frame list runs once";
  engine.DestroyImmediate(panel);
  // Destroying an active object disables it first: 121 + 100 + 1000 = 1221.
  EXPECT_EQ(counter->value, 1221) << "disabled, then destroyed";
}

TEST_F(EnableDisableHandlerTest, ACallWhoseTargetIsGoneIsSkipped) {
  ASSERT_TRUE(engine.Scenes().LoadNow("Main")) << LogText();
  // The target goes before the Panel is ever enabled, so all four lists meet a missing target as
  // the Panel is enabled, runs a frame and is destroyed.
  engine.DestroyImmediate(engine.FindByPath("Target"));
  platform::SceneObject* panel = engine.FindByPath("Panel");
  panel->SetActive(true);
  Frames(1);
  engine.DestroyImmediate(panel);
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 0u);
}

}  // namespace
