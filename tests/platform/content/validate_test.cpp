// The content check behind `cleanup-crew validate`: every fault and warning on its own line, then
// a summary, and the exit code.
#include "platform/content/validate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/content_test_support.h"

namespace {

class ValidateTest : public contenttest::ContentWorld {};

// Runs the check three times on one content directory: valid content, the same scene with faults
// in it, then the faulty scene without the test's component types.
TEST_F(ValidateTest, RunValidatePrintsEachFaultAndASummary) {
  content.Build({"Main"});
  content.Scene("Main",
                R"({"objects": [{"name": "A", "components": [{"type": "Counter", "value": 2}]}]})");
  std::ostringstream clean;
  EXPECT_EQ(platform::RunValidate(content.Dir(), clean, contenttest::RegisterTestTypes), 0)
      << clean.str();
  EXPECT_NE(clean.str().find("content OK: 1 scenes, 0 templates"), std::string::npos)
      << clean.str();

  // Rewrites the scene with two unrelated mistakes in one object: a layer that is not known and a
  // string where a whole number belongs. The check has to carry on past the first to report the
  // second.
  content.Scene(
      "Main",
      R"({"objects": [{"name": "A", "layer": "Lava", "components": [{"type": "Counter", "value": "2"}]}]})");
  std::ostringstream broken;
  // The exit code stays 1 for two faults; it is not a fault count.
  EXPECT_EQ(platform::RunValidate(content.Dir(), broken, contenttest::RegisterTestTypes), 1);
  const std::string text = broken.str();
  // The searched text ends in a newline, which pins down that nothing follows the message on its
  // line.
  EXPECT_NE(text.find("scenes/Main.json: A: layer: unknown layer \"Lava\"\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("scenes/Main.json: A: Counter.value: expected a whole number, got \"2\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("2 problems in "), std::string::npos) << text;

  std::ostringstream unknown;
  // With no registration callback, Counter itself becomes a fault.
  EXPECT_EQ(platform::RunValidate(content.Dir(), unknown), 1) << "without the test types";
  EXPECT_NE(unknown.str().find("A: Counter: unknown component type"), std::string::npos);
}

TEST_F(ValidateTest, WarningsArePrintedAndDoNotFailTheCheck) {
  content.Build({"Main"});
  content.Scene("Main", R"({"objects": [{"name": "A"}, {"name": "A"}]})");
  std::ostringstream out;
  EXPECT_EQ(platform::RunValidate(content.Dir(), out, contenttest::RegisterTestTypes), 0)
      << out.str();
  // The name cannot tell the duplicates apart, so the message gives their indexes, counted from
  // zero.
  EXPECT_NE(out.str().find("warning: scenes/Main.json: \"A\" names two objects, objects[0] in "
                           "scenes/Main.json and objects[1] in scenes/Main.json"),
            std::string::npos)
      << out.str();
  EXPECT_NE(
      out.str().find("content OK: 1 scenes, 0 templates in " + content.Dir() + " (1 warning)\n"),
      std::string::npos)
      << out.str();
}

}  // namespace
