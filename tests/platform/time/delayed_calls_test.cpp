// Delayed and repeated calls: game and real time, owners, scene changes.
#include "platform/time/delayed_calls.h"

#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/engine.h"

namespace {

// A component that owns the calls.
class Owner : public platform::Component {};

class DelayedCallsTest : public crewtest::TestWorld {};

TEST_F(DelayedCallsTest, DelayedAndRepeatedCalls) {
  Owner& r = Make("Owner").AddComponent<Owner>();
  int once = 0, repeated = 0, unscaled = 0;
  r.Invoke([&] { ++once; }, 1.0f);
  r.InvokeRepeating([&] { ++repeated; }, 0.0f, 1.0f);
  r.InvokeUnscaled([&] { ++unscaled; }, 0.5f);
  engine.GetTime().timeScale = 0.0f;
  // Game time is frozen here, so this second reaches only the unscaled call, due at 0.5 s, and the
  // zero-delay first run of the repeating one.
  Seconds(1.0f);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeated, 1) << "a zero delay fires on the next frame even when frozen";
  EXPECT_EQ(unscaled, 1);
  engine.GetTime().timeScale = 1.0f;
  // Game time starts moving only now: `once` gets its full 1 s delay and `repeated` gets three
  // more periods, 1 + 3 = 4. The extra 0.05 s keeps the third period from sitting exactly on the
  // edge.
  Seconds(3.05f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 4);
  // Calls owned by a destroyed component are dropped.
  engine.Destroy(&r.Object());
  // The repeating call has no end of its own, so an empty list after this frame must come from its
  // owner's destruction.
  Frames(1);
  EXPECT_EQ(engine.Calls().Count(), 0u);
}

TEST_F(DelayedCallsTest, DelayedCallWithoutOwnerSurvivesSceneChange) {
  int fired = 0;
  engine.Scenes().RegisterBuilder("A", [](platform::Engine& e) { e.CreateObject("x"); });
  engine.Scenes().RegisterBuilder("B", [](platform::Engine& e) { e.CreateObject("y"); });
  ASSERT_TRUE(engine.Scenes().LoadNow("A"));
  // With a null owner nothing ties the call to scene A, and its 1 s of real time runs out after
  // the change to B.
  engine.Calls().Schedule(nullptr, [&] { ++fired; },
                          {.delay = 1.0f, .repeatRate = 0, .unscaled = true});
  engine.Scenes().LoadScene("B");
  Seconds(1.1f);
  EXPECT_EQ(fired, 1);
}

}  // namespace
