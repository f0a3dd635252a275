// The count-up figure: which values it shows and for how long, in real time; its blink, particles
// and looping sound; a count that replaces another; a counter that cannot run.
#include "game/ui/delayed_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_rows.h"
#include "common/test_world.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;

// One object carries the label, animator, sound and counter, while the particles sit on an object
// of their own, so hiding them cannot hide the label or stop the counter.
class CounterTest : public crewtest::TestWorld {
 protected:
  // Members are initialised in the order they are declared below, so figure has to stay ahead of
  // the references that add components to it.
  CounterTest()
      : figure(Make("Figure")),
        text(figure.AddComponent<platform::Text>()),
        blink(figure.AddComponent<platform::Animator>()),
        loop(engine.Audio().AddClip(platform::AudioClip{"count", "sounds/count.wav", 0.3f})),
        sound(figure.AddComponent<platform::AudioSource>()),
        counter(figure.AddComponent<DelayedCounter>()),
        sparks(Make("Sparks")) {
    // Left on, the source could be playing without any count, and the IsPlaying checks would no
    // longer depend on the counter.
    sound.playOnAwake = false;
    sound.clip = &loop;
    counter.animator = &blink;
    counter.ParticleObj = &sparks;
    sparks.SetActive(false);
    Frames(1);  // the counter's first frame: it takes its label and sound
  }

  // Runs the count to its end (at most `limit` seconds), noting every new text.
  void RunCount(float limit = 20.0f) {
    shown.clear();
    // StartCounting may already have put up the first value, so it is noted before any frame runs.
    // The loop below calls shown.back(), which needs this entry: call RunCount only when the label
    // has text.
    if (!text.text.empty()) shown.push_back(text.text);
    const double t0 = engine.GetTime().unscaledTime;
    // Unscaled time keeps the limit working when a test sets timeScale to 0.
    while (completions == 0 && engine.GetTime().unscaledTime < t0 + limit) {
      Frames(1);
      if (text.text != shown.back()) shown.push_back(text.text);
      // The frame that completes the count may already have switched the effects off, so it is
      // excused. One bad frame before that leaves the flag false for good.
      busyDuring = busyDuring && (completions > 0 || (sparks.ActiveSelf() && sound.IsPlaying()));
    }
    took = engine.GetTime().unscaledTime - t0;
  }
  // Counts over the animator's whole history, not one run, so it equals a single count's blinks
  // only if the test starts just one.
  std::size_t Blinks() const {
    std::size_t n = 0;
    for (const std::string& t : blink.TriggerHistory()) n += t == "BLINK" ? 1 : 0;
    return n;
  }

  SceneObject& figure;
  platform::Text& text;
  platform::Animator& blink;
  const platform::AudioClip& loop;
  platform::AudioSource& sound;
  DelayedCounter& counter;
  SceneObject& sparks;
  std::vector<std::string> shown;
  int completions = 0;
  bool busyDuring = true;
  double took = 0.0;
};

struct CountRow {
  const char* name;
  bool iscash;
  int start;
  int end;
  std::vector<int> values;  // shown in the loop, each held for one delay
  const char* final;
};

// The end is included only when a step lands on it: Steps(0, 175, 3) gives 59 values and stops at
// 174. The step must be positive or the loop does not end.
std::vector<int> Steps(int from, int to, int step) {
  std::vector<int> out;
  for (int v = from; v <= to; v += step) out.push_back(v);
  return out;
}

class CountTableTest : public CounterTest, public ::testing::WithParamInterface<CountRow> {};

TEST_P(CountTableTest, CountShowsEachStepForItsDelayThenTheEnd) {
  const CountRow& row = GetParam();
  engine.GetTime().timeScale = 0.0f;  // game time paused: the count runs on real time
  counter.StartCounting(row.iscash, row.start, row.end, [this] { ++completions; });
  RunCount();
  ASSERT_EQ(completions, 1);
  const std::string prefix = row.iscash ? "+$" : "+";
  std::vector<std::string> expected;
  for (int v : row.values) expected.push_back(prefix + std::to_string(v));
  // RunCount notes changes of text only, so an end equal to the last value is not expected twice.
  // Up to 1000 the last step is already +$1000; up to 175 the list ends with +$174 and then +$175.
  if (expected.empty() || expected.back() != row.final) expected.push_back(row.final);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(text.text, row.final);
  EXPECT_EQ(Blinks(), row.values.size()) << "one blink per value of the loop";
  // 51 values should take 5.1 s, with 0.02 s of slack per value because each delay ends on a frame
  // boundary. With no values the count must be over within 0.02 s.
  EXPECT_NEAR(took, 0.1 * row.values.size(), 0.02 * row.values.size() + 0.02);
  EXPECT_TRUE(busyDuring) << "particles and sound run while counting";
  EXPECT_FALSE(sparks.ActiveSelf());
  EXPECT_FALSE(sound.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountTableTest,
    ::testing::Values(CountRow{"Thousand", true, 0, 1000, Steps(0, 1000, 20), "+$1000"},
                      CountRow{"NinetyNine", true, 0, 99, Steps(0, 99, 1), "+$99"},
                      CountRow{"UnevenStep", true, 0, 175, Steps(0, 175, 3), "+$175"},
                      CountRow{"Doubling", false, 2, 4, Steps(2, 4, 1), "+4"},
                      CountRow{"Zero", true, 0, 0, {0}, "+$0"},
                      CountRow{"Backwards", false, 10, 5, {}, "+5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CounterTest, EndShownTwiceWhenTheLastStepLandsOnIt) {
  counter.StartCounting(true, 0, 0, [this] { ++completions; });
  EXPECT_EQ(text.text, "+$0");
  // The text is +$0 both times, so the repeat cannot be seen in the label; the callback still
  // being held back is what shows the delay.
  Frames(3);
  EXPECT_EQ(completions, 0) << "the value is held before the end is shown again";
  RunCount();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(text.text, "+$0");
}

TEST_F(CounterTest, NewCountReplacesTheRunningOneAndItsCallback) {
  int first = 0;
  counter.StartCounting(true, 0, 1000, [&] { ++first; });
  Seconds(1.0f);
  counter.StartCounting(false, 0, 2, [this] { ++completions; });
  RunCount();
  EXPECT_EQ(completions, 1);
  // The first count needs about 5.1 s in all, so six more seconds would expose its callback or its
  // texts if it were still running.
  Seconds(6.0f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(text.text, "+2");
}

TEST_F(CounterTest, CounterThatCannotRunShowsTheEndAndFinishesAtOnce) {
  figure.SetActive(false);
  counter.StartCounting(true, 0, 500, [this] { ++completions; });
  // No frame runs between the start and these checks, so the end text and the callback must both
  // come from inside StartCounting.
  EXPECT_EQ(text.text, "+$500");
  EXPECT_EQ(completions, 1) << "whatever waits for the figure is not left waiting";
  EXPECT_FALSE(sparks.ActiveSelf());
}

TEST_F(CounterTest, CounterStartedBeforeItsFirstFrameFindsItsLabel) {
  SceneObject& late = Make("Late");
  platform::Text& label = late.AddComponent<platform::Text>();
  DelayedCounter& fresh = late.AddComponent<DelayedCounter>();
  // The fixture's single frame ran before this object existed, so the counter has to find its
  // label during the call itself.
  fresh.StartCounting(false, 3, 3);
  EXPECT_EQ(label.text, "+3");
}

}  // namespace
