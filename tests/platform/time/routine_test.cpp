// Timed routines: waits in game and real time, nesting, stopping, ownership.
#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using platform::Component;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::SceneObject;
using platform::WaitRealSeconds;
using platform::WaitSeconds;
using platform::WaitUntil;

// Each routine writes a step as it passes a wait, so a test reads from `steps` how far a routine
// has come. The coroutines are members and use the component through `this` whenever they resume.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  Routine Timed() {
    steps.push_back("begin");
    co_await WaitSeconds(1.0f);
    steps.push_back("after 1s");
    co_await NextFrame();
    steps.push_back("next frame");
    co_await WaitRealSeconds(0.5f);
    steps.push_back("after 0.5 real");
  }
  Routine Inner() {
    steps.push_back("inner begin");
    co_await WaitSeconds(0.25f);
    steps.push_back("inner end");
  }
  Routine Outer() {
    steps.push_back("outer begin");
    // Awaiting another routine holds this one until Inner has run to its end, its timed wait
    // included.
    co_await Inner();
    steps.push_back("outer end");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      // The loop has no exit, so this wait is what hands control back each round; without it
      // StartRoutine would not return.
      co_await NextFrame();
    }
  }
  Routine Waiter() {
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("flag seen");
  }
  Routine Throws() {
    // The wait comes first so that the throw happens while the engine resumes the routine in a
    // frame, not inside StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("bad step");
  }
};

class RoutineTest : public crewtest::TestWorld {
 protected:
  Runner& MakeRunner() { return Make("R").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, WaitsInGameTimeFramesAndRealTime) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Timed());
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  // Quarter-second frames keep the clock exact.
  Frames(3, 0.25f);
  // Three frames give 0.75 s, short of the 1 s wait; the fourth reaches 1.0 exactly, since 0.25
  // has no rounding error in binary.
  EXPECT_EQ(r.steps.size(), 1u);
  Frames(1, 0.25f);
  EXPECT_EQ(r.steps.back(), "after 1s");
  Frames(1, 0.25f);
  EXPECT_EQ(r.steps.back(), "next frame");
  // Real-time waits go on while the game is frozen.
  engine.GetTime().timeScale = 0.0f;
  // The 0.5 s real wait began in the previous frame, so it takes two frames of 0.25 s: still
  // waiting after this one, done after the next.
  Frames(1, 0.25f);
  EXPECT_EQ(r.steps.back(), "next frame");
  Frames(1, 0.25f);
  EXPECT_EQ(r.steps.back(), "after 0.5 real");
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZero) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Timed());
  engine.GetTime().timeScale = 0.0f;
  Frames(600);
  EXPECT_EQ(r.steps.size(), 1u);
  engine.GetTime().timeScale = 1.0f;
  Frames(3, 0.25f);
  // Had the frozen frames counted at all, these 0.75 s would have been enough to finish the 1 s
  // wait.
  EXPECT_EQ(r.steps.size(), 1u);
  Frames(1, 0.25f);
  EXPECT_EQ(r.steps.back(), "after 1s");
}

TEST_F(RoutineTest, NestedRoutineRunsAsOneStep) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Outer());
  Frames(20);
  EXPECT_EQ(r.steps,
            (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineStoppedByDeactivationIsNeverResumed) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Forever());
  Frames(2);
  // Taken before the deactivation, so a tick from either the inactive frames or the frames after
  // reactivation would show. Switching the object back on does not bring the routine back.
  const std::size_t before = r.steps.size();
  r.Object().SetActive(false);
  Frames(5);
  r.Object().SetActive(true);
  Frames(5);
  EXPECT_EQ(r.steps.size(), before);
  EXPECT_EQ(engine.Routines().CountFor(&r), 0u);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Forever());
  r.SetEnabled(false);
  // The first tick was written inside StartRoutine and is part of `before`; the three frames then
  // add one tick each.
  const std::size_t before = r.steps.size();
  Frames(3);
  EXPECT_EQ(r.steps.size(), before + 3);
}

TEST_F(RoutineTest, StopByHandleAndDestroyStopRoutines) {
  Runner& r = MakeRunner();
  RoutineHandle h = r.StartRoutine(r.Forever());
  r.StartRoutine(r.Waiter());
  Frames(1);
  r.StopRoutine(h);
  // Waiter writes nothing while `flag` is false, so the step count measures Forever alone. Waiter
  // is also the one routine left in CountFor below, which shows that stopping by handle spares its
  // siblings.
  const std::size_t before = r.steps.size();
  Frames(3);
  EXPECT_EQ(r.steps.size(), before);
  EXPECT_FALSE(engine.Routines().IsRunning(h));
  EXPECT_EQ(engine.Routines().CountFor(&r), 1u);
  engine.Destroy(&r.Object());
  Frames(1);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ConditionWaitResumesInALaterFrame) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Waiter());
  Frames(3);
  EXPECT_TRUE(r.steps.empty());
  // Setting the flag runs nothing by itself; the condition is tested again in the next frame.
  r.flag = true;
  Frames(1);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"flag seen"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Throws());
  // The first frame resumes the routine into its throw. The exception must stay inside the engine,
  // or it would escape from this call and fail the test.
  Frames(2);
  EXPECT_TRUE(engine.GetLog().Contains("bad step", platform::LogLevel::Error));
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
  Runner& r = MakeRunner();
  r.Object().SetActive(false);
  // The returned handle tests false, and the empty step list shows that the body did not run even
  // to its first wait.
  EXPECT_FALSE(r.StartRoutine(r.Forever()));
  EXPECT_TRUE(r.steps.empty());
}

}  // namespace
