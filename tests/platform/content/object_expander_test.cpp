// Expanding a scene or template file into one object tree: templates in place with their
// overrides, object names, and the limits that bound what any file can cost.
#include "platform/content/object_expander.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "platform/content/scene_loader.h"

namespace {

using contenttest::AnyContainsAll;
using contenttest::JoinLines;
using contenttest::OneBox;
using contenttest::TempContent;

// "T3" (built up piece by piece: GCC 12 misreads "T" + std::to_string(3) in optimised builds).
std::string Numbered(const char* prefix, int n) {
  std::string out = prefix;
  out += std::to_string(n);
  return out;
}

class ObjectExpanderTest : public contenttest::ContentWorld {
 protected:
  // Templates T0..T<levels-1>, each listing the next copies times (the last lists nothing), and a
  // scene Bad instantiating T0.
  void WriteTemplateChain(int levels, int copies) {
    for (int level = 0; level < levels; ++level) {
      const std::string name = Numbered("T", level);
      std::string children;
      for (int c = 0; c < copies && level + 1 < levels; ++c) {
        if (!children.empty()) children += ", ";
        children += R"({"template": "T)" + std::to_string(level + 1) + R"(", "name": "c)" +
                    std::to_string(c) + R"("})";
      }
      content.Template(name, R"({"name": ")" + name + R"(", "children": [)" + children + "]}");
    }
    content.Scene("Bad", R"({"objects": [{"name": "Root", "children": [{"template": "T0"}]}]})");
    content.Build({"Bad"});
  }
};

// Each message names the file and the object (or where the object is listed).
TEST_F(ObjectExpanderTest, FaultsOfTheTreeAreRefusedNamingTheFileAndObject) {
  const std::string file = "scenes/Bad.json";
  ExpectRefused(
      {{"unknown object key",
        OneBox(R"({"type": "Plain"})", R"("colour": "red", )"),
        {},
        {file, "World/Box: colour: unknown object key"}},
       {"unknown template",
        R"({"objects": [{"name": "World", "children": [{"template": "Ghost", "name": "Boo"}]}]})",
        {},
        {file, "World/Boo: template: unknown template \"Ghost\""}},
       {"template name leaving the folder",
        R"({"objects": [{"template": "../build", "name": "Up"}]})",
        {},
        {file, "Up: template:", "stay inside the content folder"}},
       {"malformed JSON", R"({"objects": [{"name": "World",]})", {}, {file, "malformed JSON"}},
       {"template cycle",
        R"({"objects": [{"name": "World", "children": [{"template": "A"}]}]})",
        {{"A", R"({"name": "A", "children": [{"template": "B"}]})"},
         {"B", R"({"name": "B", "children": [{"template": "A", "name": "Again"}]})"}},
        {"templates/B.json", "World/A/B/Again: template:", "template cycle: A -> B -> A"}},
       {"fault inside a template",
        R"({"objects": [{"name": "Stack", "children": [{"template": "Crate", "name": "Crate1"}]}]})",
        {{"Crate", R"({"name": "Crate", "components": [{"type": "Counter", "valu": 1}]})"}},
        {"templates/Crate.json", "Stack/Crate1: Counter.valu: unknown field"}},
       {"override of a missing child",
        R"({"objects": [{"template": "Crate", "name": "C", "overrides": {"Lid": {"active": false}}}]})",
        {{"Crate", R"({"name": "Crate"})"}},
        {file, "C: overrides:", "no object \"Lid\""}},
       {"object without a name",
        R"({"objects": [{"components": []}]})",
        {},
        {file, "an object needs a \"name\""}}});
}

// An object without a usable name is named by where its file lists it.
TEST_F(ObjectExpanderTest, NameFaultsSayWhichObject) {
  const std::string file = "scenes/Bad.json";
  const std::string crate = R"({"name": "Crate", "children": [{"name": "Lid"}]})";
  ExpectRefused(
      {{"a top object without one",
        R"({"objects": [{"name": "A"}, {"components": []}]})",
        {},
        {file, "objects[1]: an object needs a \"name\""}},
       {"a number",
        R"({"objects": [{"name": "World", "children": [{"name": "Box"}, {"name": 5}]}]})",
        {},
        {file, "World/children[1]: name: expected a name (text without '/'), got 5"}},
       {"empty", R"({"objects": [{"name": ""}]})", {}, {file, "objects[0]: name:", "got \"\""}},
       {"with a slash",
        R"({"objects": [{"name": "A/B"}]})",
        {},
        {file, "objects[0]: name:", "\"A/B\""}},
       {"a list for an instance",
        R"({"objects": [{"name": "Room", "children": [{"template": "Crate", "name": [1]}]}]})",
        {{"Crate", crate}},
        {file, "Room/children[0]: name:", "got [1]"}},
       {"an override emptying it",
        R"({"objects": [{"template": "Crate", "name": "C", "overrides": {"Lid": {"name": ""}}}]})",
        {{"Crate", crate}},
        {file, "C/Lid: name:", "got \"\""}},
       {"a template root without one",
        R"({"objects": [{"template": "Crate", "name": "C"}]})",
        {{"Crate", R"({"components": []})"}},
        {"templates/Crate.json", "root object: an object needs a \"name\""}},
       {"below an object without one",
        R"({"objects": [{"children": [{"name": "Lid", "colour": 1}]}]})",
        {},
        {file, "objects[0]/Lid: colour: unknown object key"}}});
}

TEST_F(ObjectExpanderTest, AnOverrideThroughASharedNameIsRefused) {
  ExpectRefused(
      {{"two lids",
        R"({"objects": [{"template": "Jar", "name": "J", "overrides": {"Lid": {"active": false}}}]})",
        {{"Jar", R"({"name": "Jar", "children": [{"name": "Lid"}, {"name": "Lid"}]})"}},
        {"scenes/Bad.json: J: overrides: override \"Lid\" is ambiguous: \"J/Lid\" "
         "names two objects, children[0] in templates/Jar.json and children[1] in "
         "templates/Jar.json"}}});
}

// Templates that each list the next ten times: a few kilobytes that would expand to a million
// objects. Checking and loading stop at the object budget with one message each.
TEST_F(ObjectExpanderTest, ATemplateBombStopsAtTheObjectBudget) {
  WriteTemplateChain(7, 10);
  std::vector<std::string> errors;
  EXPECT_FALSE(Loader().ValidateAll(errors));
  // The object where it stopped is named by its file and path.
  EXPECT_TRUE(AnyContainsAll(errors, {"templates/T6.json: Root/T0/c0/c",
                                      ": scenes/Bad.json expands to more than 100000 objects "
                                      "(templates included); it stops at this one"}))
      << JoinLines(errors);
  EXPECT_TRUE(AnyContainsAll(
      errors, {"templates/T6.json: T0/c0/", ": templates/T0.json expands to more than 100000"}))
      << JoinLines(errors);
  EXPECT_TRUE(AnyContainsAll(errors, {": templates/T1.json expands to more than 100000"}))
      << JoinLines(errors);
  EXPECT_EQ(errors.size(), 3u) << "one message per file\n" << JoinLines(errors);

  LoadBuild();
  EXPECT_EQ(engine.Templates().Find("T0"), nullptr);
  EXPECT_NE(engine.Templates().Find("T2"), nullptr) << "ten thousand objects are fine";
  EXPECT_FALSE(engine.Scenes().LoadNow("Bad"));
  EXPECT_TRUE(engine.GetLog().Contains("more than 100000 objects", platform::LogLevel::Error));
}

TEST_F(ObjectExpanderTest, TemplatesNestedTooDeeplyAreRefusedWithTheChain) {
  // Two copies each over twenty levels: a million objects, refused at the nesting limit first.
  WriteTemplateChain(21, 2);
  std::vector<std::string> errors;
  EXPECT_FALSE(Loader().ValidateScene("Bad", errors));
  EXPECT_TRUE(AnyContainsAll(errors, {"templates/T15.json: Root/T0/c0/c0/",
                                      ": template: templates nest "
                                      "more than 16 deep: T0 -> T1 -> ",
                                      " -> T16"}))
      << JoinLines(errors);
  EXPECT_EQ(errors.size(), 1u) << JoinLines(errors);
}

TEST_F(ObjectExpanderTest, ObjectsNestedTooDeeplyAreRefused) {
  // A template of ten levels holding the next: twelve of them make 120 levels.
  for (int t = 0; t < 12; ++t) {
    std::string text = t + 1 < 12 ? R"({"template": "S)" + std::to_string(t + 1) + R"("})" : "";
    for (int level = 9; level >= 0; --level) {
      text = R"({"name": "L)" + std::to_string(level) + R"(", "children": [)" + text + "]}";
    }
    content.Template(Numbered("S", t), text);
  }
  content.Scene("Bad", R"({"objects": [{"template": "S0"}]})");
  content.Build({"Bad"});
  std::vector<std::string> errors;
  EXPECT_FALSE(Loader().ValidateScene("Bad", errors));
  EXPECT_TRUE(AnyContainsAll(
      errors, {"templates/S10.json: ...",
               "/L8/L9/L0: objects nest more than 100 levels deep (templates included)"}))
      << JoinLines(errors);
  EXPECT_EQ(errors.size(), 1u) << JoinLines(errors);
}

// Files are read within the JSON limits: too large or too deeply nested is refused unread.
TEST_F(ObjectExpanderTest, FilesPastTheJsonLimitsAreRefused) {
  platform::ContentLimits small;
  small.json.maxBytes = 200;
  ExpectRefused({{"a large scene",
                  R"({"objects": [{"name": ")" + std::string(300, 'x') + R"("}]})",
                  {},
                  {"scenes/Bad.json: the file is 327 bytes, more than the 200 allowed"}},
                 {"a large template",
                  R"({"objects": [{"template": "Big", "name": "B"}]})",
                  {{"Big", R"({"name": ")" + std::string(300, 'x') + R"("})"}},
                  {"templates/Big.json: the file is 312 bytes, more than the 200 allowed"}}},
                small);
  ExpectRefused({{"a deep scene",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "numbers": )" +
                      std::string(150, '[') + std::string(150, ']') + "}]}]}",
                  {},
                  {"scenes/Bad.json: malformed JSON: arrays and objects are nested more than 128 "
                   "levels deep"}}});
}

}  // namespace
