// The engine: frame order and its effects, the order of lifecycle hooks, activation, destroy
// and Ref, finding objects.
#include "platform/engine.h"

#include <gtest/gtest.h>

#include "common/test_world.h"

namespace {

using Recorder = crewtest::LifecycleRecorder;
using crewtest::Trace;
using platform::Component;
using platform::FrameStep;
using platform::Ref;
using platform::SceneObject;

class LifecycleTest : public crewtest::TestWorld {
 protected:
  Trace trace;
};

TEST_F(LifecycleTest, FrameStepsRunInTheDocumentedOrder) {
  std::vector<FrameStep> steps;
  engine.SetStepObserver([&](FrameStep s) { steps.push_back(s); });
  engine.Tick(0.016f);
  const std::vector<FrameStep> expected = {
      FrameStep::ApplySceneLoad, FrameStep::AdvanceTime, FrameStep::Audio,
      FrameStep::Input,          FrameStep::Start,       FrameStep::Update,
      FrameStep::Physics,        FrameStep::Routines,    FrameStep::DelayedCalls,
      FrameStep::Tweens,         FrameStep::DestroyQueue};
  EXPECT_EQ(steps, expected);
}

TEST_F(LifecycleTest, HooksOfAnActiveObjectRunInOrder) {
  SceneObject& o = Make("A");
  o.AddComponent<Recorder>(trace, "a");
  EXPECT_EQ(trace.Joined(), "a.Awake a.OnEnable");
  Frames(2);
  EXPECT_EQ(trace.Joined(), "a.Awake a.OnEnable a.Start a.Update a.Update");
  trace.Clear();
  o.SetActive(false);
  Frames(1);
  o.SetActive(true);
  Frames(1);
  EXPECT_EQ(trace.Joined(), "a.OnDisable a.OnEnable a.Update");
  trace.Clear();
  engine.Destroy(&o);
  EXPECT_EQ(trace.Joined(), "") << "destroy is deferred to the end of the frame";
  Frames(1);
  EXPECT_EQ(trace.Joined(), "a.Update a.OnDisable a.OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectDelaysAwakeUntilFirstActivation) {
  SceneObject& parent = Make("P");
  parent.SetActive(false);
  SceneObject& child = Make("C", &parent);
  child.AddComponent<Recorder>(trace, "c");
  Frames(3);
  EXPECT_EQ(trace.Joined(), "");
  parent.SetActive(true);
  EXPECT_EQ(trace.Joined(), "c.Awake c.OnEnable");
  Frames(1);
  EXPECT_EQ(trace.Joined(), "c.Awake c.OnEnable c.Start c.Update");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStart) {
  SceneObject& o = Make("A");
  auto& r = o.AddComponent<Recorder>(trace, "a");
  r.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(trace.Joined(), "a.Awake a.OnEnable a.OnDisable");
  trace.Clear();
  r.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(trace.Joined(), "a.OnEnable a.Start a.Update");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  SceneObject& o = Make("A");
  auto& r = o.AddComponent<Recorder>(trace, "a");
  bool made = false;
  r.onUpdate = [&] {
    if (made) return;
    made = true;
    Make("B").AddComponent<Recorder>(trace, "b");
  };
  Frames(1);
  EXPECT_EQ(trace.Joined(), "a.Awake a.OnEnable a.Start a.Update b.Awake b.OnEnable");
  trace.Clear();
  Frames(1);
  EXPECT_EQ(trace.Joined(), "b.Start a.Update b.Update");
}

TEST_F(LifecycleTest, ConstructedTreeWakesAfterItIsBuilt) {
  // Components see their siblings and children during Awake when built as one tree.
  engine.Construct("Root", nullptr, [&](SceneObject& root) {
    root.AddComponent<Recorder>(trace, "root");
    SceneObject& kid = engine.CreateObject("Kid", &root);
    kid.AddComponent<Recorder>(trace, "kid");
    EXPECT_EQ(trace.Joined(), "");
  });
  EXPECT_EQ(trace.Joined(), "root.Awake root.OnEnable kid.Awake kid.OnEnable");
}

TEST_F(LifecycleTest, RefReadsNullOnceTargetIsDestroyed) {
  SceneObject& o = Make("A");
  auto& r = o.AddComponent<Recorder>(trace, "a");
  Ref<Recorder> ref(&r);
  Ref<SceneObject> objRef(&o);
  Ref<Component> baseRef = ref;
  EXPECT_TRUE(ref);
  engine.Destroy(&o);
  EXPECT_TRUE(ref) << "still alive until the end of the frame";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenChildrenFirst) {
  SceneObject& p = Make("P");
  SceneObject& c = Make("C", &p);
  p.AddComponent<Recorder>(trace, "p");
  c.AddComponent<Recorder>(trace, "c");
  Frames(1);
  trace.Clear();
  Ref<SceneObject> childRef(&c);
  engine.Destroy(&p);
  Frames(1);
  EXPECT_FALSE(childRef);
  // Updates first, then the teardown: disable parent before child, destroy child before parent.
  EXPECT_EQ(trace.Joined(), "p.Update c.Update p.OnDisable c.OnDisable c.OnDestroy p.OnDestroy");
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
  SceneObject& o = Make("A");
  auto& a = o.AddComponent<Recorder>(trace, "a");
  o.AddComponent<Recorder>(trace, "b");
  Frames(1);
  trace.Clear();
  engine.Destroy(&a);
  Frames(2);
  EXPECT_EQ(trace.Joined(), "a.Update b.Update a.OnDisable a.OnDestroy b.Update");
  EXPECT_EQ(o.Components().size(), 1u);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  SceneObject& a = Make("A");
  a.AddComponent<Recorder>(trace, "a");
  a.SetActive(false);
  SceneObject& b = Make("B");
  auto& rb = b.AddComponent<Recorder>(trace, "b");
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &rb);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2u);
}

}  // namespace
