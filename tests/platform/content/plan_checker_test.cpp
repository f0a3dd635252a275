// Checking the values of a file's objects: object keys, component types and fields, tags; and the
// warning for siblings that share a name.
#include "platform/content/plan_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "platform/content/scene_loader.h"

namespace {

using contenttest::AnyContainsAll;
using contenttest::JoinLines;
using contenttest::OneBox;

// Runs small content folders through the loader's validation and looks at the text of the messages
// that come back. Faults in values are listed as table rows for ExpectRefused, while the tag and
// sibling tests write their own build file, scenes and templates before asking the loader to
// validate. A fault makes validation return false and lands in the error list. Siblings sharing a
// name leave the result true and show up only in the report's warnings.
class PlanCheckerTest : public contenttest::ContentWorld {};

// Each message names the file, the object path, the component and the field.
TEST_F(PlanCheckerTest, BadValuesAreRefusedNamingTheFileObjectComponentAndField) {
  const std::string file = "scenes/Bad.json";
  // A row gives a label, the scene text, the templates it needs and the pieces the message must
  // contain. Indexes in a field path count from 0: the empty first task is valid, so the bad kind
  // is reported at missions[0].tasks[1].
  ExpectRefused(
      {{"unknown type",
        OneBox(R"({"type": "Nope"})"),
        {},
        {file, "World/Box: Nope: unknown component type"}},
       {"unknown field",
        OneBox(R"({"type": "Counter", "valu": 3})"),
        {},
        {file, "World/Box: Counter.valu: unknown field", "value"}},
       {"wrong value type",
        OneBox(R"({"type": "Probe", "speed": "fast"})"),
        {},
        {file, "World/Box: Probe.speed: expected a number"}},
       {"unknown layer",
        OneBox(R"({"type": "Plain"})", R"("layer": "Lava", )"),
        {},
        {file, "World/Box: layer: unknown layer \"Lava\""}},
       {"nested record field",
        OneBox(R"({"type": "Probe", "missions": [{"tasks": [{}, {"kind": "Boat"}]}]})"),
        {},
        {file, "World/Box: Probe.missions[0].tasks[1].kind:", "\"Boat\" is not a JobKind"}},
       {"unknown asset",
        OneBox(R"({"type": "Probe", "icon": "no_such_icon"})"),
        {},
        {file, "World/Box: Probe.icon: unknown sprite \"no_such_icon\""}},
       {"unknown template field",
        OneBox(R"({"type": "Probe", "rowTemplate": "Ghost"})"),
        {},
        {file, "World/Box: Probe.rowTemplate: unknown template \"Ghost\""}}});
}

TEST_F(PlanCheckerTest, TagsAreCheckedWhenTheBuildFileListsThem) {
  // With this list, "Sink" passes because it is listed and "Untagged" passes although it is not,
  // which leaves "Sofa" as the one error.
  content.Build({"Main"}, R"("tags": ["Computer", "Sink"])");
  content.Scene("Main",
                R"({"objects": [{"name": "A", "tag": "Sink"}, {"name": "B", "tag": "Untagged"},
                                        {"name": "C", "tag": "Sofa"}]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(Loader().ValidateScene("Main", errors));
  // Stops the test here on a wrong count, so errors[0] is not read from an empty list.
  ASSERT_EQ(errors.size(), 1u) << JoinLines(errors);
  EXPECT_NE(errors[0].find("scenes/Main.json: C: tag: unknown tag \"Sofa\""), std::string::npos);
}

TEST_F(PlanCheckerTest, SiblingsSharingANameAreAWarningNamingBothObjects) {
  content.Template("Jar", R"({"name": "Jar", "children": [{"name": "Lid"}, {"name": "Lid"}]})");
  // Holds two clashes: the two top objects, and the first Shelf's children, where the unnamed
  // instance takes the name Jar from its template's root.
  content.Scene("Main", R"({"objects": [
      {"name": "Shelf", "children": [{"name": "Jar"}, {"template": "Jar"}]},
      {"name": "Shelf"}]})");
  content.Build({"Main"});
  std::vector<std::string> errors;
  platform::ValidationReport report;
  EXPECT_TRUE(Loader().ValidateAll(errors, &report)) << JoinLines(errors);
  // The Lid pair is expected twice, once from checking the template by itself (Jar/Lid) and once
  // for its instance in the scene (Shelf/Jar/Lid). Both messages name templates/Jar.json, where
  // the pair is written.
  const std::vector<std::vector<std::string>> expected = {
      {"scenes/Main.json: \"Shelf\" names two objects, objects[0] in scenes/Main.json and "
       "objects[1] in scenes/Main.json"},
      {"scenes/Main.json: Shelf: \"Shelf/Jar\" names two objects, children[0] in "
       "scenes/Main.json and children[1] in scenes/Main.json"},
      {"templates/Jar.json: Jar: \"Jar/Lid\" names two objects, children[0] in templates/Jar.json "
       "and children[1] in templates/Jar.json"},
      {"templates/Jar.json: Shelf/Jar:", "\"Shelf/Jar/Lid\" names two objects"},
  };
  // Looks only for the presence of each message, so an additional warning would not fail the test.
  for (const auto& parts : expected) {
    EXPECT_TRUE(AnyContainsAll(report.warnings, parts)) << parts[0] << "\n"
                                                        << JoinLines(report.warnings);
  }
}

}  // namespace
