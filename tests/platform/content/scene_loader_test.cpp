// The content loader: scene files and templates in a temporary content folder, checked first and
// built only when they have no faults; the data folder's settings; warnings on load.
#include "platform/content/scene_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "common/temp_folder.h"
#include "platform/app/settings.h"
#include "platform/content/registry.h"
#include "platform/engine.h"

namespace {

using contenttest::AnyContainsAll;
using contenttest::BigCounter;
using contenttest::Counter;
using contenttest::JoinLines;
using contenttest::OneBox;
using contenttest::Plain;
using contenttest::Probe;
using contenttest::Spinner;
using contenttest::TempContent;
using contenttest::Watcher;
using platform::ContentLoader;
using platform::SceneObject;

// Drives the content loader from files on disk to running objects. Tests write templates, scenes
// and a build file, then either validate, which only collects messages, or load the build and open
// a scene or instantiate a template in the engine. Loading the build comes first, since it makes
// the templates and scenes known to the engine. Faults are expected in error lists or in the
// engine's log, and a refused scene or template must leave what is already running untouched. The
// settings test at the end builds a separate engine and loader for each case.
class ContentLoaderTest : public contenttest::ContentWorld {};

// Its references start at "@Row", the name of its own root. They keep working in an instance with
// another name, such as First, because they are resolved within the instance and not by the
// scene's paths.
constexpr const char* kRowTemplate = R"({
  "name": "Row",
  "components": [{"type": "Probe", "speed": 1, "target": "@Row/Label", "counter": "@Row/Label:Counter"}],
  "children": [{"name": "Label", "components": [{"type": "Counter", "value": 1}]}]
})";

TEST_F(ContentLoaderTest, GoodSceneLoadsWithFieldsAndReferencesResolved) {
  content.Template("Row", kRowTemplate);
  // World comes first and refers to Late and Rows, which are listed after it, so references can
  // only be resolved once the whole scene is known. The key starting with "//" is accepted as a
  // note. A component can be named by an object with "ref" and "type", or by a plain path whose
  // component follows from the field's class.
  content.Scene("Main", R"({"objects": [
    {"name": "World", "layer": "Cleanable", "tag": "Computer",
     "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Probe", "speed": 2.5,
        "// note": "references to objects defined further down",
        "target": "@Late",
        "counter": {"ref": "@Late/Inner", "type": "Counter"},
        "counterRef": "@Late/Inner",
        "anyComponent": "@Late",
        "objects": ["@World", "@Late/Inner", null],
        "counters": ["@Rows/First/Label"],
        "targetRef": "@Rows/Second/Label",
        "rowTemplate": "Row",
        "mission": {"tasks": [{"marker": "@Late"}]}}],
     "children": [{"name": "Hidden", "active": false,
                   "components": [{"type": "Spinner", "enabled": false, "speed": 3}]}]},
    {"name": "Rows", "children": [
      {"template": "Row", "name": "First"},
      {"template": "Row", "name": "Second", "position": [0, 5, 0],
       "components": [{"type": "Probe", "speed": 9}],
       "overrides": {"Label": {"components": [{"type": "Counter", "value": 7}],
                               "children": [{"name": "Extra"}]}}}]},
    {"name": "Late", "components": [{"type": "Plain"}, {"type": "Watcher", "counter": "@Late/Inner"}],
     "children": [{"name": "Inner", "components": [{"type": "BigCounter", "value": 4, "limit": 12}]}]}
  ]})");
  content.Build({"Main"});
  LoadBuild();
  ASSERT_TRUE(engine.Scenes().LoadNow("Main")) << LogText();

  SceneObject* world = At("World");
  SceneObject* late = At("Late");
  ASSERT_NE(world, nullptr);
  ASSERT_NE(late, nullptr);
  // The file gives the layer by name, and "Cleanable" resolves to number 7.
  EXPECT_EQ(world->Layer(), 7);
  EXPECT_EQ(world->Tag(), "Computer");
  EXPECT_EQ(world->LocalPosition(), platform::Vector3(1, 2, 3));
  EXPECT_NEAR(world->LocalEulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(world->LocalScale(), platform::Vector3(2, 2, 2));

  Probe* p = world->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  auto* inner = Get<BigCounter>("Late/Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->value, 4);
  EXPECT_EQ(inner->limit, 12);
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->target, late);
  EXPECT_EQ(p->counter, inner) << "a Counter field accepts the derived BigCounter";
  EXPECT_EQ(p->counterRef.Get(), inner);
  EXPECT_EQ(p->anyComponent, late->GetComponent<Plain>()) << "the first component of the object";
  // A null in the list stays as an empty entry, so the entries after it would keep their
  // positions.
  EXPECT_EQ(p->objects, (std::vector<SceneObject*>{world, At("Late/Inner"), nullptr}));
  ASSERT_EQ(p->counters.size(), 1u);
  EXPECT_EQ(p->counters[0], Get<Counter>("Rows/First/Label"));
  EXPECT_EQ(p->targetRef.Get(), At("Rows/Second/Label"));
  // The field points at the registered template itself, not at an instance of it.
  EXPECT_EQ(p->rowTemplate, engine.Templates().Find("Row"));
  ASSERT_EQ(p->mission.tasks.size(), 1u);
  EXPECT_EQ(p->mission.tasks[0].marker, late);

  SceneObject* hidden = At("World/Hidden");
  ASSERT_NE(hidden, nullptr);
  // Inactive objects and disabled components are still built and given their fields; the speed of
  // 3 checked below was set on a disabled Spinner.
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_FALSE(hidden->GetComponent<Spinner>()->Enabled());
  EXPECT_EQ(hidden->GetComponent<Spinner>()->speed, 3.0f);

  // Each instance's own references point into that instance.
  auto* first = Get<Probe>("Rows/First");
  auto* second = Get<Probe>("Rows/Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // First and Second come from the same template text, so comparing each one's target with its own
  // Label shows that no pointer is shared between instances.
  EXPECT_EQ(first->target, At("Rows/First/Label"));
  EXPECT_EQ(first->counter, Get<Counter>("Rows/First/Label"));
  EXPECT_EQ(first->speed, 1.0f);
  EXPECT_EQ(Get<Counter>("Rows/First/Label")->value, 1);
  // Overrides merge into the template's components and add children.
  EXPECT_EQ(second->speed, 9.0f);
  EXPECT_EQ(second->target, At("Rows/Second/Label")) << "fields the override leaves out stay";
  // The override is addressed by the child's path below the instance root, "Label", and replaces
  // the template's value of 1.
  EXPECT_EQ(Get<Counter>("Rows/Second/Label")->value, 7);
  EXPECT_NE(At("Rows/Second/Label/Extra"), nullptr);
  EXPECT_EQ(At("Rows/Second")->LocalPosition(), platform::Vector3(0, 5, 0));
  // Listing a Probe on the instance changes the template's Probe. A second component of the same
  // type would fail here.
  EXPECT_EQ(At("Rows/Second")->GetComponents<Probe>().size(), 1u);

  EXPECT_TRUE(Get<Watcher>("Late")->sawCounterOnAwake) << "fields are set before Awake";
}

TEST_F(ContentLoaderTest, TemplatesInstantiateWithTheirOwnReferences) {
  content.Template("Row", kRowTemplate);
  // Written as an "objects" list with a single entry instead of a bare root object, and both forms
  // load. The sub folder becomes part of the template's name.
  content.Template("ui/Badge",
                   R"({"objects": [{"name": "Badge", "components": [{"type": "Plain"}]}]})");
  content.Build({"Main"});
  content.Scene("Main", R"({"objects": []})");
  LoadBuild();
  SceneObject& parent = Make("Panel");
  platform::InstantiateOptions under;
  under.parent = &parent;
  SceneObject* a = engine.Instantiate("Row", under);
  SceneObject* b = engine.Instantiate("Row");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Name(), "Row");
  EXPECT_EQ(a->Parent(), &parent);
  // Both copies are called Row, so each target is compared with the Label found below its own
  // copy; a reference into the other copy would fail.
  EXPECT_EQ(a->GetComponent<Probe>()->target, a->Find("Label"));
  EXPECT_EQ(b->GetComponent<Probe>()->target, b->Find("Label"));
  EXPECT_EQ(b->GetComponent<Probe>()->counter, b->Find("Label")->GetComponent<Counter>());
  EXPECT_NE(engine.Templates().Find("ui/Badge"), nullptr) << "templates in sub folders";
}

TEST_F(ContentLoaderTest, EveryFaultOfAFileIsReportedAtOnce) {
  content.Scene(
      "Bad",
      OneBox(
          R"({"type": "Nope"}, {"type": "Probe", "speed": "x", "count": 1.5, "target": "@Gone"})",
          R"("layer": "Lava", )"));
  content.Build({"Bad"});
  std::vector<std::string> errors;
  EXPECT_FALSE(Loader().ValidateScene("Bad", errors));
  // The five faults are the layer "Lava", the type "Nope", the text given for speed, the fraction
  // 1.5 given for count and the missing object "@Gone". The bad values do not stop the reference
  // from being checked.
  EXPECT_EQ(errors.size(), 5u) << JoinLines(errors);
}

TEST_F(ContentLoaderTest, ARefusedSceneLeavesTheCurrentSceneRunning) {
  content.Scene("Good",
                R"({"objects": [{"name": "Keeper", "components": [{"type": "Spinner"}]}]})");
  content.Scene("Bad", OneBox(R"({"type": "Counter", "valu": 3})"));
  content.Build({"Good", "Bad"});
  LoadBuild();
  ASSERT_TRUE(engine.Scenes().LoadScene("Good"));
  // The new scene is looked for only after frames have run, as LoadScene alone is not relied on to
  // have switched.
  Frames(2);
  ASSERT_EQ(engine.Scenes().ActiveScene().name, "Good");
  Spinner* keeper = Get<Spinner>("Keeper");
  ASSERT_NE(keeper, nullptr);

  EXPECT_FALSE(engine.Scenes().LoadScene("Bad"));
  // The returned operation is already marked as failed, before another frame runs.
  EXPECT_TRUE(engine.Scenes().LoadSceneAsync("Bad")->failed);
  // Taken after both refused loads, so the three frames that follow must add exactly three
  // updates.
  const int before = keeper->updates;
  Frames(3);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "Good");
  EXPECT_EQ(Get<Spinner>("Keeper"), keeper);
  EXPECT_EQ(keeper->updates, before + 3) << "the current scene keeps running";
  EXPECT_TRUE(engine.GetLog().Contains("scenes/Bad.json: World/Box: Counter.valu: unknown field",
                                       platform::LogLevel::Error));
  EXPECT_EQ(At("World"), nullptr) << "nothing of the refused scene was built";
}

TEST_F(ContentLoaderTest, ValidateAllChecksTheBuildFileScenesAndTemplates) {
  // "Missing" stands third, hence scenes[2] in its message, and no file is written for it or for
  // the wall texture.
  content.Build({"One", "Two", "Missing"},
                R"("assets": {"textures": {"wall": "textures/wall.png"}})");
  content.Template("Row", kRowTemplate);
  content.Template("Broken",
                   R"({"name": "Broken", "components": [{"type": "Counter", "valu": 1}]})");
  // Has no fault of its own but contains Broken, and that is enough for scene Two's reference to
  // it to be refused.
  content.Template("Cracked", R"({"name": "Cracked", "children": [{"template": "Broken"}]})");
  content.Scene("One", R"({"objects": [{"template": "Row"}, {"template": "Broken"}]})");
  content.Scene(
      "Two",
      R"({"objects": [{"name": "T", "components": [{"type": "Probe", "rowTemplate": "Cracked"}]}]})");
  std::vector<std::string> errors;
  platform::ValidationReport counts;
  EXPECT_FALSE(Loader().ValidateAll(errors, &counts));
  EXPECT_TRUE(
      AnyContainsAll(errors, {"build.json: scenes[2]: scene file scenes/Missing.json not found"}));
  EXPECT_TRUE(AnyContainsAll(
      errors, {"build.json: assets.textures.wall: file \"textures/wall.png\" not found"}));
  EXPECT_TRUE(
      AnyContainsAll(errors, {"scenes/Two.json: T: Probe.rowTemplate:", "\"Cracked\" has faults"}));
  int brokenReports = 0;
  for (const std::string& e : errors) {
    // Matches messages whose object path is just "Broken", the path it has both in the template's
    // own check and at the top of scene One. Without merging, the count would be 2.
    if (e.find("templates/Broken.json: Broken: Counter.valu") != std::string::npos) ++brokenReports;
  }
  EXPECT_EQ(brokenReports, 1) << "a template's fault is listed once\n" << JoinLines(errors);
  // Of the three scenes listed, the one without a file is not counted. The template count includes
  // the two with faults.
  EXPECT_EQ(counts.scenes, 2);
  EXPECT_EQ(counts.templates, 3);
  EXPECT_TRUE(engine.Scenes().BuildList().empty()) << "validating changes nothing";
  EXPECT_EQ(engine.Templates().Find("Row"), nullptr);
}

TEST_F(ContentLoaderTest, LoadBuildLeavesBrokenTemplatesOut) {
  content.Build({"Main"});
  content.Scene("Main", R"({"objects": []})");
  content.Template("Row", kRowTemplate);
  content.Template("Broken", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
  LoadBuild();
  EXPECT_NE(engine.Templates().Find("Row"), nullptr);
  EXPECT_EQ(engine.Templates().Find("Broken"), nullptr);
  // A broken template does not stop the build from loading. Its messages stay available from the
  // loader afterwards.
  ASSERT_EQ(Loader().TemplateErrors().size(), 1u);
  EXPECT_NE(Loader().TemplateErrors()[0].find("templates/Broken.json: Broken: Nope"),
            std::string::npos);
  EXPECT_EQ(engine.Instantiate("Broken"), nullptr);
}

TEST_F(ContentLoaderTest, WarningsOfALoadedSceneGoToTheLog) {
  content.Scene("Main", R"({"objects": [{"name": "Shelf", "children": [
      {"name": "Jar"}, {"name": "Jar", "components": [{"type": "Plain"}]}]}]})");
  content.Build({"Main"});
  LoadBuild();
  ASSERT_TRUE(engine.Scenes().LoadNow("Main")) << "siblings sharing a name still load";
  EXPECT_TRUE(engine.GetLog().Contains("scenes/Main.json: Shelf: \"Shelf/Jar\" names two objects",
                                       platform::LogLevel::Warning))
      << LogText();
  // Either Jar satisfies this, as the test does not fix which of the two a shared path finds.
  EXPECT_NE(At("Shelf/Jar"), nullptr);
}

// A data folder settings.json the game cannot use: what the log must and must not say.
struct LocalSettingsCase {
  std::string name;
  std::string text;
  std::string why;  // part of the warning
};

TEST_F(ContentLoaderTest, ABrokenDataFolderSettingsFileIsIgnoredSayingWhereNotWhat) {
  // The content's own value for ads.unit, which must survive every unusable data file below.
  content.Write("settings.json", R"({"ads": {"unit": "content-unit"}})");
  content.Build({"Main"});
  content.Scene("Main", R"({"objects": []})");
  // Placed in every case's text, so that a log message quoting any of the file would contain it.
  const std::string secret = "mediation-key-4f1c9a";
  // Offsets count bytes from 0 and columns from 1. In the second case the valid object and the
  // space after it fill offsets 0 to 41, so "trailing" starts at 42. Its third letter, where the
  // text can no longer be the word true, is at offset 44, column 45. The last case opens 200
  // arrays to pass the limit of 128.
  const std::vector<LocalSettingsCase> cases = {
      {"cut short", R"({"ads": {"unit": ")" + secret + R"(", "key": )", "malformed JSON: "},
      {"stray text", R"({"ads": {"unit": ")" + secret + R"("}} trailing)",
       "malformed JSON: the JSON text breaks at byte offset 44 (line 1, column 45)"},
      {"not an object", R"([")" + secret + R"("])", "it is not a JSON object"},
      {"too deep", std::string(200, '[') + '"' + secret + '"' + std::string(200, ']'),
       "malformed JSON: arrays and objects are nested more than 128 levels deep"},
  };
  for (const LocalSettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    crewtest::TempFolder data;
    { std::ofstream(data / "settings.json") << c.text; }
    // The braces above close the stream, so the whole text is on disk before this engine is given
    // the folder.
    platform::Engine local(
        platform::EngineOptions{.dataFolder = data.Path(), .echoLog = false, .randomSeed = 1});
    // Shares the test's registry and content folder but belongs to the local engine. Declared
    // after that engine, it is destroyed before it.
    ContentLoader l(local, registry, content.Dir());
    std::string error;
    // An unusable data folder file must not make the build fail; it is only ignored.
    ASSERT_TRUE(l.LoadBuild(error)) << error;
    // Gathers every line and not just the warning, because the planted text must not appear
    // anywhere in the log.
    std::string log;
    for (const platform::LogLine& line : local.GetLog().Lines()) log += line.text + "\n";
    EXPECT_TRUE(local.GetLog().Contains(
        "The settings file " + data.Path() + "/settings.json was ignored: " + c.why,
        platform::LogLevel::Warning))
        << log;
    EXPECT_EQ(log.find(secret), std::string::npos) << "the log quotes the file\n" << log;
    const platform::Json* unit = local.GetSettings().Find("ads.unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(*unit, "content-unit") << "the content's own settings stay";
    // Removes the engine's objects while both the engine and the loader still exist.
    local.DestroyAll();
  }
}

}  // namespace
