// Sequences: order, placement (append, join, insert, intervals, nested delays), callbacks,
// loops, kills and targets of nested tweens.
#include <gtest/gtest.h>

#include <string>

#include "common/test_world.h"
#include "platform/engine.h"
#include "platform/tween/tween_manager.h"

namespace {

using crewtest::Trace;
using platform::Ease;
using platform::LoopType;
using platform::SceneObject;
using platform::Sequence;
using platform::Tween;
using platform::Vector3;

// An eighth of a second is exact in binary, so summed steps land precisely on item boundaries.
// Tests can count in steps: two are 0.25 s, eight are 1 s.
constexpr float kStep = 0.125f;

class SequenceTest : public crewtest::TestWorld {
 protected:
  platform::TweenManager& Tweens() { return engine.Tweens(); }
  void Steps(int n) { Frames(n, kStep); }
  // A linear x move that records its start and completion.
  Tween MoveX(SceneObject& o, float to, float duration, const std::string& tag) {
    // The callbacks run long after this method has returned, so they hold their own copy of `tag`.
    // Linear ease makes the position proportional to the time passed, which the tests use to
    // predict x.
    return Tweens()
        .MoveX(o, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, tag] { trace.Add(tag + ".start"); })
        .OnComplete([this, tag] { trace.Add(tag + ".complete"); });
  }
  Trace trace;
};

TEST_F(SequenceTest, PlaysItemsInOrderWithCallbacksAndIntervals) {
  SceneObject& o = Make("Body");
  Sequence s = Tweens().CreateSequence();
  s.AppendCallback([&] { trace.Add("a"); })
      .Append(MoveX(o, 1.0f, 0.5f, "m1"))
      .AppendInterval(0.25f)
      .AppendCallback([&] { trace.Add("b"); })
      .Append(MoveX(o, 3.0f, 0.5f, "m2"))
      .OnStart([&] { trace.Add("seq.start"); })
      .OnComplete([&] { trace.Add("seq.complete"); });
  // 0.5 + 0.25 + 0.5; callbacks take no time on the timeline.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  EXPECT_EQ(Tweens().ActiveCount(), 1u) << "nested tweens belong to the sequence";
  Steps(2);
  EXPECT_FLOAT_EQ(o.Position().x, 0.5f);
  // Six steps make 0.75 s, the very end of the interval. The callback b and the start of m2 have
  // therefore fired, while m2 has had no time to move the body.
  Steps(4);
  EXPECT_FLOAT_EQ(o.Position().x, 1.0f) << "still in the interval";
  EXPECT_EQ(trace.Joined(), "seq.start a m1.start m1.complete b m2.start");
  // At 1.0 s the second move is 0.25 s into its 0.5 s, halfway from 1 to 3. Its start value has to
  // be the 1 left by the first move, not the 0 the body had when the sequence was built.
  Steps(2);
  EXPECT_FLOAT_EQ(o.Position().x, 2.0f) << "the second move starts where the first ended";
  Steps(2);
  EXPECT_EQ(o.Position().x, 3.0f);
  EXPECT_EQ(trace.Joined(), "seq.start a m1.start m1.complete b m2.start m2.complete seq.complete");
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, JoinInsertAndNestedDelaysPlaceItems) {
  SceneObject& o = Make("Item");
  float late = 0.0f;
  Sequence s = Tweens().CreateSequence();
  // The x move spans 0 to 1 s and the joined scale 0 to 0.5 s. The inserted y move waits out its
  // delay and spans 0.75 to 1.25 s, which pushes the end of the sequence past the x move. The last
  // append therefore begins at 1.25 s, waits 0.5 s, and runs from 1.75 to 2.0 s.
  s.Append(Tweens().MoveX(o, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Join(Tweens().ScaleX(o, 0.0f, 0.5f).SetEase(Ease::Linear))
      .Insert(0.5f, Tweens().MoveY(o, 2.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
      .Append(Tweens()
                  .To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 0.25f)
                  .SetDelay(0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Steps(2);
  EXPECT_FLOAT_EQ(o.Position().x, 0.25f);
  EXPECT_FLOAT_EQ(o.LocalScale().x, 0.5f) << "joined: runs with the move";
  // Six steps, 0.75 s: the y move is just due and has not moved. Two steps later it is halfway, at
  // 1 of 2.
  Steps(4);
  EXPECT_EQ(o.Position().y, 0.0f) << "inserted at 0.5 plus its own delay of 0.25";
  Steps(2);
  EXPECT_FLOAT_EQ(o.Position().y, 1.0f);
  // Fourteen steps, 1.75 s. `late` has no ease set, so it is checked only at its two ends, where
  // every ease gives the same value.
  Steps(6);
  EXPECT_EQ(late, 0.0f) << "appended at 1.25, plus its delay of 0.5";
  Steps(2);
  EXPECT_EQ(late, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ScaleDownsOneAfterAnother) {
  // Hiding the job buttons: one scale-to-zero per button, in turn.
  SceneObject& a = Make("Job0");
  SceneObject& b = Make("Job1");
  SceneObject& c = Make("Job2");
  Sequence s = Tweens().CreateSequence();
  // Each button takes two steps. At every check one button has just reached zero while the next is
  // still at full scale, which would fail if the tweens ran together.
  for (SceneObject* button : {&a, &b, &c}) s.Append(Tweens().Scale(*button, 0.0f, 0.25f));
  Steps(2);
  EXPECT_EQ(a.LocalScale(), Vector3(0, 0, 0));
  EXPECT_EQ(b.LocalScale(), Vector3(1, 1, 1));
  Steps(2);
  EXPECT_EQ(b.LocalScale(), Vector3(0, 0, 0));
  EXPECT_EQ(c.LocalScale(), Vector3(1, 1, 1));
  Steps(2);
  EXPECT_EQ(c.LocalScale(), Vector3(0, 0, 0));
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayTheTimeline) {
  SceneObject& o = Make("O");
  int completions = 0;
  Sequence s = Tweens().CreateSequence();
  s.Append(Tweens().MoveX(o, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { trace.Add("tick"); })
      .Append(Tweens().MoveX(o, 2.0f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnComplete([&] { ++completions; });
  // One loop lasts 1 s. Seven steps are 0.875 s, so the second move is at 0.375 of 0.5 s, three
  // quarters of the way from 1 to 2.
  Steps(7);
  EXPECT_FLOAT_EQ(o.Position().x, 1.75f);
  // Ten steps are 1.25 s, or 0.25 s into the second loop: x is back on the first move, halfway
  // from 0 to 1.
  Steps(3);
  EXPECT_FLOAT_EQ(o.Position().x, 0.5f) << "second loop starts over from the first move's start";
  Steps(6);
  EXPECT_EQ(o.Position().x, 2.0f);
  EXPECT_EQ(trace.Joined(), "tick tick");
  EXPECT_EQ(completions, 1);
  // Steps beyond the end at 2 s must not raise the completion again.
  Steps(4);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
  SceneObject& o = Make("O");
  Sequence s = Tweens().CreateSequence();
  s.Append(Tweens().MoveX(o, 1.0f, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens().MoveY(o, 1.0f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // Eight steps finish the forward pass at 1 s. The way back then undoes the items in reverse
  // order, y first and x after it.
  Steps(8);
  EXPECT_EQ(o.Position(), Vector3(1, 1, 0));
  Steps(2);
  EXPECT_FLOAT_EQ(o.Position().y, 0.5f);
  EXPECT_EQ(o.Position().x, 1.0f);
  // Fourteen steps, 1.75 s, mirror the forward time 0.25 s: y is fully undone and x is halfway
  // back.
  Steps(4);
  EXPECT_FLOAT_EQ(o.Position().x, 0.5f);
  EXPECT_EQ(o.Position().y, 0.0f);
  Steps(2);
  EXPECT_EQ(o.Position(), Vector3(0, 0, 0));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DelayAndTimeScaleApplyToTheWholeSequence) {
  SceneObject& o = Make("O");
  Tweens()
      .CreateSequence()
      .Append(Tweens().MoveX(o, 1.0f, 0.5f).SetEase(Ease::Linear))
      .SetDelay(0.25f)
      .OnStart([&] { trace.Add("start"); });
  // The delay of 0.25 s is two steps, so the start callback fires on the second, not the first.
  Steps(1);
  EXPECT_EQ(trace.Joined(), "");
  Steps(1);
  EXPECT_EQ(trace.Joined(), "start");
  engine.GetTime().timeScale = 0.0f;
  // These four steps would complete the 0.5 s move if the sequence ignored the time scale. The two
  // steps after the thaw bring it to the middle.
  Steps(4);
  EXPECT_EQ(o.Position().x, 0.0f);
  engine.GetTime().timeScale = 1.0f;
  Steps(2);
  EXPECT_FLOAT_EQ(o.Position().x, 0.5f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsTweensAndCallbacks) {
  SceneObject& o = Make("O");
  Tween inner = MoveX(o, 1.0f, 0.5f, "m");
  Sequence s = Tweens().CreateSequence();
  s.Append(inner).AppendCallback([&] { trace.Add("cb"); }).OnComplete([&] { trace.Add("done"); });
  Steps(2);
  EXPECT_TRUE(inner.IsActive());
  // The kill comes 0.25 s in, with the move halfway. No completion is raised for the move or for
  // the sequence, so the trace ends at m.start.
  s.Kill();
  EXPECT_FALSE(inner.IsActive()) << "a nested tween lives as long as its sequence";
  const float x = o.Position().x;
  Steps(6);
  EXPECT_EQ(o.Position().x, x);
  EXPECT_EQ(trace.Joined(), "m.start");
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  SceneObject& o = Make("O");
  Sequence s = Tweens().CreateSequence();
  // The callback sits at time zero, ahead of the move, so the kill happens while the manager is
  // updating this very sequence. The move must not start afterwards, hence the empty trace. The
  // lambda refers to the local `s`, which has to outlive the steps.
  s.AppendCallback([&] { s.Kill(); }).Append(MoveX(o, 1.0f, 0.5f, "m"));
  Steps(4);
  EXPECT_EQ(trace.Joined(), "");
  EXPECT_EQ(o.Position().x, 0.0f);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, NestedTweensDieWithTheirTargetsWhileTheSequenceGoesOn) {
  SceneObject& gone = Make("Gone");
  SceneObject& stays = Make("Stays");
  SceneObject& killed = Make("Killed");
  Sequence s = Tweens().CreateSequence();
  s.Append(MoveX(gone, 1.0f, 0.5f, "gone"))
      .Join(MoveX(killed, 1.0f, 0.5f, "killed"))
      .Append(MoveX(stays, 1.0f, 0.5f, "stays"))
      .OnComplete([&] { trace.Add("done"); });
  Steps(1);
  EXPECT_EQ(Tweens().CountFor(killed), 1u);
  // Two ways to lose a nested tween: its target is destroyed, or it is killed through its target,
  // where Kill returns the number of tweens it ended. Neither raises a completion, and the later
  // item still plays.
  engine.Destroy(&gone);
  EXPECT_EQ(Tweens().Kill(killed), 1);
  const float killedX = killed.Position().x;
  // With the first step this makes 1.125 s, past the sequence's end at 1.0 s.
  Steps(8);
  EXPECT_EQ(killed.Position().x, killedX);
  EXPECT_EQ(stays.Position().x, 1.0f);
  EXPECT_EQ(trace.Joined(), "gone.start killed.start stays.start stays.complete done");
}

TEST_F(SequenceTest, SequencesNest) {
  SceneObject& o = Make("O");
  Sequence inner = Tweens().CreateSequence();
  inner.Append(MoveX(o, 1.0f, 0.25f, "a")).Append(MoveX(o, 2.0f, 0.25f, "b"));
  Sequence outer = Tweens().CreateSequence();
  // The inner sequence is placed as a single item of 0.5 s, from 0.25 to 0.75 s, and the callback
  // follows at its end. Six steps reach exactly that point.
  outer.AppendInterval(0.25f).Append(inner).AppendCallback([&] { trace.Add("outer"); });
  Steps(2);
  EXPECT_EQ(o.Position().x, 0.0f);
  Steps(4);
  EXPECT_EQ(o.Position().x, 2.0f);
  EXPECT_EQ(trace.Joined(), "a.start a.complete b.start b.complete outer");
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensThatAlreadyRun) {
  SceneObject& o = Make("O");
  Tween running = Tweens().MoveX(o, 1.0f, 1.0f);
  Sequence s = Tweens().CreateSequence();
  s.AppendInterval(1.0f);
  // This step starts both the manager-driven tween and the sequence `s`, which sets up the two
  // refusals below.
  Steps(1);
  s.Append(Tweens().MoveY(o, 1.0f, 0.5f));
  // An accepted append would have made this 1.5. The refusal leaves the sequence as it was and
  // writes a warning to the log instead of throwing.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Sequence other = Tweens().CreateSequence();
  other.Append(running);
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
  EXPECT_TRUE(running.IsActive()) << "still driven by the manager";
  EXPECT_TRUE(engine.GetLog().Contains("Sequence", platform::LogLevel::Warning));
}

}  // namespace
