// The executable's options: what each mode takes, and what is refused before anything starts.
#include "host/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using crew::Options;
using crew::ParseOptions;
using Args = std::vector<std::string>;

// Walks through accepted command lines one at a time, from a full headless run to validate, play
// and help. The result must be tested before a field is read through the arrow, since an empty
// result has nothing to point at. That is why each parse is followed by an ASSERT, which ends the
// test, and not by an EXPECT, which would go on.
TEST(Options, ModesAndValues) {
  std::string error;
  auto o = ParseOptions({"--headless", "--data-dir", "/d", "--script", "s.json", "--frames", "30",
                         "--dt", "0.02", "--window", "640x480", "--dump-state", "out.json",
                         "--screenshot", "x.png", "--seed", "4294967295"},
                        error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Options::Mode::Headless);
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_EQ(o->scriptFile, "s.json");
  EXPECT_EQ(o->frames, 30);
  // 0.02 has no exact binary form, so this comparison allows a few units of rounding. The 2.5
  // seconds further down is exact in binary and can be compared directly.
  EXPECT_DOUBLE_EQ(o->dt, 0.02);
  EXPECT_EQ(o->windowWidth, 640);
  EXPECT_EQ(o->windowHeight, 480);
  // 4294967295 is 2^32 - 1, the largest seed taken. A seed that passed through a signed 32-bit
  // number would not come back the same. One more, 4294967296, is refused in the table of the next
  // test.
  EXPECT_EQ(o->seed, 4294967295u);

  // Assigning replaces the whole result, so the 640x480 of the parse above must not show through
  // here.
  o = ParseOptions({"--headless"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->windowWidth, 1280) << "a headless screen is the window's default size";
  EXPECT_EQ(o->windowHeight, 720);

  // The folder can follow validate directly or come after --content. The two forms fill different
  // fields, validateDir and contentDir, and giving both at once is refused.
  o = ParseOptions({"validate", "content"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Options::Mode::Validate);
  EXPECT_EQ(o->validateDir, "content");
  o = ParseOptions({"validate", "--content", "c"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->contentDir, "c");

  // --window and --screenshot are accepted without --headless, unlike --script, --frames, --dt,
  // --dump-state and --kill-at.
  o = ParseOptions({"--fullscreen", "--window", "1920x1080", "--screenshot", "a.png"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Options::Mode::Play);
  EXPECT_TRUE(o->fullscreen);
  // Help wins over a mode already given, without a complaint that the two do not go together.
  o = ParseOptions({"--headless", "--help"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->mode, Options::Mode::Help);
  o = ParseOptions({"--headless", "--seconds", "2.5"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->seconds, 2.5);
  // Zero can stand for "not asked" because --kill-at 0 is itself refused: checkpoints count from
  // 1.
  EXPECT_EQ(o->killAt, 0) << "no crash unless asked";
  o = ParseOptions({"--headless", "--kill-at", "12"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->killAt, 12);
}

TEST(Options, RefusedWithAReason) {
  // The message is a fragment to look for, so a row may quote just the part that matters. For the
  // frame limit, 1000001 s at a step of 0.1 s would be 10000010 frames, over the 10000000 allowed,
  // and so the message gives 1e+06 s as the longest time.
  struct Case {
    Args args;
    const char* message;
  } cases[] = {
      {{"--frobnicate"}, "unknown argument '--frobnicate'"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--headless", "--script", ""}, "--script needs a non-empty value"},
      // Options that do not go together.
      {{"validate", "--headless"}, "validate does not go with --headless"},
      {{"validate", "c", "--data-dir", "d"}, "validate takes only a content folder"},
      {{"validate", "c", "--content", "d"}, "give the folder to validate once"},
      {{"--headless", "validate"}, "'validate' is a command and comes first"},
      {{"--headless", "--fullscreen"}, "--fullscreen does not go with --headless"},
      {{"--headless", "--seconds", "1", "--frames", "2"}, "give --seconds or --frames, not both"},
      {{"--script", "s.json"}, "--script only goes with --headless"},
      {{"--frames", "3"}, "--frames only goes with --headless"},
      {{"--dump-state", "d.json"}, "--dump-state only goes with --headless"},
      {{"--dt", "0.1"}, "--dt only goes with --headless"},
      {{"--headless", "--frames", "1", "--frames", "2"}, "--frames is given twice"},
      // Numbers out of bounds.
      {{"--headless", "--seconds", "-1"}, "--seconds needs a number of seconds >= 0, not '-1'"},
      {{"--headless", "--seconds", "inf"}, "--seconds needs a number"},
      {{"--headless", "--seconds", "nan"}, "--seconds needs a number"},
      {{"--headless", "--seconds", "1e300"}, "--seconds may run at most 10000000 frames"},
      {{"--headless", "--seconds", " 1"}, "--seconds needs a number"},
      {{"--headless", "--dt", "0.1", "--seconds", "1000001"}, "up to 1e+06 s"},
      {{"--headless", "--dt", "0"}, "--dt needs a time step in seconds from 0.0001 to 1"},
      {{"--headless", "--dt", "1e-300"}, "--dt needs a time step"},
      {{"--headless", "--dt", "1.5"}, "--dt needs a time step"},
      {{"--headless", "--dt", "nan"}, "--dt needs a time step"},
      {{"--headless", "--frames", "-1"}, "--frames needs a whole number from 0 to 10000000"},
      {{"--headless", "--frames", "10000001"}, "--frames needs a whole number"},
      {{"--headless", "--frames", "99999999999999999999"}, "--frames needs a whole number"},
      {{"--headless", "--frames", "1e3"}, "--frames needs a whole number"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
      {{"--window", "100x100"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "1280"}, "--window needs WIDTHxHEIGHT"},
      {{"--headless", "--kill-at", "0"}, "--kill-at needs a checkpoint number from 1, not '0'"},
      {{"--headless", "--kill-at", "x"}, "--kill-at needs a checkpoint number"},
      {{"--kill-at", "3"}, "--kill-at only goes with --headless"},
  };
  for (const Case& c : cases) {
    // A new string for each row, so that a message left by the row before cannot satisfy this one.
    std::string error;
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    // EXPECT lets the remaining rows run after one fails, and the joined arguments tell which row
    // it was.
    EXPECT_FALSE(ParseOptions(c.args, error)) << shown;
    EXPECT_NE(error.find(c.message), std::string::npos) << shown << "\n" << error;
  }
}

}  // namespace
