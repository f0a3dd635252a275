// Resolving references once a file's objects are all known: missing objects and components,
// template scopes, and paths made ambiguous by siblings that share a name.
#include "platform/content/reference_resolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "platform/content/scene_loader.h"

namespace {

using contenttest::JoinLines;
using contenttest::OneBox;
using contenttest::Probe;

// Checks how references written as "@path" are tied to objects and components, using scenes and
// templates written to a content folder. Refused references go through ExpectRefused as table
// rows, whose expected pieces name the file, the object and the field where the reference stands.
// The last test takes the other route: it loads a scene into the engine and compares the resolved
// pointer with the object found by path.
class ReferenceResolverTest : public contenttest::ContentWorld {};

// Each message names the reference and where it is written.
TEST_F(ReferenceResolverTest, UnresolvedReferencesAreRefusedWhereTheyAreWritten) {
  const std::string file = "scenes/Bad.json";
  // The path may resolve and the reference still be refused: "@World/Plain" exists, but it has no
  // Counter for a field or call that needs one. In the last row the scene does have a top object
  // "Other", yet a reference written in a template must start at that template's own root, so the
  // scene around it is not searched.
  ExpectRefused(
      {{"missing object",
        OneBox(R"({"type": "Probe", "target": "@World/Nowhere"})"),
        {},
        {file, "World/Box: Probe.target:", "\"@World/Nowhere\"", "has no child \"Nowhere\""}},
       {"missing root",
        OneBox(R"({"type": "Probe", "targetRef": "@Elsewhere"})"),
        {},
        {file, "World/Box: Probe.targetRef:", "no object \"Elsewhere\""}},
       {"object without the component",
        OneBox(R"({"type": "Probe", "counter": "@World/Plain"})"),
        {},
        {file, "World/Box: Probe.counter:", "\"@World/Plain\"", "no Counter component"}},
       {"named component missing",
        OneBox(R"({"type": "Probe", "anyComponent": "@World/Plain:Counter"})"),
        {},
        {file, "World/Box: Probe.anyComponent:", "no Counter component"}},
       {"component of the wrong class",
        OneBox(R"({"type": "Probe", "counter": {"ref": "@World/Plain", "type": "Plain"}})"),
        {},
        {file, "World/Box: Probe.counter:", "a Plain is not a Counter"}},
       {"call target without the component",
        OneBox(
            R"({"type": "Probe", "actions": [{"target": "@World/Plain", "component": "Counter", "method": "Reset"}]})"),
        {},
        {file, "World/Box: Probe.actions[0]:", "no Counter component"}},
       {"template reference outside the template",
        R"({"objects": [{"template": "Crate", "name": "C"}, {"name": "Other"}]})",
        {{"Crate", R"({"name": "Crate", "components": [{"type": "Probe", "target": "@Other"}]})"}},
        {"templates/Crate.json", "C: Probe.target:", "start at its root \"Crate\""}}});
}

// Two siblings with one name make every path through that name ambiguous: the reference is
// refused with the file and path it was written at and both objects.
TEST_F(ReferenceResolverTest, APathThroughASharedNameIsRefusedNamingBothObjects) {
  const std::string file = "scenes/Bad.json";
  // Left open inside the Probe component on purpose: each row that uses it appends one field and
  // then "}]}]}" to close the component, its list, Ui, the object list and the scene. Only the
  // first Box has a Lid.
  const std::string twoBoxes = R"({"objects": [{"name": "World", "children": [
      {"name": "Box", "children": [{"name": "Lid"}]}, {"name": "Box"}]},
      {"name": "Ui", "components": [{"type": "Probe", )";
  // "@World/Box/Lid" is refused even though just one Box has a Lid, because the shared name is met
  // on the way and no candidate is picked by what lies below it. Child indexes count within the
  // list that wrote the child, so the template's Label and the one added by the scene are both
  // children[0] and only the file name tells them apart.
  ExpectRefused(
      {{"two top objects",
        R"({"objects": [{"name": "Player"}, {"name": "Ui", "components": [{"type": "Probe",
          "target": "@Player"}]}, {"name": "Player"}]})",
        {},
        {file,
         "Ui: Probe.target: reference \"@Player\" is ambiguous: \"Player\" names two "
         "objects, objects[0] in scenes/Bad.json and objects[2] in scenes/Bad.json"}},
       {"two children on the way",
        twoBoxes + R"("target": "@World/Box/Lid"}]}]})",
        {},
        {file, "Ui: Probe.target: reference \"@World/Box/Lid\" is ambiguous",
         "\"World/Box\" names two objects, children[0] in scenes/Bad.json and children[1] in "
         "scenes/Bad.json"}},
       {"a component reference",
        twoBoxes + R"("anyComponent": "@World/Box:Plain"}]}]})",
        {},
        {file, "Ui: Probe.anyComponent: reference \"@World/Box\" is ambiguous"}},
       {"a call target",
        twoBoxes + R"("onClick": [{"target": "@World/Box", "component": "Counter",
                                 "method": "Reset"}]}]}]})",
        {},
        {file, "Ui: Probe.onClick[0]: reference \"@World/Box\" is ambiguous"}},
       {"a template child and an added one",
        R"({"objects": [{"template": "Row", "name": "R", "children": [{"name": "Label"}]},
          {"name": "Ui", "components": [{"type": "Probe", "target": "@R/Label"}]}]})",
        {{"Row", R"({"name": "Row", "children": [{"name": "Label"}]})"}},
        {file, "reference \"@R/Label\" is ambiguous",
         "children[0] in templates/Row.json and "
         "children[0] in scenes/Bad.json"}},
       {"inside a template",
        R"({"objects": [{"template": "Jar", "name": "J"}]})",
        {{"Jar", R"({"name": "Jar", "components": [{"type": "Probe", "target": "@Jar/Lid"}],
                   "children": [{"name": "Lid"}, {"name": "Lid"}]})"}},
        {"templates/Jar.json", "J: Probe.target: reference \"@Jar/Lid\" is ambiguous"}}});
}

TEST_F(ReferenceResolverTest, PathsBesideASharedNameStillResolve) {
  // Three objects are named Box, two directly below World and one below Shelf. The path
  // World/Shelf/Box meets only names that are unique among their siblings, so the pair beside
  // Shelf does not matter to it.
  content.Scene("Main", R"({"objects": [{"name": "World", "children": [
      {"name": "Box"}, {"name": "Box"}, {"name": "Shelf", "children": [{"name": "Box"}]}]},
      {"name": "Ui", "components": [{"type": "Probe", "target": "@World/Shelf/Box"}]}]})");
  content.Build({"Main"});
  // The build has to be loaded before LoadNow can find the scene by name.
  LoadBuild();
  ASSERT_TRUE(engine.Scenes().LoadNow("Main")) << LogText();
  // Compares object pointers, so reaching one of the other two boxes would fail although the name
  // is the same.
  EXPECT_EQ(Get<Probe>("Ui")->target, At("World/Shelf/Box"));
}

}  // namespace
