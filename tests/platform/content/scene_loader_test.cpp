// The content loader: scene files and templates in a temporary content folder, checked first and
// built only when they have no faults.
#include "platform/content/scene_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "common/test_world.h"
#include "platform/audio/audio_system.h"
#include "platform/content/registry.h"
#include "platform/content/validate.h"
#include "platform/engine.h"

namespace {

using contenttest::AnyContainsAll;
using contenttest::BigCounter;
using contenttest::Counter;
using contenttest::JoinLines;
using contenttest::Plain;
using contenttest::Probe;
using contenttest::Spinner;
using contenttest::TempContent;
using contenttest::Watcher;
using platform::ComponentRegistry;
using platform::ContentLoader;
using platform::SceneObject;

class ContentLoaderTest : public crewtest::TestWorld {
 protected:
  ContentLoaderTest() { contenttest::RegisterTestTypes(registry); }

  ContentLoader& Loader() {
    if (!loader) loader = std::make_unique<ContentLoader>(engine, registry, content.Dir());
    return *loader;
  }
  void LoadBuild() {
    std::string error;
    ASSERT_TRUE(Loader().LoadBuild(error)) << error;
  }
  SceneObject* At(const std::string& path) { return engine.FindByPath(path); }
  std::string LogText() {
    std::string out;
    for (const platform::LogLine& l : engine.GetLog().Lines()) out += l.text + "\n";
    return out;
  }
  template <class T>
  T* Get(const std::string& path) {
    SceneObject* o = At(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  ComponentRegistry registry;
  TempContent content;
  std::unique_ptr<ContentLoader> loader;
};

constexpr const char* kRowTemplate = R"({
  "name": "Row",
  "components": [{"type": "Probe", "speed": 1, "target": "@Row/Label", "counter": "@Row/Label:Counter"}],
  "children": [{"name": "Label", "components": [{"type": "Counter", "value": 1}]}]
})";

TEST_F(ContentLoaderTest, GoodSceneLoadsWithFieldsAndReferencesResolved) {
  content.Template("Row", kRowTemplate);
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
  EXPECT_EQ(p->objects, (std::vector<SceneObject*>{world, At("Late/Inner"), nullptr}));
  ASSERT_EQ(p->counters.size(), 1u);
  EXPECT_EQ(p->counters[0], Get<Counter>("Rows/First/Label"));
  EXPECT_EQ(p->targetRef.Get(), At("Rows/Second/Label"));
  EXPECT_EQ(p->rowTemplate, engine.Templates().Find("Row"));
  ASSERT_EQ(p->mission.tasks.size(), 1u);
  EXPECT_EQ(p->mission.tasks[0].marker, late);

  SceneObject* hidden = At("World/Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_FALSE(hidden->GetComponent<Spinner>()->Enabled());
  EXPECT_EQ(hidden->GetComponent<Spinner>()->speed, 3.0f);

  // Each instance's own references point into that instance.
  auto* first = Get<Probe>("Rows/First");
  auto* second = Get<Probe>("Rows/Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->target, At("Rows/First/Label"));
  EXPECT_EQ(first->counter, Get<Counter>("Rows/First/Label"));
  EXPECT_EQ(first->speed, 1.0f);
  EXPECT_EQ(Get<Counter>("Rows/First/Label")->value, 1);
  // Overrides merge into the template's components and add children.
  EXPECT_EQ(second->speed, 9.0f);
  EXPECT_EQ(second->target, At("Rows/Second/Label")) << "fields the override leaves out stay";
  EXPECT_EQ(Get<Counter>("Rows/Second/Label")->value, 7);
  EXPECT_NE(At("Rows/Second/Label/Extra"), nullptr);
  EXPECT_EQ(At("Rows/Second")->LocalPosition(), platform::Vector3(0, 5, 0));
  EXPECT_EQ(At("Rows/Second")->GetComponents<Probe>().size(), 1u);

  EXPECT_TRUE(Get<Watcher>("Late")->sawCounterOnAwake) << "fields are set before Awake";
}

TEST_F(ContentLoaderTest, TemplatesInstantiateWithTheirOwnReferences) {
  content.Template("Row", kRowTemplate);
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
  EXPECT_EQ(a->GetComponent<Probe>()->target, a->Find("Label"));
  EXPECT_EQ(b->GetComponent<Probe>()->target, b->Find("Label"));
  EXPECT_EQ(b->GetComponent<Probe>()->counter, b->Find("Label")->GetComponent<Counter>());
  EXPECT_NE(engine.Templates().Find("ui/Badge"), nullptr) << "templates in sub folders";
}

TEST_F(ContentLoaderTest, EventBindingsCallTheBoundMethodsWithTheirArguments) {
  content.Scene("Main", R"({"objects": [
    {"name": "Ui", "components": [{"type": "Probe",
      "onClick": [{"target": "@Box", "component": "Counter", "method": "Add", "arg": 3},
                  {"target": "@Box", "component": "Counter", "method": "Say", "arg": "hi"}],
      "onToggle": [{"target": "@Box", "component": "Counter", "method": "SetFlag"},
                   {"target": "@Box", "component": "Counter", "method": "Add", "arg": 100}],
      "onSlide": [{"target": "@Box", "component": "Counter", "method": "SetLevel"}],
      "actions": [{"target": "@Box", "component": "Counter", "method": "Add", "arg": 5},
                  {"target": "@Box", "component": "BigCounter", "method": "Double"}],
      "steps": [{"target": "@Box", "component": "Counter", "method": "Say", "arg": "step"}]}]},
    {"name": "Box", "components": [{"type": "BigCounter", "value": 1}]}
  ]})");
  content.Build({"Main"});
  LoadBuild();
  ASSERT_TRUE(engine.Scenes().LoadNow("Main"));
  Probe* p = Get<Probe>("Ui");
  BigCounter* box = Get<BigCounter>("Box");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->calls, 0) << "loading calls nothing";

  p->onClick.Invoke();
  EXPECT_EQ(box->value, 4);
  EXPECT_EQ(box->said, "hi");
  p->onToggle.Invoke(true);
  EXPECT_TRUE(box->flag) << "no fixed argument: the toggle's value is passed on";
  EXPECT_EQ(box->value, 104) << "a fixed argument wins over the event's value";
  p->onSlide.Invoke(0.25f);
  EXPECT_EQ(box->level, 0.25f);
  ASSERT_EQ(p->actions.Count(), 2u);
  p->actions.Invoke();
  EXPECT_EQ(box->value, 218) << "calls run in the listed order";
  EXPECT_EQ(p->actions.Calls()[0].method, "Add");
  EXPECT_EQ(std::get<int>(p->actions.Calls()[0].arg), 5);
  ASSERT_EQ(p->steps.size(), 1u) << "a plain list of calls works the same way";
  EXPECT_TRUE(p->steps[0].Invoke());
  EXPECT_EQ(box->said, "step");

  engine.Destroy(At("Box"));
  Frames(1);
  p->onClick.Invoke();
  p->actions.Invoke();
  EXPECT_FALSE(p->actions.Calls()[0].Invoke()) << "a call to a destroyed target does nothing";
}

// A broken scene and the parts its message must name.
struct BrokenCase {
  std::string name;
  std::string scene;  // the text of scenes/Bad.json
  std::map<std::string, std::string> templates;
  std::vector<std::string> parts;
};

std::string OneBox(const std::string& components, const std::string& extra = "") {
  return R"({"objects": [{"name": "World", "children": [
      {"name": "Box", )" +
         extra + R"("components": [)" + components + R"(]},
      {"name": "Plain", "components": [{"type": "Plain"}]}]}]})";
}

TEST_F(ContentLoaderTest, BrokenScenesAreRefusedWithMessagesNamingWhereTheFaultIs) {
  const std::string file = "scenes/Bad.json";
  const std::vector<BrokenCase> cases = {
      {"unknown type",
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
      {"missing object",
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
      {"unknown method",
       OneBox(
           R"({"type": "Probe", "onClick": [{"target": "@World/Box", "component": "Counter", "method": "Explode"}]}, {"type": "Counter"})"),
       {},
       {file, "World/Box: Probe.onClick[0].method:", "no bindable method \"Explode\"", "Add"}},
      {"method with a wrong argument type",
       OneBox(
           R"({"type": "Probe", "onClick": [{"target": "@World/Box", "component": "Counter", "method": "Add", "arg": "three"}]}, {"type": "Counter"})"),
       {},
       {file, "World/Box: Probe.onClick[0].arg:", "Add takes an int"}},
      {"method needing an argument",
       OneBox(
           R"({"type": "Probe", "actions": [{"target": "@World/Box", "component": "Counter", "method": "Say"}]}, {"type": "Counter"})"),
       {},
       {file, "World/Box: Probe.actions[0].arg:", "Say needs an argument (string)"}},
      {"argument for a method without one",
       OneBox(
           R"({"type": "Probe", "actions": [{"target": "@World/Box", "component": "Counter", "method": "Reset", "arg": 1}]}, {"type": "Counter"})"),
       {},
       {file, "World/Box: Probe.actions[0].arg:", "Reset takes no argument"}},
      {"call target without the component",
       OneBox(
           R"({"type": "Probe", "actions": [{"target": "@World/Plain", "component": "Counter", "method": "Reset"}]})"),
       {},
       {file, "World/Box: Probe.actions[0]:", "no Counter component"}},
      {"unknown layer",
       OneBox(R"({"type": "Plain"})", R"("layer": "Lava", )"),
       {},
       {file, "World/Box: layer: unknown layer \"Lava\""}},
      {"unknown object key",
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
      {"template reference outside the template",
       R"({"objects": [{"template": "Crate", "name": "C"}, {"name": "Other"}]})",
       {{"Crate", R"({"name": "Crate", "components": [{"type": "Probe", "target": "@Other"}]})"}},
       {"templates/Crate.json", "C: Probe.target:", "start at its root \"Crate\""}},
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
       {file, "World/Box: Probe.rowTemplate: unknown template \"Ghost\""}},
      {"object without a name",
       R"({"objects": [{"components": []}]})",
       {},
       {file, "an object needs a \"name\""}},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempContent folder;
    folder.Scene("Bad", c.scene);
    for (const auto& [name, text] : c.templates) folder.Template(name, text);
    folder.Build({"Bad"});
    ContentLoader l(engine, registry, folder.Dir());
    std::vector<std::string> errors;
    EXPECT_FALSE(l.ValidateScene("Bad", errors));
    EXPECT_TRUE(AnyContainsAll(errors, c.parts)) << JoinLines(errors);
  }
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
  EXPECT_EQ(errors.size(), 5u) << JoinLines(errors);
}

TEST_F(ContentLoaderTest, ARefusedSceneLeavesTheCurrentSceneRunning) {
  content.Scene("Good",
                R"({"objects": [{"name": "Keeper", "components": [{"type": "Spinner"}]}]})");
  content.Scene("Bad", OneBox(R"({"type": "Counter", "valu": 3})"));
  content.Build({"Good", "Bad"});
  LoadBuild();
  ASSERT_TRUE(engine.Scenes().LoadScene("Good"));
  Frames(2);
  ASSERT_EQ(engine.Scenes().ActiveScene().name, "Good");
  Spinner* keeper = Get<Spinner>("Keeper");
  ASSERT_NE(keeper, nullptr);

  EXPECT_FALSE(engine.Scenes().LoadScene("Bad"));
  EXPECT_TRUE(engine.Scenes().LoadSceneAsync("Bad")->failed);
  const int before = keeper->updates;
  Frames(3);
  EXPECT_EQ(engine.Scenes().ActiveScene().name, "Good");
  EXPECT_EQ(Get<Spinner>("Keeper"), keeper);
  EXPECT_EQ(keeper->updates, before + 3) << "the current scene keeps running";
  EXPECT_TRUE(engine.GetLog().Contains("scenes/Bad.json: World/Box: Counter.valu: unknown field",
                                       platform::LogLevel::Error));
  EXPECT_EQ(At("World"), nullptr) << "nothing of the refused scene was built";
}

TEST_F(ContentLoaderTest, LoadBuildSetsTheBuildListLayersAndAssets) {
  content.Build({"Main", "Other"}, R"(
    "layers": {"6": "Moveable", "9": "Lava"},
    "assets": {
      "textures": {"wall": {"path": "textures/wall.png", "width": 256, "height": 128}},
      "sprites": {"icon": {"texture": "wall", "size": [64, 32], "pivot": [0, 1]},
                  "logo": "textures/logo.png"},
      "materials": {"Blood": {"color": "#800000FF", "texture": "wall", "floats": {"gloss": 0.5}}},
      "clips": {"click": "sounds/click.wav"}})");
  content.Scene("Main", R"({"objects": [{"name": "Pool", "layer": "Lava", "components": [
      {"type": "Probe", "icon": "logo", "picture": "wall", "material": "Blood", "mask": ["Lava", "Moveable"]}]}]})");
  content.Scene("Other", R"({"objects": []})");
  LoadBuild();
  EXPECT_EQ(engine.Scenes().BuildList(), (std::vector<std::string>{"Main", "Other"}));
  EXPECT_EQ(engine.GetLayers().NameToLayer("Lava"), 9);
  const platform::Texture* wall = engine.Assets().FindTexture("wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->path, "textures/wall.png");
  EXPECT_EQ(wall->width, 256);
  const platform::Sprite* icon = engine.Assets().FindSprite("icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->texture, wall);
  EXPECT_EQ(icon->sizePixels, platform::Vector2(64, 32));
  EXPECT_EQ(icon->pivot, platform::Vector2(0, 1));
  const platform::Sprite* logo = engine.Assets().FindSprite("logo");
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo->texture, nullptr);
  EXPECT_EQ(logo->texture->path, "textures/logo.png");
  platform::Material* blood = engine.Assets().FindMaterial("Blood");
  ASSERT_NE(blood, nullptr);
  EXPECT_EQ(blood->mainTexture, wall);
  EXPECT_NEAR(blood->color.r, 128.0f / 255.0f, 1e-3f);
  EXPECT_EQ(blood->floats.at("gloss"), 0.5f);
  ASSERT_NE(engine.Audio().FindClip("click"), nullptr);
  EXPECT_EQ(engine.Audio().FindClip("click")->path, "sounds/click.wav");

  ASSERT_TRUE(engine.Scenes().LoadNow("Main"));
  Probe* p = Get<Probe>("Pool");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(At("Pool")->Layer(), 9);
  EXPECT_EQ(p->icon, logo);
  EXPECT_EQ(p->picture, wall);
  EXPECT_EQ(p->material, blood);
  EXPECT_EQ(p->mask.bits, (1u << 9) | (1u << 6));
}

TEST_F(ContentLoaderTest, AFaultyBuildFileChangesNothing) {
  content.Build({"../escape", "Main", "Main"}, R"(
    "layers": {"6": "Other", "40": "Far"},
    "tags": ["Computer"],
    "assets": {"textures": {"x": "/etc/passwd", "y": "../outside.png"}, "sounds": {}},
    "extra": 1)");
  content.Scene("Main", R"({"objects": []})");
  std::string error;
  EXPECT_FALSE(Loader().LoadBuild(error));
  for (const char* part :
       {"build.json: scenes[0]: scene names stay inside",
        "build.json: scenes[2]: scene \"Main\" is listed twice",
        "build.json: layers.6: layer 6 is already \"Moveable\"",
        "build.json: layers.40: a layer index is 0..31",
        "build.json: assets.textures.x: expected a path inside the content folder",
        "build.json: assets.textures.y:", "build.json: assets.sounds: unknown asset kind",
        "build.json: extra: unknown key"}) {
    EXPECT_NE(error.find(part), std::string::npos) << part << "\n" << error;
  }
  EXPECT_TRUE(engine.Scenes().BuildList().empty());
  EXPECT_EQ(engine.GetLayers().NameToLayer("Other"), -1);
  EXPECT_EQ(engine.Assets().FindTexture("x"), nullptr);
  EXPECT_FALSE(engine.Scenes().LoadNow("Main")) << "no scene source was installed";
}

TEST_F(ContentLoaderTest, TagsAreCheckedWhenTheBuildFileListsThem) {
  content.Build({"Main"}, R"("tags": ["Computer", "Sink"])");
  content.Scene("Main",
                R"({"objects": [{"name": "A", "tag": "Sink"}, {"name": "B", "tag": "Untagged"},
                                        {"name": "C", "tag": "Sofa"}]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(Loader().ValidateScene("Main", errors));
  ASSERT_EQ(errors.size(), 1u) << JoinLines(errors);
  EXPECT_NE(errors[0].find("scenes/Main.json: C: tag: unknown tag \"Sofa\""), std::string::npos);
}

TEST_F(ContentLoaderTest, ValidateAllChecksTheBuildFileScenesAndTemplates) {
  content.Build({"One", "Two", "Missing"},
                R"("assets": {"textures": {"wall": "textures/wall.png"}})");
  content.Template("Row", kRowTemplate);
  content.Template("Broken",
                   R"({"name": "Broken", "components": [{"type": "Counter", "valu": 1}]})");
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
    if (e.find("templates/Broken.json: Broken: Counter.valu") != std::string::npos) ++brokenReports;
  }
  EXPECT_EQ(brokenReports, 1) << "a template's fault is listed once\n" << JoinLines(errors);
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
  ASSERT_EQ(Loader().TemplateErrors().size(), 1u);
  EXPECT_NE(Loader().TemplateErrors()[0].find("templates/Broken.json: Broken: Nope"),
            std::string::npos);
  EXPECT_EQ(engine.Instantiate("Broken"), nullptr);
}

TEST_F(ContentLoaderTest, RunValidatePrintsEachFaultAndASummary) {
  content.Build({"Main"});
  content.Scene("Main",
                R"({"objects": [{"name": "A", "components": [{"type": "Counter", "value": 2}]}]})");
  std::ostringstream clean;
  EXPECT_EQ(platform::RunValidate(content.Dir(), clean, contenttest::RegisterTestTypes), 0)
      << clean.str();
  EXPECT_NE(clean.str().find("content OK: 1 scenes, 0 templates"), std::string::npos)
      << clean.str();

  content.Scene(
      "Main",
      R"({"objects": [{"name": "A", "layer": "Lava", "components": [{"type": "Counter", "value": "2"}]}]})");
  std::ostringstream broken;
  EXPECT_EQ(platform::RunValidate(content.Dir(), broken, contenttest::RegisterTestTypes), 1);
  const std::string text = broken.str();
  EXPECT_NE(text.find("scenes/Main.json: A: layer: unknown layer \"Lava\"\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("scenes/Main.json: A: Counter.value: expected a whole number, got \"2\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("2 problems in "), std::string::npos) << text;

  std::ostringstream unknown;
  EXPECT_EQ(platform::RunValidate(content.Dir(), unknown), 1) << "without the test types";
  EXPECT_NE(unknown.str().find("A: Counter: unknown component type"), std::string::npos);
}

}  // namespace
