// The component registry: creating types by name, describing fields and methods, and turning
// JSON values into field values (with the messages for values that do not fit).
#include "platform/content/registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "common/test_world.h"
#include "platform/content/parse_context.h"
#include "platform/engine.h"

namespace {

using contenttest::BigCounter;
using contenttest::Counter;
using contenttest::JobKind;
using contenttest::Probe;
using contenttest::Spinner;
using platform::ArgKind;
using platform::ClassBuilder;
using platform::Component;
using platform::ComponentRegistry;
using platform::Json;

// Looks layers and assets up in the test's engine.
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

class RegistryTest : public crewtest::TestWorld {
 protected:
  RegistryTest() : catalog(engine) { contenttest::RegisterTestTypes(registry); }

  // Parses one field of Probe from JSON text and, when it checks out, applies it to probe.
  // Returns the messages.
  std::vector<std::string> Set(Probe& probe, const std::string& field, const std::string& text) {
    platform::ParseContext ctx(registry, catalog);
    ctx.SetLocation(platform::Location{"scenes/T.json", "Root", "Probe", field});
    const platform::FieldDesc* f = registry.FindType("Probe")->desc->FindField(field);
    if (!f) return {"no such field " + field};
    auto value = platform::ParseJson(text);
    if (!value) return {"bad test JSON " + text};
    platform::Applier apply;
    if (f->parse(*value, ctx, apply)) {
      const std::vector<platform::RefSlot> slots;
      const std::vector<platform::SceneObject*> objects;
      const std::vector<std::vector<Component*>> comps;
      platform::BuildContext build(engine, slots, objects, comps);
      apply(&probe, build);
    }
    return ctx.Errors();
  }

  ComponentRegistry registry;
  EngineCatalog catalog;
};

TEST_F(RegistryTest, CreatesRegisteredTypesByNameAndKeepsTheUpdateFlag) {
  EXPECT_NE(dynamic_cast<Counter*>(registry.Create("Counter").get()), nullptr);
  EXPECT_EQ(registry.Create("Nope"), nullptr);
  EXPECT_TRUE(registry.FindType("Spinner")->hasUpdate);
  EXPECT_FALSE(registry.FindType("Counter")->hasUpdate);

  auto& o = Make("Wheel");
  Component* c = registry.AddTo(o, "Spinner");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TypeName(), "Spinner");
  Frames(3);
  EXPECT_EQ(static_cast<Spinner*>(c)->updates, 3) << "Update runs for a type added by name";
  EXPECT_EQ(registry.AddTo(o, "Nope"), nullptr);
}

TEST_F(RegistryTest, BaseBringsTheParentsFieldsAndMethods) {
  const platform::ComponentType* t = registry.FindType("BigCounter");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->desc->FindField("value"), nullptr);
  EXPECT_NE(t->desc->FindField("limit"), nullptr);
  ASSERT_NE(t->desc->FindMethod("Add"), nullptr);
  ASSERT_NE(t->desc->FindMethod("Double"), nullptr);

  BigCounter big;
  void* self = t->cast(&big);
  t->desc->FindMethod("Add")->call(self, platform::CallArg(4));
  t->desc->FindMethod("Double")->call(self, platform::CallArg());
  EXPECT_EQ(big.value, 8);
  EXPECT_TRUE(registry.IsA("BigCounter", "Counter"));
  EXPECT_FALSE(registry.IsA("Counter", "BigCounter"));
}

TEST_F(RegistryTest, MethodsKnowTheirArgumentKind) {
  const platform::ClassDesc& d = *registry.FindType("Counter")->desc;
  EXPECT_EQ(d.FindMethod("Reset")->arg, ArgKind::None);
  EXPECT_EQ(d.FindMethod("Add")->arg, ArgKind::Int);
  EXPECT_EQ(d.FindMethod("SetLevel")->arg, ArgKind::Float);
  EXPECT_EQ(d.FindMethod("Say")->arg, ArgKind::String);
  EXPECT_EQ(d.FindMethod("SetFlag")->arg, ArgKind::Bool);
}

class Undescribed : public Component {};
class OnUndescribed : public Undescribed {
 public:
  static void Describe(ClassBuilder<OnUndescribed>& b) { b.Base<Undescribed>(); }
};

TEST_F(RegistryTest, RegistrationMistakesAreKeptAsProblems) {
  ComponentRegistry r;
  r.Register<OnUndescribed>("OnUndescribed");
  r.Register<Counter>("Twice");
  r.Register<Spinner>("Twice");
  r.Register<Counter>("Reserved",
                      [](ClassBuilder<Counter>& b) { b.Field("type", &Counter::value); });
  ASSERT_EQ(r.Problems().size(), 3u);
  EXPECT_NE(r.Problems()[0].find("OnUndescribed"), std::string::npos);
  EXPECT_NE(r.Problems()[1].find("Twice"), std::string::npos);
  EXPECT_NE(r.Problems()[2].find("Reserved.type"), std::string::npos);
}

// Keeps its value private behind a setter; described by a free function found next to it.
class Lamp : public Component {
 public:
  void SetBrightness(float b) { brightness_ = b < 0 ? 0 : b; }
  float Brightness() const { return brightness_; }
  std::string colourName;

 private:
  float brightness_ = 1.0f;
};

void Describe(ClassBuilder<Lamp>& b) {
  b.Property("brightness", &Lamp::SetBrightness)
      .Property<std::string>("colour",
                             [](Lamp& l, const std::string& c) { l.colourName = "lamp " + c; });
}

// An abstract base: it may be named by references but not added to objects.
class Shape : public Component {
 public:
  virtual float Area() const = 0;
  float scale = 1.0f;
  static void Describe(ClassBuilder<Shape>& b) { b.Field("scale", &Shape::scale); }
};
class Square : public Shape {
 public:
  float Area() const override { return scale * scale; }
  static void Describe(ClassBuilder<Square>& b) { b.Base<Shape>(); }
};

TEST_F(RegistryTest, FreeDescribeSettersAndAbstractBases) {
  ComponentRegistry r;
  r.Register<Lamp>("Lamp");
  r.Register<Shape>("Shape");
  r.Register<Square>("Square");
  EXPECT_TRUE(r.Problems().empty());
  EXPECT_EQ(r.Create("Shape"), nullptr) << "an abstract type cannot be created";
  EXPECT_TRUE(r.IsA("Square", "Shape"));

  Lamp lamp;
  platform::ParseContext ctx(r, catalog);
  const std::vector<platform::RefSlot> slots;
  const std::vector<platform::SceneObject*> objects;
  const std::vector<std::vector<Component*>> comps;
  platform::BuildContext build(engine, slots, objects, comps);
  const platform::ClassDesc& d = *r.FindType("Lamp")->desc;
  platform::Applier a;
  ASSERT_TRUE(d.FindField("brightness")->parse(Json(-3.0), ctx, a));
  a(&lamp, build);
  EXPECT_EQ(lamp.Brightness(), 0.0f) << "the setter ran";
  ASSERT_TRUE(d.FindField("colour")->parse(Json("red"), ctx, a));
  a(&lamp, build);
  EXPECT_EQ(lamp.colourName, "lamp red");
  EXPECT_FALSE(d.FindField("brightness")->parse(Json("bright"), ctx, a));

  Square square;
  ASSERT_TRUE(r.FindType("Square")->desc->FindField("scale")->parse(Json(3), ctx, a));
  a(r.FindType("Square")->cast(&square), build);
  EXPECT_EQ(square.Area(), 9.0f);
}

// One value written for one field: either the error it gives, or a check of the result.
struct FieldCase {
  std::string field;
  std::string json;
  std::string error;  // empty: the value is accepted
  std::function<bool(const Probe&)> check;
};

TEST_F(RegistryTest, FieldValuesAreCheckedAndSet) {
  engine.Assets().AddSprite(platform::Sprite{"icon_mop", nullptr, {64, 64}, {0.5f, 0.5f}, 100.0f});
  const float half = 128.0f / 255.0f;
  const std::vector<FieldCase> cases = {
      {"flag", "true", "", [](const Probe& p) { return p.flag; }},
      {"flag", "1", "expected true or false", nullptr},
      {"count", "3", "", [](const Probe& p) { return p.count == 3; }},
      {"count", "4.0", "", [](const Probe& p) { return p.count == 4; }},
      {"count", "2.5", "expected a whole number", nullptr},
      {"count", "1e12", "expected a whole number", nullptr},
      {"speed", "1.5", "", [](const Probe& p) { return p.speed == 1.5f; }},
      {"speed", "\"fast\"", "Probe.speed: expected a number, got \"fast\"", nullptr},
      {"ratio", "0.25", "", [](const Probe& p) { return p.ratio == 0.25; }},
      {"label", "\"Mop\"", "", [](const Probe& p) { return p.label == "Mop"; }},
      {"label", "3", "expected a string", nullptr},
      {"kind", "\"Office\"", "", [](const Probe& p) { return p.kind == JobKind::Office; }},
      {"kind", "1", "", [](const Probe& p) { return p.kind == JobKind::Office; }},
      {"kind", "7", "7 is not a JobKind (House, Office)", nullptr},
      {"kind", "\"Boat\"", "\"Boat\" is not a JobKind", nullptr},
      {"v2", "[1, 2]", "", [](const Probe& p) { return p.v2 == platform::Vector2(1, 2); }},
      {"v3", "[1, 2, 3]", "", [](const Probe& p) { return p.v3 == platform::Vector3(1, 2, 3); }},
      {"v3", "[1, 2]", "expected [x, y, z]", nullptr},
      {"v3", "{\"x\": 1}", "expected [x, y, z]", nullptr},
      {"v4", "[1, 2, 3, 4]", "",
       [](const Probe& p) { return p.v4 == platform::Vector4(1, 2, 3, 4); }},
      {"rot", "[0, 90, 0]", "",
       [](const Probe& p) {
         const platform::Vector3 e = platform::QuaternionToEuler(p.rot);
         return std::abs(e.y - 90.0f) < 0.01f;
       }},
      {"rot", "{\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 2}", "",
       [](const Probe& p) { return p.rot == platform::Quaternion(1, 0, 0, 0); }},
      {"rot", "\"up\"", "expected Euler degrees", nullptr},
      {"tint", "\"#FF000080\"", "",
       [=](const Probe& p) { return p.tint.r == 1.0f && std::abs(p.tint.a - half) < 1e-3f; }},
      {"tint", "[0, 1, 0]", "", [](const Probe& p) { return p.tint == platform::Color::Green(); }},
      {"tint", "[0, 255, 0]", "in 0..1", nullptr},
      {"mask", "[\"Default\", \"Cleanable\"]", "",
       [](const Probe& p) { return p.mask.bits == ((1u << 0) | (1u << 7)); }},
      {"mask", "[\"Lava\"]", "unknown layer \"Lava\"", nullptr},
      {"numbers", "[1, 2, 3]", "",
       [](const Probe& p) {
         return p.numbers == std::vector<int>{1, 2, 3};
       }},
      {"numbers", "[1, \"x\"]", "Probe.numbers[1]: expected a whole number", nullptr},
      {"numbers", "5", "expected a list", nullptr},
      {"pair", "[1, 2]", "", [](const Probe& p) { return p.pair[1] == 2.0f; }},
      {"pair", "[1]", "expected a list of 2", nullptr},
      {"mission",
       "{\"name\": \"Flat\", \"tasks\": [{\"name\": \"t\", \"total\": 3, \"kind\": \"Office\"}]}",
       "",
       [](const Probe& p) {
         // Fields the file leaves out keep their values.
         return p.mission.name == "Flat" && p.mission.reward == 5 && p.mission.tasks.size() == 1 &&
                p.mission.tasks[0].total == 3 && p.mission.tasks[0].kind == JobKind::Office;
       }},
      {"mission", "{\"nmae\": \"x\"}", "Probe.mission.nmae: unknown field of", nullptr},
      {"missions", "[{\"tasks\": [{}, {\"total\": \"x\"}]}]",
       "Probe.missions[0].tasks[1].total: expected a whole number", nullptr},
      {"icon", "\"icon_mop\"", "",
       [](const Probe& p) { return p.icon && p.icon->name == "icon_mop"; }},
      {"icon", "null", "", [](const Probe& p) { return p.icon == nullptr; }},
      {"icon", "\"nope\"", "unknown sprite \"nope\"", nullptr},
      {"target", "\"Root/Child\"", "a reference is written \"@Path/To/Object\"", nullptr},
      {"target", "\"@Root//Child\"", "is not an object path", nullptr},
      {"counter", "\"@Root:Nope\"", "unknown component type \"Nope\"", nullptr},
      {"onClick", "{\"target\": \"@Root\"}", "expected a list of calls", nullptr},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field + " = " + c.json);
    static const platform::Sprite kPlaceholder{};
    Probe probe;
    probe.icon = &kPlaceholder;  // so that null visibly clears it
    const std::vector<std::string> errors = Set(probe, c.field, c.json);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << contenttest::JoinLines(errors);
      if (c.check) {
        EXPECT_TRUE(c.check(probe));
      }
    } else {
      ASSERT_EQ(errors.size(), 1u) << contenttest::JoinLines(errors);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("scenes/T.json: Root: Probe." + c.field), std::string::npos)
          << errors[0];
    }
  }
}

}  // namespace
