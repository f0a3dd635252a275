// Reading headless scripts: every step is checked before the first one runs.
#include "host/script.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace {

using crew::ParseScript;
using crew::ScriptStep;
using platform::Json;
using Kind = ScriptStep::Kind;

// Ten frames a second keeps the expected counts easy to work out: 0.25 s is 2.5 frames and becomes
// 3, and the limit of 10000000 frames is 1e+06 s, the figure the messages quote.
constexpr double kDt = 0.1;

// Returns the message of a script that must be refused. The text itself has to be valid JSON, so
// that the refusal comes from the step checks and not from the JSON reader. It gives no screen
// size, so the tests of points on a screen call ParseScript themselves.
std::string ErrorOf(const std::string& script) {
  std::string error;
  const auto json = platform::ParseJson(script);
  EXPECT_TRUE(json) << script;
  // EXPECT_TRUE records a failure but carries on, and the ASSERT macros cannot be used in a
  // function that returns a value. This return keeps the empty result from being dereferenced
  // below.
  if (!json) return "";
  EXPECT_FALSE(ParseScript(*json, kDt, error)) << script;
  return error;
}

// Reads one script holding many kinds of step and compares it with a table in the same order. A
// row's position is the step's index, so a step added to the script needs its row at the same
// place.
TEST(Script, GoodStepsAndTheFramesTheyRun) {
  const auto json = platform::ParseJson(R"([
    {"wait": 0.25}, {"frames": 3}, {"tap": "Canvas/Button"}, {"hold": "Canvas/B", "seconds": 1},
    {"walk": [0, -1], "seconds": 0.5}, {"key": "Enter"}, {"key": "W", "seconds": 0.1},
    {"look_at": "Sink"}, {"background": true}, {"foreground": true}, {"dump": "d.json"},
    {"screenshot": "s.png"}, {"press": "P"}, {"release": "P"}, {"wait": 0}, {"kill": true},
    {"ad": "close"}, {"ad": "consent"}, {"ad": "decline"}, {"ad": "wait"},
    {"walk_to": "Jobs/Blood1"}, {"walk_to": "Bag", "within": 1.5, "seconds": 20}])");
  ASSERT_TRUE(json);
  std::string error;
  const auto steps = ParseScript(*json, kDt, error);
  ASSERT_TRUE(steps) << error;
  // frames is the length of the step's main part and total is what TotalFrames adds up to with the
  // frames around it. A hold of 1 s is 10 frames and 12 in total, a walk of 0.5 s is 5 and 6, and
  // a walk_to given 20 s is 200 and 202. Waits and plain frames add nothing.
  struct Expect {
    Kind kind;
    std::string target;
    long frames, total;
  } expected[] = {
      {Kind::Wait, "", 3, 3},  // a partial last frame counts
      {Kind::Frames, "", 3, 3},
      {Kind::Tap, "Canvas/Button", 0, 2},
      {Kind::Hold, "Canvas/B", 10, 12},
      {Kind::Walk, "", 5, 6},
      {Kind::Key, "return", 0, 2},  // key names are made canonical
      {Kind::Key, "w", 1, 3},
      {Kind::LookAt, "Sink", 0, 1},
      {Kind::Background, "", 0, 1},
      {Kind::Foreground, "", 0, 1},
      {Kind::Dump, "d.json", 0, 0},
      {Kind::Screenshot, "s.png", 0, 0},
      {Kind::Press, "P", 0, 1},
      {Kind::Release, "P", 0, 1},
      {Kind::Wait, "", 0, 0},
      {Kind::Kill, "", 0, 0},
      {Kind::Ad, "close", 0, 1},  // one frame for the service to answer the game
      {Kind::Ad, "consent", 0, 1},
      {Kind::Ad, "decline", 0, 1},
      {Kind::Ad, "wait", 600, 600},             // at most 60 s for a countdown
      {Kind::WalkTo, "Jobs/Blood1", 600, 602},  // at most 60 s unless told, then stop and aim
      {Kind::WalkTo, "Bag", 200, 202},
  };
  // This has to stop the test on a mismatch, because the loop indexes the table by the step count
  // and would read past its end if there were more steps than rows.
  ASSERT_EQ(steps->size(), std::size(expected));
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const ScriptStep& s = (*steps)[i];
    // Steps are numbered from 1, as in the "step 2" of the error messages, while the index here
    // starts at 0.
    EXPECT_EQ(s.number, i + 1);
    EXPECT_EQ(s.kind, expected[i].kind) << i;
    // Only key names are rewritten, "Enter" to "return" and "W" to "w". Object paths and file
    // names must come through exactly as written.
    EXPECT_EQ(s.target, expected[i].target) << i;
    EXPECT_EQ(s.frames, expected[i].frames) << i;
    EXPECT_EQ(s.TotalFrames(), expected[i].total) << i;
  }
  // Members that few kinds of step use are checked by index instead of having a column in the
  // table: 4 is the walk, 20 and 21 are the two walk_to steps.
  EXPECT_EQ((*steps)[4].walk, platform::Vector2(0, -1));
  EXPECT_FLOAT_EQ((*steps)[20].within, 2.5f) << "the reach unless told";
  EXPECT_FLOAT_EQ((*steps)[21].within, 1.5f);
}

// Each malformed step is refused with its number, a short excerpt and the reason.
TEST(Script, MalformedStepsSayWhichAndWhy) {
  // Each message is a fragment, so several rows can check one rule with a different bad value and
  // quote only its beginning. The rows starting with "step 2" also show that a good first step
  // does not hide or renumber the bad one.
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {R"({"wait": 1})", "a script is a JSON list of steps"},
      {R"([{"wait": 1}, 5])", "step 2 5: a step is a JSON object"},
      {R"([{}])", "step 1 {}: a step is a JSON object"},
      {R"([{"tap": "Canvas/Button", "wait": 1}])",
       "two actions in one step, 'tap' and 'wait'; give each its own step"},
      {R"([{"frames": 1}, {"fly": 3}])",
       "step 2 {\"fly\": 3}: unknown step 'fly' (a step is one of"},
      {R"([{"seconds": 3}])", "unknown step 'seconds'"},
      {R"([{"tap": "B", "speed": 2}])", "unknown member 'speed' in a \"tap\" step"},
      {R"([{"tap": "B", "seconds": 2}])",
       "\"seconds\" goes with hold, walk, key, drag, pinch and walk_to"},
      {R"([{"tap": ""}])", "\"tap\" needs an object path"},
      {R"([{"press": 3}])", "\"press\" needs an object path"},
      {R"([{"hold": "B"}])", "\"seconds\" needs a number of seconds"},
      {R"([{"walk": [0, 1]}])", "\"seconds\" needs a number of seconds"},
      {R"([{"walk": [0, 2], "seconds": 1}])", "\"walk\" needs [x, y] with each from -1 to 1"},
      {R"([{"walk": [0], "seconds": 1}])", "\"walk\" needs [x, y]"},
      {R"([{"key": ""}])", "\"key\" needs a key name"},
      {R"([{"key": "f13"}])", "unknown key 'f13'; known keys: a-z, 0-9, f1-f12, space, return"},
      {R"([{"background": false}])", "\"background\" takes true"},
      {R"([{"kill": 1}])", "\"kill\" takes true"},
      {R"([{"dump": ""}])", "\"dump\" needs a file name"},
      {R"([{"ad": "skip"}])", "\"ad\" takes \"close\", \"consent\", \"decline\" or \"wait\""},
      {R"([{"ad": true}])", "\"ad\" takes \"close\""},
      {R"([{"walk_to": ""}])", "\"walk_to\" needs an object path"},
      {R"([{"walk_to": "B", "within": 0}])",
       "\"within\" needs a distance in metres above 0 and up to 10"},
      {R"([{"walk_to": "B", "within": "near"}])", "\"within\" needs a distance"},
      {R"([{"walk_to": "B", "seconds": -1}])", "\"seconds\" needs a number of seconds"},
      {R"([{"look_at": "B", "within": 2}])", "\"within\" goes with walk_to, not with \"look_at\""},
      {R"([{"ad": "wait", "seconds": 5}])",
       "\"seconds\" goes with hold, walk, key, drag, pinch and walk_to"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.script);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << "\n" << error;
  }
  // A long step is shown shortened, never in full.
  const std::string longPath(500, 'x');
  // A long path alone would make a valid tap, so a second action is added to have the step
  // refused. The path is 500 characters, so a message under 300 cannot contain all of it.
  const std::string error = ErrorOf(R"([{"tap": ")" + longPath + R"(", "wait": 1}])");
  EXPECT_LT(error.size(), 300u) << error;
}

// Numbers that would run no frames, or more than a run may have, are refused instead of being
// cast out of range.
TEST(Script, NumbersOutOfBoundsAreRefused) {
  // The last row is about the sum over the script: 6000000 and 4000000 frames make exactly the
  // 10000000 allowed, and the tap's 2 frames go over, so step 3 is the one named. The row with
  // 18446744073709551615 holds 2^64 - 1, which does not fit a signed 64-bit count and would turn
  // into -1 if simply cast.
  struct Case {
    std::string script;
    const char* message;
  } cases[] = {
      {R"([{"wait": -1}])", "\"wait\" needs a number of seconds from 0 up to 1e+06"},
      {R"([{"wait": 1e300}])", "\"wait\" needs a number of seconds"},
      {R"([{"wait": 1000001}])", "(10000000 frames of 0.1 s)"},
      {R"([{"wait": "1"}])", "\"wait\" needs a number of seconds"},
      {R"([{"frames": 1e300}])", "\"frames\" needs a whole number from 0 to 10000000"},
      {R"([{"frames": 2.5}])", "\"frames\" needs a whole number"},
      {R"([{"frames": -1}])", "\"frames\" needs a whole number"},
      {R"([{"frames": 10000001}])", "\"frames\" needs a whole number"},
      {R"([{"frames": 18446744073709551615}])", "\"frames\" needs a whole number"},
      {R"([{"key": "e", "seconds": 1e300}])", "\"seconds\" needs a number of seconds"},
      {R"([{"frames": 6000000}, {"frames": 4000000}, {"tap": "B"}])",
       "step 3 {\"tap\": \"B\"}: the script would run more than 10000000 frames"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.script);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << "\n" << error;
  }
  // The most a run may have is still fine.
  std::string error;
  // The limit is inclusive: 10000000 passes here, while 10000001 is refused in the table above.
  EXPECT_TRUE(ParseScript(*platform::ParseJson(R"([{"frames": 10000000}])"), kDt, error)) << error;
}

// The pointer steps at screen points: what each reads, and the frames it runs (a drag or pinch
// moves once a frame, at least once, between its press and its release).
TEST(Script, ScreenPointSteps) {
  const auto json = platform::ParseJson(R"([
    {"tap_at": [10, 20.5]}, {"drag": [0, 0, 1280, 720], "seconds": 0.5},
    {"drag": [5, 5, 6, 6], "seconds": 0}, {"scroll": -2.5},
    {"pinch": [640, 360, 100, 400], "seconds": 0.25}])");
  ASSERT_TRUE(json);
  std::string error;
  // This form of the call also takes the screen's width and height, against which the points are
  // checked.
  const auto steps = ParseScript(*json, kDt, 1280, 720, error);
  ASSERT_TRUE(steps) << error;
  // The four numbers in at mean different things by kind: a point and two zeros for tap_at, start
  // and end for a drag, the wheel steps in the first place for a scroll, and a centre with two
  // finger distances for a pinch. The pinch of 0.25 s is 2.5 frames, rounded up to 3, plus press
  // and release, so 5. The drag of 0 s still moves once and makes 3.
  struct Expect {
    Kind kind;
    std::array<float, 4> at;
    long total;
  } expected[] = {
      {Kind::TapAt, {10, 20.5f, 0, 0}, 2},        {Kind::Drag, {0, 0, 1280, 720}, 5 + 2},
      {Kind::Drag, {5, 5, 6, 6}, 1 + 2},          {Kind::Scroll, {-2.5f, 0, 0, 0}, 1},
      {Kind::Pinch, {640, 360, 100, 400}, 3 + 2},
  };
  ASSERT_EQ(steps->size(), std::size(expected));
  for (std::size_t i = 0; i < steps->size(); ++i) {
    EXPECT_EQ((*steps)[i].kind, expected[i].kind) << i;
    // Compared exactly, which works because the values used, such as 20.5 and -2.5, have exact
    // float forms.
    EXPECT_EQ((*steps)[i].at, expected[i].at) << i;
    EXPECT_EQ((*steps)[i].TotalFrames(), expected[i].total) << i;
  }
}

// Bad arrays and points off the screen are refused before the run, with the step and the rule.
TEST(Script, ScreenPointStepsThatCannotRun) {
  // The fingers of a pinch lie half the distance to each side of its centre, and both the first
  // and the last distance are checked. Around x = 40 a distance of 100 puts one at 40 - 50 = -10,
  // and around x = 1200 a final distance of 200 puts one at 1200 + 100 = 1300. The screen's far
  // edge still counts as on it: a drag to (1280, 720) is accepted above, while 1281 and 720.5 are
  // refused.
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {R"([{"tap_at": [1]}])",
       "\"tap_at\" needs [x, y]: a screen point in pixels from the top-left"},
      {R"([{"tap_at": "Canvas/Button"}])", "\"tap_at\" needs [x, y]"},
      {R"([{"tap_at": [-1, 5]}])", "\"tap_at\" needs [x, y]"},
      {R"([{"tap_at": [1, "2"]}])", "\"tap_at\" needs [x, y]"},
      {R"([{"tap_at": [1, 2], "seconds": 1}])", "\"seconds\" goes with hold, walk, key, drag"},
      {R"([{"tap_at": [1281, 5]}])", "the point (1281, 5), off the 1280x720 screen"},
      {R"([{"tap_at": [5, 720.5]}])", "the point (5, 720.5), off the 1280x720 screen"},
      {R"([{"drag": [0, 0, 1, 1]}])", "\"seconds\" needs a number of seconds"},
      {R"([{"drag": [0, 0, 1], "seconds": 1}])", "\"drag\" needs [x0, y0, x1, y1]"},
      {R"([{"drag": [0, 0, 1300, 1], "seconds": 1}])", "the point (1300, 1), off the 1280x720"},
      {R"([{"drag": [0, 0, 1, 1], "seconds": -1}])", "\"seconds\" needs a number of seconds"},
      {R"([{"scroll": "up"}])", "\"scroll\" needs a number of wheel steps from -100 to 100"},
      {R"([{"scroll": 101}])", "\"scroll\" needs a number of wheel steps"},
      {R"([{"scroll": [1]}])", "\"scroll\" needs a number of wheel steps"},
      {R"([{"pinch": [640, 360, 0, 100], "seconds": 1}])", "\"pinch\" needs [x, y, d0, d1]"},
      {R"([{"pinch": [640, 360, 100], "seconds": 1}])", "\"pinch\" needs [x, y, d0, d1]"},
      {R"([{"pinch": [640, 360, 100, 200]}])", "\"seconds\" needs a number of seconds"},
      {R"([{"pinch": [40, 360, 100, 20], "seconds": 1}])",
       "a finger would be at (-10, 360), off the 1280x720 screen"},
      {R"([{"pinch": [1200, 360, 100, 200], "seconds": 1}])", "a finger would be at (1300, 360)"},
  };
  for (const Case& c : cases) {
    const auto json = platform::ParseJson(c.script);
    ASSERT_TRUE(json) << c.script;
    std::string error;
    EXPECT_FALSE(ParseScript(*json, kDt, 1280, 720, error)) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << "\n" << error;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the step's number.
    EXPECT_EQ(error.rfind("step 1 ", 0), 0u) << error;
  }
  // With no screen to check against, only points above or left of any screen are refused.
  std::string error;
  EXPECT_TRUE(ParseScript(*platform::ParseJson(R"([{"tap_at": [5000, 5000]}])"), kDt, error));
  // Half of 40 to the left of x = 10 is -10, which is off a screen of whatever size, so this is
  // refused without knowing one.
  EXPECT_FALSE(ParseScript(*platform::ParseJson(R"([{"pinch": [10, 10, 40, 40], "seconds": 1}])"),
                           kDt, error));
}

// Any part of a frame counts as a whole one, so 0.31 s at 0.1 s gives 4, but rounding noise must
// not add a frame: 1 s at 1/60 s stays 60. The result is -1 for a time that is negative, not
// finite or longer than 10000000 frames, and for a step of zero. NaN needs its own row because
// comparisons such as less-than are false for it, so a plain range test can miss it.
TEST(Script, SecondsToFrames) {
  struct Case {
    double seconds, dt;
    long frames;
  } cases[] = {
      {0, 0.1, 0},
      {0.1, 0.1, 1},
      {0.3, 0.1, 3},  // 0.3 / 0.1 is 2.9999999999999996
      {0.31, 0.1, 4},
      {1, 1.0 / 60, 60},
      {1e6, 0.1, 10'000'000},
      {1e6 + 1, 0.1, -1},
      {-0.5, 0.1, -1},
      {1e300, 0.1, -1},
      {std::numeric_limits<double>::infinity(), 0.1, -1},
      {std::numeric_limits<double>::quiet_NaN(), 0.1, -1},
      {1, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(crew::FramesForSeconds(c.seconds, c.dt), c.frames) << c.seconds << " at " << c.dt;
  }
}

TEST(Script, KnownKeys) {
  for (const char* key : {"a", "z", "0", "9", "space", "return", "escape", "tab", "backspace",
                          "left shift", "right ctrl", "left alt", "up", "f1", "f12"}) {
    EXPECT_TRUE(crew::IsKnownKey(key)) << key;
  }
  // "enter" and "A" are refused here although a script may say "Enter" or "W": the script reader
  // makes names canonical, and this check knows only the canonical form.
  for (const char* key : {"", "f13", "enter", "A", "delete", "keypad 1"}) {
    EXPECT_FALSE(crew::IsKnownKey(key)) << key << ": only canonical names";
  }
  const std::string text = crew::KnownKeysText();
  EXPECT_NE(text.find("left shift"), std::string::npos) << text;
  // A list naming letters one by one would contain "b" between commas, so its absence shows that
  // the range is used.
  EXPECT_EQ(text.find(", b,"), std::string::npos) << "letters are given as a range: " << text;
}

}  // namespace
