// Tweens on scene objects and values: timing, delay and callbacks, loops, time scale, From,
// targets dying, kills from callbacks and overlapping tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/test_world.h"
#include "platform/engine.h"
#include "platform/tween/tween_manager.h"

namespace {

using crewtest::Trace;
using platform::Color;
using platform::Ease;
using platform::LoopType;
using platform::Quaternion;
using platform::SceneObject;
using platform::Tween;
using platform::Vector3;

// Frame step that adds up exactly in binary, so "half way" lands on a frame.
constexpr float kStep = 0.125f;

// Tests build a tween through Tweens(), step time with Steps(), and then compare the object, the
// handle and the trace that callbacks have filled. Time moves only when a test steps it, so a
// tween just created has not yet run. Eight steps make one second and every multiple of a step is
// exact, which is why many checks can use EXPECT_EQ on floats.
class TweenTest : public crewtest::TestWorld {
 protected:
  platform::TweenManager& Tweens() { return engine.Tweens(); }
  void Steps(int n) { Frames(n, kStep); }
  Trace trace;
};

// Angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; otherwise equal rotations could measure 360 degrees apart.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // Rounding can push the dot of two unit quaternions just above 1, where acos gives NaN, so it is
  // capped first. The dot is the cosine of half the angle: 0.5 gives 60, doubled to 120 degrees.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
}

TEST_F(TweenTest, LinearMoveIsHalfWayAtHalfTimeAndExactAtTheEnd) {
  SceneObject& o = Make("Bucket");
  int completions = 0;
  Tween t = Tweens().Move(o, Vector3(2, 4, -8), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  EXPECT_EQ(o.Position(), Vector3(0, 0, 0)) << "nothing moves before the first frame";
  // Four steps are 0.5 of the 1 second, so the linear move has covered half of (2, 4, -8).
  Steps(4);
  EXPECT_EQ(o.Position(), Vector3(1, 2, -4));
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  EXPECT_EQ(completions, 0);
  Steps(3);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(t.IsActive());
  Steps(1);
  EXPECT_EQ(o.Position(), Vector3(2, 4, -8));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  // Steps past the end show that completion does not fire again and that the manager has dropped
  // the tween.
  Steps(4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// 0.5 s at 60 frames a second is 30 frames, but 1/60 has no exact binary form, so the summed time
// only approximates 0.5. The test pins both the frame of completion and the exact end value in
// spite of that.
TEST_F(TweenTest, UnevenFramesCompleteOnTheFrameThatReachesTheDurationWithTheExactValue) {
  SceneObject& o = Make("Row");
  o.SetLocalScale(Vector3(0.1f, 1, 1));
  int completedOnFrame = -1;
  // Declared outside the loop because the completion callback reads it to record the frame it ran
  // on.
  int frame = 0;
  Tweens().ScaleX(o, 0.7f, 0.5f).OnComplete([&] { completedOnFrame = frame; });
  for (frame = 1; frame <= 40; ++frame) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(completedOnFrame, 30);
  EXPECT_EQ(o.LocalScale().x, 0.7f) << "the end value is written, not computed";
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  Tweens().MoveX(a, 1.0f, 1.0f);
  // A tween takes the default ease when it is created: the one already made for a keeps OutQuad,
  // and only b gets Linear. Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75 against 0.5.
  Tweens().SetDefaultEase(Ease::Linear);
  Tweens().MoveX(b, 1.0f, 1.0f);
  Steps(4);
  EXPECT_FLOAT_EQ(a.Position().x, 0.75f);
  EXPECT_FLOAT_EQ(b.Position().x, 0.5f);
}

TEST_F(TweenTest, DelayThenStartThenComplete) {
  SceneObject& o = Make("Button");
  Tween t =
      Tweens()
          .ScaleY(o, 0.0f, 0.25f)
          .SetDelay(0.5f)
          .OnStart([&] { trace.Add("start@" + std::to_string(engine.GetTime().time)); })
          .OnComplete([&] { trace.Add("complete@" + std::to_string(engine.GetTime().time)); });
  // Three steps reach 0.375 s, still short of the 0.5 s delay. The fourth ends the delay and fires
  // the start, and two more cover the 0.25 s duration, so completion comes at 0.75.
  Steps(3);
  EXPECT_EQ(trace.Joined(), "");
  EXPECT_FALSE(t.IsStarted());
  EXPECT_TRUE(t.IsPlaying()) << "waiting out the delay counts as playing";
  EXPECT_EQ(o.LocalScale().y, 1.0f);
  Steps(1);
  EXPECT_EQ(trace.Joined(), "start@0.500000");
  Steps(2);
  EXPECT_EQ(trace.Joined(), "start@0.500000 complete@0.750000");
  EXPECT_EQ(o.LocalScale().y, 0.0f);
  EXPECT_FLOAT_EQ(t.Duration(), 0.25f) << "the delay is not part of the duration";
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayIsOver) {
  SceneObject& o = Make("Panel");
  Tweens().MoveX(o, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
  Steps(1);
  o.SetPosition(Vector3(6, 0, 0));  // moved while the tween waits
  // One step ends the delay and reads x = 6 as the start; four more are half of the second, so 6 +
  // (10 - 6) * 0.5 = 8. A start read at creation would give 5.
  Steps(1 + 4);
  EXPECT_FLOAT_EQ(o.Position().x, 8.0f);
}

// One row of the loop table. Each loop lasts 0.5 s, so completeFrame is four times the loop count,
// with a count of 0 playing once. Samples must be in rising frame order, because a single index
// walks through them and would stay stuck at one whose frame has passed.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  std::vector<std::pair<int, float>> samples;  // (frame, value) with 4 frames per loop
  int completeFrame;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  // On a loop boundary, restart already shows the start of the next loop (0 at frame 4), except at
  // the very end, where the end value stays. Yoyo ends at 1 after an odd number of legs and at 0
  // after an even one. Incremental starts each loop where the last ended, so frame 6 is 1 + 0.5 =
  // 1.5.
  const LoopCase cases[] = {
      {"restart",
       LoopType::Restart,
       3,
       {{2, 0.5f}, {4, 0.0f}, {6, 0.5f}, {10, 0.5f}, {12, 1.0f}},
       12},
      {"yoyo", LoopType::Yoyo, 3, {{2, 0.5f}, {4, 1.0f}, {6, 0.5f}, {8, 0.0f}, {12, 1.0f}}, 12},
      {"yoyo even", LoopType::Yoyo, 4, {{4, 1.0f}, {8, 0.0f}, {12, 1.0f}, {16, 0.0f}}, 16},
      {"incremental", LoopType::Incremental, 3, {{2, 0.5f}, {6, 1.5f}, {10, 2.5f}, {12, 3.0f}}, 12},
      {"once", LoopType::Yoyo, 0, {{2, 0.5f}, {4, 1.0f}}, 4},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so each tween starts from 0. The lambdas hold references to these
    // locals, so a tween has to be finished before its iteration ends.
    float value = 0.0f;
    int steps = 0;
    int completions = 0;
    int completedOn = -1;
    int frame = 0;
    Tween t = Tweens()
                  .To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] {
                    ++completions;
                    completedOn = frame;
                  });
    std::size_t next = 0;
    // The four frames past the end would expose a second completion or an extra step callback.
    for (frame = 1; frame <= c.completeFrame + 4; ++frame) {
      Steps(1);
      if (next < c.samples.size() && c.samples[next].first == frame) {
        EXPECT_FLOAT_EQ(value, c.samples[next].second) << "frame " << frame;
        ++next;
      }
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOn, c.completeFrame);
    EXPECT_EQ(steps, std::max(1, c.loops));
    EXPECT_EQ(t.CompletedLoops(), std::max(1, c.loops));
  }
}

// Each leg is 0.25 s, or two frames, so 20 legs take 40 frames: 39 must not complete and the next
// one must. The even number of legs brings the scale back to exactly 1.
TEST_F(TweenTest, TwentyYoyoLegsEndWhereTheyStartedAndCompleteOnce) {
  // The hint outline: 20 loops back and forth, then hidden.
  SceneObject& outline = Make("Outline");
  int completions = 0;
  Tweens()
      .Scale(outline, 0.95f, 0.25f)
      .SetLoops(20, LoopType::Yoyo)
      .SetEase(Ease::InOutQuad)
      .OnComplete([&] {
        ++completions;
        outline.SetActive(false);
      });
  Steps(39);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(outline.ActiveSelf());
  Steps(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(outline.LocalScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(outline.ActiveSelf());
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  float value = 0.0f;
  bool completed = false;
  Tween t = Tweens()
                .To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
                .SetLoops(-1, LoopType::Yoyo)
                .OnComplete([&] { completed = true; });
  // 41 steps are 5.125 s, which is 20.5 legs of 0.25 s, so 20 are complete and one is under way.
  Steps(41);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(t.CompletedLoops(), 20);
  // An endless tween reports a duration of -1 instead of a length.
  EXPECT_FLOAT_EQ(t.Duration(), -1.0f);
  t.Kill(true);
  EXPECT_FALSE(completed) << "endless loops have no end to jump to";
  EXPECT_FALSE(t.IsActive());
}

// Tweens follow the time scale unless SetUpdate(true) takes them off it. DelayedCall is the other
// way round: it runs on real time unless its last argument is false.
TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensAndCallsButNotUnscaledOnes) {
  SceneObject& scaled = Make("Scaled");
  SceneObject& real = Make("Real");
  bool scaledCall = false;
  bool realCall = false;
  Tweens().MoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens().MoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Tweens().DelayedCall(
      0.25f, [&] { scaledCall = true; }, false);
  Tweens().DelayedCall(0.25f, [&] { realCall = true; });
  engine.GetTime().timeScale = 0.0f;
  Steps(4);
  EXPECT_EQ(scaled.Position().x, 0.0f);
  EXPECT_FALSE(scaledCall);
  EXPECT_FLOAT_EQ(real.Position().x, 0.5f);
  EXPECT_TRUE(realCall);
  engine.GetTime().timeScale = 1.0f;
  // The scaled tween and call gained nothing during the freeze, so these two steps are their first
  // 0.25 s: x reaches 0.25 and the call comes due.
  Steps(2);
  EXPECT_FLOAT_EQ(scaled.Position().x, 0.25f);
  EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, FromAppliesTheGivenValueAtOnceAndTweensBackToTheCurrentOne) {
  SceneObject& button = Make("JobButton");
  SceneObject& row = Make("TaskRow");
  row.SetLocalScale(Vector3(0.8f, 1, 1));
  // From() swaps the ends: the given 0 becomes the start and the current scale the goal. It writes
  // the start at once, even with a delay set, so the button doesn't show at full size while it
  // waits.
  Tweens().Scale(button, 0.0f, 0.5f).SetDelay(0.25f).From();
  Tweens().ScaleX(row, 0.0f, 0.5f).From().SetEase(Ease::Linear);
  EXPECT_EQ(button.LocalScale(), Vector3(0, 0, 0)) << "applied before any frame";
  EXPECT_EQ(row.LocalScale(), Vector3(0, 1, 1));
  Steps(2);
  EXPECT_EQ(button.LocalScale(), Vector3(0, 0, 0)) << "held through the delay";
  EXPECT_FLOAT_EQ(row.LocalScale().x, 0.4f);
  // Six steps in all are 0.75 s, the button's 0.25 s delay plus its 0.5 s duration. The row was
  // done after four and stays at 0.8.
  Steps(4);
  EXPECT_EQ(button.LocalScale(), Vector3(1, 1, 1));
  EXPECT_EQ(row.LocalScale(), Vector3(0.8f, 1, 1));
}

TEST_F(TweenTest, FromIsRefusedOnceTheTweenHasStarted) {
  SceneObject& o = Make("Late");
  Tween t = Tweens().MoveX(o, 4.0f, 1.0f).SetEase(Ease::Linear);
  Steps(4);
  // The tween is half way, so swapping its ends now would make it jump. The call leaves the tween
  // as it was, logs a warning, and the move still ends at 4.
  t.From();
  Steps(4);
  EXPECT_EQ(o.Position().x, 4.0f);
  EXPECT_TRUE(engine.GetLog().Contains("From()", platform::LogLevel::Warning));
}

// Covers four ties to an object: a running tween, one still in its delay, a delayed call bound
// with SetTarget, and a fade whose getter and setter never touch the object.
TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompletion) {
  SceneObject& moving = Make("Moving");
  SceneObject& waiting = Make("Waiting");
  SceneObject& other = Make("Other");
  Tween a = Tweens().MoveX(moving, 1.0f, 1.0f).OnComplete([&] { trace.Add("a.complete"); });
  Tween b = Tweens()
                .ScaleY(waiting, 0.0f, 0.25f)
                .SetDelay(0.5f)
                .OnStart([&] { trace.Add("b.start"); })
                .OnComplete([&] { trace.Add("b.complete"); });
  Tween c = Tweens().DelayedCall(0.5f, [&] { trace.Add("c.call"); }).SetTarget(other);
  Tween d = Tweens().Fade(
      other, [] { return Color::White(); }, [](Color) {}, 0.0f, 1.0f);
  Steps(2);
  engine.Destroy(&moving);
  engine.Destroy(&waiting);
  engine.Destroy(&other);
  EXPECT_EQ(Tweens().ActiveCount(), 4u) << "destroy waits for the end of the frame";
  // Twelve more steps bring the time to 1.75 s, past the moment when each callback would have
  // fired had its tween lived.
  Steps(12);
  EXPECT_EQ(trace.Joined(), "");
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_FALSE(c.IsActive());
  EXPECT_FALSE(d.IsActive());
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetAndById) {
  SceneObject& panel = Make("Panel");
  SceneObject& other = Make("Other");
  Tweens().MoveY(panel, 5.0f, 1.0f).OnComplete([&] { trace.Add("move"); });
  Tweens().Scale(panel, 2.0f, 1.0f).OnComplete([&] { trace.Add("scale"); });
  Tweens().Scale(other, 2.0f, 1.0f).SetId("pulse").OnComplete([&] { trace.Add("pulse"); });
  Tweens().Scale(other, 3.0f, 2.0f).OnComplete([&] { trace.Add("other"); });
  Steps(1);
  EXPECT_EQ(Tweens().CountFor(panel), 2u);
  // Passing true finishes the tweens before dropping them: end values are written and completion
  // callbacks run, in creation order here. The result is the number of tweens killed.
  EXPECT_EQ(Tweens().Kill(panel, true), 2);
  EXPECT_EQ(trace.Joined(), "move scale") << "completing kills jump to the end";
  EXPECT_EQ(panel.Position().y, 5.0f);
  EXPECT_EQ(panel.LocalScale(), Vector3(2, 2, 2));
  // Without the flag the tween just stops, so "pulse" never enters the trace and the other tween
  // on the same object runs on to scale 3.
  EXPECT_EQ(Tweens().Kill("pulse"), 1);
  EXPECT_EQ(Tweens().Kill(panel), 0);
  Steps(16);
  EXPECT_EQ(trace.Joined(), "move scale other");
  EXPECT_EQ(other.LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, KillWithCompleteDuringTheDelayStartsAndFinishes) {
  SceneObject& o = Make("Door");
  Tween t = Tweens()
                .LocalRotate(o, Vector3(0, 90, 0), 0.5f)
                .SetDelay(1.0f)
                .OnStart([&] { trace.Add("start"); })
                .OnComplete([&] { trace.Add("complete"); });
  Steps(1);
  // The tween has not started yet, so the kill runs the start callback first, then writes the end
  // rotation and completes. The second kill finds it inactive and calls nothing.
  t.Kill(true);
  EXPECT_EQ(trace.Joined(), "start complete");
  EXPECT_LT(AngleBetween(o.LocalRotation(), platform::EulerToQuaternion(Vector3(0, 90, 0))), 1e-3f);
  t.Kill(true);
  EXPECT_EQ(trace.Joined(), "start complete");
}

// Even with no duration nothing happens inside the creating call; the value and callback wait for
// a frame. With a delay of two steps, start and completion fall on the same frame, the second.
TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrameAfterItsDelay) {
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  Tweens().MoveX(a, 3.0f, 0.0f).OnComplete([&] { trace.Add("a"); });
  Tweens().MoveX(b, 3.0f, 0.0f).SetDelay(0.25f).OnComplete([&] { trace.Add("b"); });
  EXPECT_EQ(trace.Joined(), "");
  Steps(1);
  EXPECT_EQ(trace.Joined(), "a");
  EXPECT_EQ(a.Position().x, 3.0f);
  EXPECT_EQ(b.Position().x, 0.0f);
  Steps(1);
  EXPECT_EQ(trace.Joined(), "a b");
  EXPECT_EQ(b.Position().x, 3.0f);
}

TEST_F(TweenTest, ACallbackCanChainANewTweenOnTheSameTarget) {
  // The bucket goes to the player and back.
  SceneObject& bucket = Make("Bucket");
  Tweens().MoveX(bucket, 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    Tweens().MoveX(bucket, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { trace.Add("back"); });
  });
  // The callback creates its tween during the fourth step, and that tween is not advanced in the
  // same step. The fifth step is therefore its first: 4 - 4 * 0.125 / 0.5 = 3.
  Steps(4);
  EXPECT_EQ(bucket.Position().x, 4.0f);
  EXPECT_EQ(Tweens().ActiveCount(), 1u) << "the finished one is gone, the new one waits";
  Steps(1);
  EXPECT_FLOAT_EQ(bucket.Position().x, 3.0f) << "the new tween started from the end of the old";
  Steps(3);
  EXPECT_EQ(bucket.Position().x, 0.0f);
  EXPECT_EQ(trace.Joined(), "back");
}

TEST_F(TweenTest, CallbacksCanKillOtherTweensAndThemselves) {
  SceneObject& o = Make("O");
  float victim = 0.0f;
  int selfUpdates = 0;
  // Both handles exist before the lambda that captures them by reference, since they are assigned
  // only once the tweens are made. The callback must not run before both are set, which holds
  // because no frame passes in between.
  Tween later;
  Tween self;
  self = Tweens().MoveX(o, 1.0f, 1.0f).OnUpdate([&] {
    if (++selfUpdates == 2) {
      later.Kill();
      self.Kill();
    }
  });
  later = Tweens()
              .To([&] { return victim; }, [&](float v) { victim = v; }, 1.0f, 1.0f)
              .SetDelay(kStep)
              .OnComplete([&] { trace.Add("victim"); });
  // The delay of one step ends on the first, so the victim's first visible change is due on the
  // second. There the earlier tween updates first and kills it, and itself, from its own callback.
  Steps(2);
  EXPECT_EQ(victim, 0.0f) << "killed before its turn in the same step, it never wrote";
  const float x = o.Position().x;
  EXPECT_GT(x, 0.0f);
  Steps(10);
  EXPECT_EQ(selfUpdates, 2);
  EXPECT_EQ(o.Position().x, x);
  EXPECT_EQ(victim, 0.0f);
  EXPECT_EQ(trace.Joined(), "");
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, OverlappingTweensBothRunAndTheLaterWriteWins) {
  SceneObject& o = Make("Panel");
  Tween first = Tweens().MoveX(o, 10.0f, 2.0f).SetEase(Ease::Linear);
  Tween second = Tweens().MoveX(o, -10.0f, 1.0f).SetEase(Ease::Linear);
  Steps(4);
  // The second read its start after the first had written its first frame.
  const float secondStart = 10.0f * 0.0625f;
  // With a start of 0.625 the second is at 0.625 - 10.625 * 0.5 = -4.6875. The first wrote 2.5 in
  // the same step, but being created earlier it wrote earlier and was overwritten.
  EXPECT_FLOAT_EQ(o.Position().x, secondStart + (-10.0f - secondStart) * 0.5f);
  EXPECT_TRUE(first.IsActive()) << "nothing kills the earlier tween";
  // Twelve steps are 1.5 of the first tween's 2 seconds, so it writes 10 * 0.75 = 7.5, with no
  // trace of the values the second wrote.
  Steps(8);
  EXPECT_FALSE(second.IsActive());
  EXPECT_FLOAT_EQ(o.Position().x, 7.5f) << "the first goes on from its own start";
  Steps(4);
  EXPECT_EQ(o.Position().x, 10.0f);
}

TEST_F(TweenTest, APreScheduledCloseStartsFromWhereTheOpenLeftIt) {
  // The name panel slides in and its slide-out is scheduled with a delay at the same time.
  SceneObject& panel = Make("NamePanel");
  panel.SetPosition(Vector3(0, -1000, 0));
  Tweens().MoveY(panel, 0.0f, 0.25f).OnStart([&] { trace.Add("opened"); });
  Tweens().MoveY(panel, -1000.0f, 0.25f).SetDelay(2.0f).OnComplete([&] { trace.Add("closed"); });
  Steps(2);
  EXPECT_EQ(panel.Position().y, 0.0f);
  // Sixteen steps are the 2 s delay, after which the close reads its start, 0. Read at creation,
  // the start would have been -1000, already the goal, and the panel would have jumped there
  // instead of sliding.
  Steps(14);
  EXPECT_EQ(panel.Position().y, 0.0f);
  Steps(1);
  EXPECT_LT(panel.Position().y, 0.0f);
  EXPECT_GT(panel.Position().y, -1000.0f);
  Steps(1);
  EXPECT_EQ(panel.Position().y, -1000.0f);
  EXPECT_EQ(trace.Joined(), "opened closed");
}

TEST_F(TweenTest, MoveIsInWorldSpaceAndLocalMoveRelativeToTheParent) {
  SceneObject& truck = Make("Truck");
  truck.SetPosition(Vector3(1, 0, 0));
  SceneObject& bed = Make("Bed", &truck);
  SceneObject& seat = Make("Seat", &truck);
  seat.SetLocalPosition(Vector3(0, 2, 0));
  // The truck's tween is created first, so it moves before the bed's in each step. The bed's world
  // goal is then turned into a local one under the truck at (1, 0, 3): (5, 0, 0) becomes (4, 0,
  // -3).
  Tweens().LocalMoveZ(truck, 3.0f, 0.25f);
  Tweens().Move(bed, Vector3(5, 0, 0), 0.25f);
  Tweens().LocalMove(seat, Vector3(0, 0, 0), 0.25f);
  Steps(2);
  EXPECT_EQ(bed.LocalPosition(), Vector3(4, 0, -3))
      << "the world goal is met under the moved parent";
  EXPECT_EQ(bed.Position(), Vector3(5, 0, 0));
  EXPECT_EQ(seat.Position(), Vector3(1, 0, 3));
}

TEST_F(TweenTest, RotationsTakeTheShortWayRound) {
  SceneObject& door = Make("Door");
  door.SetLocalEulerAngles(Vector3(0, 350, 0));
  Tweens().LocalRotate(door, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  // From 350 to 10 degrees the short way is 20 degrees through 0, so half way is the identity
  // rotation. Blending the plain angles would pass through 180.
  Steps(4);
  EXPECT_LT(AngleBetween(door.LocalRotation(), Quaternion(1, 0, 0, 0)), 1e-3f);
  Steps(4);
  EXPECT_LT(AngleBetween(door.LocalRotation(), platform::EulerToQuaternion(Vector3(0, 10, 0))),
            1e-3f);
}

TEST_F(TweenTest, WorldRotateReachesTheWorldAnglesUnderARotatedParent) {
  SceneObject& body = Make("Body");
  body.SetEulerAngles(Vector3(0, 90, 0));
  SceneObject& arm = Make("Arm", &body);
  const Quaternion goal = platform::EulerToQuaternion(Vector3(-90, 0, 0));
  Tweens().Rotate(arm, Vector3(-90, 0, 0), 0.5f).SetEase(Ease::Linear);
  Steps(2);
  // The arm starts with its parent's world rotation, so its distance from the body measures
  // progress. The goal is 120 degrees away, and half the time should leave 60.
  EXPECT_NEAR(AngleBetween(arm.Rotation(), body.Rotation()),
              AngleBetween(goal, body.Rotation()) / 2, 1e-2f);
  Steps(2);
  EXPECT_LT(AngleBetween(arm.Rotation(), goal), 1e-3f);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
  SceneObject& sprite = Make("Sprite");
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  Tweens()
      .Fade(
          sprite, [&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f)
      .SetEase(Ease::Linear);
  Steps(2);
  // The fade reads the colour anew each frame and replaces only its alpha. If it kept a copy from
  // the start, this tint would be undone on the next step.
  color.r = 0.9f;  // someone else tints it meanwhile
  Steps(2);
  EXPECT_FLOAT_EQ(color.a, 0.5f);
  EXPECT_FLOAT_EQ(color.r, 0.9f);
  EXPECT_FLOAT_EQ(color.g, 0.4f);
  Steps(4);
  EXPECT_EQ(color.a, 0.0f);
}

TEST_F(TweenTest, ColourAndNumberTweens) {
  Color tint = Color::Black();
  std::vector<float> numbers;
  Tweens()
      .To([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0.5f, 0, 0}, 0.5f)
      .SetEase(Ease::Linear);
  Tweens().Number(10.0f, 20.0f, 0.5f, [&](float v) { numbers.push_back(v); }).SetEase(Ease::Linear);
  // A colour tween moves all four channels, alpha included, here from 1 towards 0.
  Steps(2);
  EXPECT_FLOAT_EQ(tint.r, 0.5f);
  EXPECT_FLOAT_EQ(tint.g, 0.25f);
  EXPECT_FLOAT_EQ(tint.a, 0.5f);
  Steps(2);
  EXPECT_EQ(tint, (Color{1, 0.5f, 0, 0}));
  // The setter is called once per frame, each a quarter of the way, and never with the start value
  // 10.
  EXPECT_EQ(numbers, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
}

TEST_F(TweenTest, DelayedCallsFireOnceAndCanBeKilled) {
  int fired = 0;
  Tween kept = Tweens().DelayedCall(0.5f, [&] { ++fired; });
  // Adding 100 tells a call that outlived its kill apart from the kept one firing twice.
  Tween dropped = Tweens().DelayedCall(0.5f, [&] { fired += 100; });
  Steps(3);
  EXPECT_TRUE(kept.IsActive());
  dropped.Kill();
  Steps(1);
  EXPECT_EQ(fired, 1);
  Steps(8);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
  SceneObject& o = Make("O");
  Tween t = Tweens().MoveX(o, 1.0f, 1.0f).SetEase(Ease::Linear);
  Steps(2);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  // Paused time is not made up later: x stays at 0.25 for these four steps, and two more after
  // Play() bring it to 0.5.
  Steps(4);
  EXPECT_FLOAT_EQ(o.Position().x, 0.25f);
  t.Play();
  Steps(2);
  EXPECT_FLOAT_EQ(o.Position().x, 0.5f);
}

TEST_F(TweenTest, KillAllStopsEverything) {
  SceneObject& o = Make("O");
  Tweens().MoveX(o, 1.0f, 1.0f);
  Tweens().DelayedCall(0.25f, [&] { trace.Add("call"); });
  Tweens().CreateSequence().Append(Tweens().ScaleX(o, 0.0f, 1.0f));
  // The tween appended to the sequence is not counted on its own: the three are the move, the
  // delayed call and the sequence.
  EXPECT_EQ(Tweens().ActiveCount(), 3u);
  Tweens().KillAll();
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  Steps(4);
  EXPECT_EQ(o.Position().x, 0.0f);
  EXPECT_EQ(o.LocalScale().x, 1.0f);
  EXPECT_EQ(trace.Joined(), "");
}

TEST_F(TweenTest, AFinishedTweenIsFreedEvenWhenItsCallbackHoldsItsHandle) {
  SceneObject& o = Make("O");
  std::weak_ptr<platform::detail::TweenCore> watch;
  {
    Tween t = Tweens().MoveX(o, 1.0f, 0.25f);
    // The callback's copy of the handle makes a cycle: the core holds the callback, which holds
    // the core. Only letting go of the callbacks at the end breaks it, or each such tween would
    // leak.
    t.OnComplete([t] { (void)t; });
    // A weak pointer watches the core without keeping it alive, and the block's end drops the
    // local handle, so the manager and the callback are the only holders left.
    watch = t.Core();
  }
  Steps(1);
  EXPECT_FALSE(watch.expired()) << "the manager holds it while it runs";
  Steps(1);
  EXPECT_TRUE(watch.expired());
}

TEST_F(TweenTest, EmptyHandlesAreHarmless) {
  Tween none;
  // Setters on an empty handle do nothing and return a handle, so a chain needs no null check.
  none.SetDelay(1).SetEase(Ease::InBack).SetLoops(3).From().OnComplete([] {});
  none.Kill(true);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(static_cast<bool>(none));
  EXPECT_EQ(none.Elapsed(), 0.0f);
}

}  // namespace
