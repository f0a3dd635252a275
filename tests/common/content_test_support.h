// Small component types, a temporary content folder and a content fixture for the content
// module's tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/test_world.h"
#include "platform/content/parse_context.h"
#include "platform/content/persistent_calls.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/render/assets.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/signal.h"
#include "platform/scene/templates.h"

namespace contenttest {

using platform::ClassBuilder;
using platform::Component;
using platform::Ref;
using platform::SceneObject;

enum class JobKind { House = 0, Office = 1 };

// A task row of a mission: nested records with an object reference inside.
struct TaskRecord {
  std::string name;
  int total = 0;
  JobKind kind = JobKind::House;
  SceneObject* marker = nullptr;
  static void Describe(ClassBuilder<TaskRecord>& b) {
    b.Field("name", &TaskRecord::name)
        .Field("total", &TaskRecord::total)
        .Field("kind", &TaskRecord::kind)
        .Field("marker", &TaskRecord::marker);
  }
};

// A mission entry: a record holding a list of records.
struct MissionRecord {
  std::string name = "unnamed";
  int reward = 5;
  std::vector<TaskRecord> tasks;
  static void Describe(ClassBuilder<MissionRecord>& b) {
    b.Field("name", &MissionRecord::name)
        .Field("reward", &MissionRecord::reward)
        .Field("tasks", &MissionRecord::tasks);
  }
};

// The target of bindings: methods with each argument kind.
class Counter : public Component {
 public:
  int value = 0;
  std::string said;
  bool flag = false;
  float level = 0.0f;
  int calls = 0;

  void Add(int n) {
    value += n;
    ++calls;
  }
  void Reset() {
    value = 0;
    ++calls;
  }
  void Say(const std::string& s) {
    said = s;
    ++calls;
  }
  void SetFlag(bool b) {
    flag = b;
    ++calls;
  }
  void SetLevel(float f) {
    level = f;
    ++calls;
  }
  static void Describe(ClassBuilder<Counter>& b) {
    b.Field("value", &Counter::value)
        .Method("Add", &Counter::Add)
        .Method("Reset", &Counter::Reset)
        .Method("Say", &Counter::Say)
        .Method("SetFlag", &Counter::SetFlag)
        .Method("SetLevel", &Counter::SetLevel);
  }
};

// A derived component that includes its base's fields and methods.
class BigCounter : public Counter {
 public:
  int limit = 10;
  void Double() { value *= 2; }
  static void Describe(ClassBuilder<BigCounter>& b) {
    b.Base<Counter>().Field("limit", &BigCounter::limit).Method("Double", &BigCounter::Double);
  }
};

// A component with no Describe of its own; registered with a lambda.
class Plain : public Component {
 public:
  float weight = 1.0f;
};

// Declares Update, so the engine calls it every frame.
class Spinner : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
  float speed = 0.0f;
};

// Records, on Awake, whether its references were already set.
class Watcher : public Component {
 public:
  Counter* counter = nullptr;
  bool sawCounterOnAwake = false;
  void Awake() override { sawCounterOnAwake = counter != nullptr; }
  static void Describe(ClassBuilder<Watcher>& b) { b.Field("counter", &Watcher::counter); }
};

// A component with a field of every kind content can set.
class Probe : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  double ratio = 0.0;
  std::string label;
  JobKind kind = JobKind::House;
  platform::Vector2 v2{0, 0};
  platform::Vector3 v3{0, 0, 0};
  platform::Vector4 v4{0, 0, 0, 0};
  platform::Quaternion rot{1, 0, 0, 0};
  platform::Color tint;
  platform::LayerMask mask;
  SceneObject* target = nullptr;
  Ref<SceneObject> targetRef;
  Counter* counter = nullptr;
  Ref<Counter> counterRef;
  Component* anyComponent = nullptr;
  const platform::Sprite* icon = nullptr;
  const platform::Texture* picture = nullptr;
  platform::Material* material = nullptr;
  const platform::Template* rowTemplate = nullptr;
  std::vector<int> numbers;
  std::vector<SceneObject*> objects;
  std::vector<Counter*> counters;
  std::array<float, 2> pair{0, 0};
  MissionRecord mission;
  std::vector<MissionRecord> missions;
  platform::PersistentCalls actions;
  std::vector<platform::EventBinding> steps;
  platform::Signal<> onClick;
  platform::Signal<bool> onToggle;
  platform::Signal<float> onSlide;

  static void Describe(ClassBuilder<Probe>& b) {
    b.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("ratio", &Probe::ratio)
        .Field("label", &Probe::label)
        .Field("kind", &Probe::kind)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("rot", &Probe::rot)
        .Field("tint", &Probe::tint)
        .Field("mask", &Probe::mask)
        .Field("target", &Probe::target)
        .Field("targetRef", &Probe::targetRef)
        .Field("counter", &Probe::counter)
        .Field("counterRef", &Probe::counterRef)
        .Field("anyComponent", &Probe::anyComponent)
        .Field("icon", &Probe::icon)
        .Field("picture", &Probe::picture)
        .Field("material", &Probe::material)
        .Field("rowTemplate", &Probe::rowTemplate)
        .Field("numbers", &Probe::numbers)
        .Field("objects", &Probe::objects)
        .Field("counters", &Probe::counters)
        .Field("pair", &Probe::pair)
        .Field("mission", &Probe::mission)
        .Field("missions", &Probe::missions)
        .Field("actions", &Probe::actions)
        .Field("steps", &Probe::steps)
        .Field("onClick", &Probe::onClick)
        .Field("onToggle", &Probe::onToggle)
        .Field("onSlide", &Probe::onSlide);
  }
};

// Registers the test types under their class names.
inline void RegisterTestTypes(platform::ComponentRegistry& r) {
  r.RegisterEnum<JobKind>({{"House", 0}, {"Office", 1}});
  r.Register<Counter>("Counter");
  r.Register<BigCounter>("BigCounter");
  r.Register<Plain>("Plain", [](ClassBuilder<Plain>& b) { b.Field("weight", &Plain::weight); });
  r.Register<Spinner>("Spinner",
                      [](ClassBuilder<Spinner>& b) { b.Field("speed", &Spinner::speed); });
  r.Register<Watcher>("Watcher");
  r.Register<Probe>("Probe");
}

// Looks layers and sprites up in an engine (for field tests without a content folder).
class EngineCatalog final : public platform::ContentCatalog {
 public:
  explicit EngineCatalog(platform::Engine& e) : engine_(e) {}
  int LayerIndex(std::string_view name) const override {
    return engine_.GetLayers().NameToLayer(name);
  }
  bool IsTag(std::string_view) const override { return true; }
  std::string CheckAsset(platform::AssetKind kind, const std::string& name) const override {
    if (kind == platform::AssetKind::Sprite && !engine_.Assets().FindSprite(name)) {
      return "unknown sprite \"" + name + "\"";
    }
    return {};
  }

 private:
  platform::Engine& engine_;
};

// Parses one field of target (registered as typeName) from JSON text, as a file at
// scenes/T.json, object Root, would, and applies it when it checks out. Returns the messages.
template <class T>
std::vector<std::string> SetField(const platform::ComponentRegistry& registry,
                                  const platform::ContentCatalog& catalog, platform::Engine& engine,
                                  T& target, const std::string& typeName, const std::string& field,
                                  const std::string& text) {
  platform::ParseContext ctx(registry, catalog);
  ctx.SetLocation(platform::Location{"scenes/T.json", "Root", typeName, field});
  const platform::FieldDesc* f = registry.FindType(typeName)->desc->FindField(field);
  if (!f) return {"no such field " + field};
  auto value = platform::ParseJson(text);
  if (!value) return {"bad test JSON " + text};
  platform::Applier apply;
  if (f->parse(*value, ctx, apply)) {
    const std::vector<platform::RefSlot> slots;
    const std::vector<platform::SceneObject*> objects;
    const std::vector<std::vector<Component*>> comps;
    platform::BuildContext build(engine, slots, objects, comps);
    apply(&target, build);
  }
  return ctx.Errors();
}

// A fresh content folder under the system temp folder, removed afterwards.
class TempContent {
 public:
  TempContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crew-content-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~TempContent() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::string& Dir() const { return dir_; }

  // Writes text to a file below the folder, creating its folders.
  void Write(const std::string& relPath, const std::string& text) const {
    const std::filesystem::path p = std::filesystem::path(dir_) / relPath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  void Scene(const std::string& name, const std::string& text) const {
    Write("scenes/" + name + ".json", text);
  }
  void Template(const std::string& name, const std::string& text) const {
    Write("templates/" + name + ".json", text);
  }
  // A build.json listing the scenes (and nothing else).
  void Build(const std::vector<std::string>& scenes, const std::string& extra = "") const {
    std::string list;
    for (const std::string& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
    Write("build.json", "{\"scenes\": [" + list + "]" + (extra.empty() ? "" : ", " + extra) + "}");
  }

 private:
  std::string dir_;
};

// True when some message contains every one of the parts.
inline bool AnyContainsAll(const std::vector<std::string>& messages,
                           const std::vector<std::string>& parts) {
  for (const std::string& m : messages) {
    bool all = true;
    for (const std::string& p : parts) all = all && m.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// A broken scene and the parts one of its messages must name.
struct BrokenCase {
  std::string name;
  std::string scene;  // the text of scenes/Bad.json
  std::map<std::string, std::string> templates;
  std::vector<std::string> parts;
};

// A scene of World with two children: Box (with the given components and extra keys written
// before them) and Plain (with a Plain component).
inline std::string OneBox(const std::string& components, const std::string& extra = "") {
  return R"({"objects": [{"name": "World", "children": [
      {"name": "Box", )" +
         extra + R"("components": [)" + components + R"(]},
      {"name": "Plain", "components": [{"type": "Plain"}]}]}]})";
}

// An engine with the test types registered and a content folder of its own; the loader is made
// on first use.
class ContentWorld : public crewtest::TestWorld {
 protected:
  ContentWorld() { RegisterTestTypes(registry); }

  platform::ContentLoader& Loader() {
    if (!loader)
      loader = std::make_unique<platform::ContentLoader>(engine, registry, content.Dir());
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

  // Each case's scene is refused, with a message naming every one of its parts. Every case gets
  // a content folder of its own.
  void ExpectRefused(const std::vector<BrokenCase>& cases,
                     const platform::ContentLimits& limits = {}) {
    for (const BrokenCase& c : cases) {
      SCOPED_TRACE(c.name);
      TempContent folder;
      folder.Scene("Bad", c.scene);
      for (const auto& [name, text] : c.templates) folder.Template(name, text);
      folder.Build({"Bad"});
      platform::ContentLoader l(engine, registry, folder.Dir(), limits);
      std::vector<std::string> errors;
      EXPECT_FALSE(l.ValidateScene("Bad", errors));
      EXPECT_TRUE(AnyContainsAll(errors, c.parts)) << JoinLines(errors);
    }
  }

  platform::ComponentRegistry registry;
  TempContent content;
  std::unique_ptr<platform::ContentLoader> loader;
};

}  // namespace contenttest
