// The engine: frame order and its effects, the order of lifecycle hooks, activation, destroy
// and Ref, finding objects.
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/test_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_manager.h"

namespace {

using Recorder = crewtest::LifecycleRecorder;
using crewtest::Trace;
using platform::Component;
using platform::FrameStep;
using platform::Ref;
using platform::Routine;
using platform::SceneObject;

// The name of a frame step, for traces.
const char* StepName(FrameStep step) {
  switch (step) {
    case FrameStep::ApplySceneLoad:
      return "ApplySceneLoad";
    case FrameStep::AdvanceTime:
      return "AdvanceTime";
    case FrameStep::Audio:
      return "Audio";
    case FrameStep::Input:
      return "Input";
    case FrameStep::Start:
      return "Start";
    case FrameStep::Update:
      return "Update";
    case FrameStep::Physics:
      return "Physics";
    case FrameStep::Routines:
      return "Routines";
    case FrameStep::DelayedCalls:
      return "DelayedCalls";
    case FrameStep::Tweens:
      return "Tweens";
    case FrameStep::DestroyQueue:
      return "DestroyQueue";
  }
  return "?";
}

// Records what it sees as "<step>: <what>", the step being the frame step it happened in.
struct StepTrace {
  FrameStep step = FrameStep::ApplySceneLoad;
  std::vector<std::string> lines;
  void Add(const std::string& what) { lines.push_back(std::string(StepName(step)) + ": " + what); }
};

// Records its lifecycle hooks and trigger contacts under its object's name.
class Witness : public Component {
 public:
  explicit Witness(StepTrace& t) : trace(t) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void OnTriggerEnter(platform::Collider& other) override {
    Add("OnTriggerEnter(" + other.Object().Name() + ")");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void Add(const std::string& hook) { trace.Add(Object().Name() + "." + hook); }
  StepTrace& trace;
};

// Acts once, in its first Update: runs act; owns the routines of the frame test.
class Driver : public Witness {
 public:
  using Witness::Witness;
  void Update() override {
    Witness::Update();
    if (act) std::exchange(act, nullptr)();
  }
  Routine WaitZeroSeconds() {
    co_await platform::WaitSeconds(0.0f);
    trace.Add("routine after WaitSeconds(0)");
  }
  Routine WaitOneFrame() {
    co_await platform::NextFrame();
    trace.Add("routine after NextFrame");
  }
  std::function<void()> act;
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

// Every recorded effect names the frame step it happened in.
class FrameEffectsTest : public crewtest::TestWorld {
 protected:
  FrameEffectsTest() {
    engine.SetStepObserver([this](FrameStep s) { seen.step = s; });
  }
  StepTrace seen;
};

TEST_F(FrameEffectsTest, EachEffectLandsInItsStepWithinOneFrame) {
  constexpr float kDt = 0.25f;  // adds up exactly, so "due this frame" is exact
  // Already running: a trigger zone and a kinematic box beside it.
  SceneObject& zone = Make("Zone");
  zone.AddComponent<platform::BoxCollider>(platform::Vector3(2, 2, 2)).SetTrigger(true);
  zone.AddComponent<Witness>(seen);
  SceneObject& mover = Make("Mover");
  mover.SetPosition({5, 0, 0});
  mover.AddComponent<platform::BoxCollider>();
  mover.AddComponent<platform::Rigidbody>().SetKinematic(true);
  Frames(1, kDt);

  // New this frame: a driver that, in its Update, moves the box into the zone, creates an
  // object and asks for the zone's destruction. Its routines wait zero seconds and one frame;
  // a call and a tween fall due this frame.
  SceneObject& driverObject = Make("Driver");
  Driver& driver = driverObject.AddComponent<Driver>(seen);
  driver.act = [&] {
    mover.SetPosition({0, 0, 0});
    Make("Late").AddComponent<Witness>(seen);
    engine.Destroy(&zone);
  };
  driver.StartRoutine(driver.WaitZeroSeconds());
  driver.StartRoutine(driver.WaitOneFrame());
  driver.Invoke([&] { seen.Add("call due this frame"); }, kDt);
  const Ref<SceneObject> zoneRef(&zone);
  engine.Tweens().MoveX(driverObject, 1.0f, kDt).OnComplete([&] {
    seen.Add(std::string("tween complete, Zone ") + (zoneRef ? "still there" : "gone"));
  });
  seen.lines.clear();

  engine.Tick(kDt);
  EXPECT_EQ(seen.lines, (std::vector<std::string>{
                            "Start: Driver.Start",  // before any Update
                            "Update: Zone.Update",
                            "Update: Driver.Update",
                            "Update: Late.Awake",  // created now: wakes at once, starts next frame
                            "Update: Late.OnEnable",
                            "Physics: Zone.OnTriggerEnter(Mover)",  // the move made in Update
                            "Routines: routine after WaitSeconds(0)",
                            "Routines: routine after NextFrame",
                            "DelayedCalls: call due this frame",
                            "Tweens: tween complete, Zone still there",
                            "DestroyQueue: Zone.OnDisable",  // the destroy asked for in Update
                            "DestroyQueue: Zone.OnDestroy",
                        }));
  EXPECT_FALSE(zoneRef);

  seen.lines.clear();
  engine.Tick(kDt);
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"Start: Late.Start", "Update: Driver.Update",
                                                  "Update: Late.Update"}));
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

// Adds many components to its own object while that object is being torn down.
class Spawner : public Component {
 public:
  void OnDisable() override { AddMany(); }
  void OnDestroy() override { AddMany(); }

 private:
  void AddMany() {
    for (int i = 0; i < 32; ++i) Object().AddComponent<Component>();
  }
};

TEST_F(LifecycleTest, ComponentsAddedWhileTheirObjectIsDestroyedGoWithIt) {
  // Growing the component list during teardown must not leave the engine walking a stale list
  // (the sanitizer build catches that).
  SceneObject& o = Make("A");
  o.AddComponent<Spawner>();
  Ref<SceneObject> ref(&o);
  Frames(1);
  engine.Destroy(&o);
  Frames(1);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(engine.FindObjectsOfType<Component>(true).empty());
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
