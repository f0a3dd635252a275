// The scene manager: immediate and background loads, refused scenes, persistent objects.
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using Recorder = crewtest::LifecycleRecorder;
using crewtest::Trace;

class SceneManagerTest : public crewtest::TestWorld {
 protected:
  Trace trace;
};

TEST_F(SceneManagerTest, PersistentObjectsSurviveSceneLoads) {
  engine.Scenes().RegisterBuilder("One", [&](platform::Engine& e) {
    e.CreateObject("Keeper").AddComponent<Recorder>(trace, "keep");
    e.CreateObject("Local").AddComponent<Recorder>(trace, "local");
    // The path lookup works inside the builder because the object already exists by then.
    e.DontDestroyOnLoad(e.FindByPath("Keeper"));
  });
  engine.Scenes().RegisterBuilder("Two", [&](platform::Engine& e) { e.CreateObject("Other"); });
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  Frames(1);
  // Drops what the first scene recorded, so the trace holds the switch alone.
  trace.Clear();
  ASSERT_TRUE(engine.Scenes().LoadScene("Two"));
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "One") << "a load takes effect next frame";
  Frames(1);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "Two");
  EXPECT_NE(engine.FindByPath("Keeper"), nullptr);
  EXPECT_EQ(engine.FindByPath("Local"), nullptr);
  EXPECT_NE(engine.FindByPath("Other"), nullptr);
  // The frame switches scenes before it updates: Local is disabled and destroyed, then Keeper gets
  // its normal Update. Keeper sees no OnDisable or OnDestroy, so persisting is not a destroy and
  // rebuild.
  EXPECT_EQ(trace.Joined(), "local.OnDisable local.OnDestroy keep.Update");
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndTheCurrentSceneStays) {
  engine.Scenes().RegisterBuilder("One", [](platform::Engine& e) { e.CreateObject("Thing"); });
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
  // A refused background load still returns an operation, already marked failed, so a caller can
  // read it without waiting a frame.
  auto op = engine.Scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->failed);
  // Several frames give a wrongly queued load time to show itself.
  Frames(3);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "One");
  EXPECT_NE(engine.FindByPath("Thing"), nullptr);
  EXPECT_TRUE(engine.GetLog().Contains("Nowhere", platform::LogLevel::Error));
}

TEST_F(SceneManagerTest, BackgroundLoadKeepsTheCurrentSceneRunningUntilReady) {
  // The position in this list is the build index, so "Two" is 1, both for the load by number and
  // in the active scene.
  engine.Scenes().SetBuildList({"One", "Two"});
  engine.Scenes().RegisterBuilder(
      "One", [&](platform::Engine& e) { e.CreateObject("A").AddComponent<Recorder>(trace, "a"); });
  engine.Scenes().RegisterBuilder("Two", [](platform::Engine& e) { e.CreateObject("B"); });
  engine.Scenes().SetBackgroundLoadFrames(3);
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  auto op = engine.Scenes().LoadSceneAsync(1);
  // With three background frames set, the load is still pending after three frames, with some
  // progress to show. The fourth frame finishes it and switches the scene.
  Frames(3);
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "One");
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "Two");
  EXPECT_EQ(engine.Scenes().ActiveScene().buildIndex, 1);
}

}  // namespace
