// Lifecycle and frame order of the engine: the order of hooks, activation, destroy and Ref.
#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using crewtest::Trace;
using platform::Component;
using platform::FrameStep;
using platform::Ref;
using platform::SceneObject;

// Records every lifecycle hook as "<tag>.<Hook>".
class Recorder : public Component {
 public:
  Recorder(Trace& t, std::string tag) : trace(t), tag(std::move(tag)) {}
  void Awake() override { trace.Add(tag + ".Awake"); }
  void OnEnable() override { trace.Add(tag + ".OnEnable"); }
  void Start() override { trace.Add(tag + ".Start"); }
  void Update() override {
    trace.Add(tag + ".Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { trace.Add(tag + ".OnDisable"); }
  void OnDestroy() override { trace.Add(tag + ".OnDestroy"); }
  Trace& trace;
  std::string tag;
  std::function<void()> onUpdate;
};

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

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoads) {
  engine.Scenes().RegisterBuilder("One", [&](platform::Engine& e) {
    e.CreateObject("Keeper").AddComponent<Recorder>(trace, "keep");
    e.CreateObject("Local").AddComponent<Recorder>(trace, "local");
    e.DontDestroyOnLoad(e.FindByPath("Keeper"));
  });
  engine.Scenes().RegisterBuilder("Two", [&](platform::Engine& e) { e.CreateObject("Other"); });
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  Frames(1);
  trace.Clear();
  ASSERT_TRUE(engine.Scenes().LoadScene("Two"));
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "One") << "a load takes effect next frame";
  Frames(1);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "Two");
  EXPECT_NE(engine.FindByPath("Keeper"), nullptr);
  EXPECT_EQ(engine.FindByPath("Local"), nullptr);
  EXPECT_NE(engine.FindByPath("Other"), nullptr);
  EXPECT_EQ(trace.Joined(), "local.OnDisable local.OnDestroy keep.Update");
}

TEST_F(LifecycleTest, UnknownSceneIsAnErrorAndTheCurrentSceneStays) {
  engine.Scenes().RegisterBuilder("One", [](platform::Engine& e) { e.CreateObject("Thing"); });
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
  auto op = engine.Scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->failed);
  Frames(3);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "One");
  EXPECT_NE(engine.FindByPath("Thing"), nullptr);
  EXPECT_TRUE(engine.GetLog().Contains("Nowhere", platform::LogLevel::Error));
}

TEST_F(LifecycleTest, BackgroundLoadKeepsTheCurrentSceneRunningUntilReady) {
  engine.Scenes().SetBuildList({"One", "Two"});
  engine.Scenes().RegisterBuilder(
      "One", [&](platform::Engine& e) { e.CreateObject("A").AddComponent<Recorder>(trace, "a"); });
  engine.Scenes().RegisterBuilder("Two", [](platform::Engine& e) { e.CreateObject("B"); });
  engine.Scenes().SetBackgroundLoadFrames(3);
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  auto op = engine.Scenes().LoadSceneAsync(1);
  Frames(3);
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "One");
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "Two");
  EXPECT_EQ(engine.Scenes().ActiveScene().buildIndex, 1);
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
