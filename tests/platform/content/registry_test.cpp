// The component registry: creating types by name, describing fields, setters, methods and bases.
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

// Tests the component registry directly, without scene files, on the shared test types and on a
// few small classes declared between the tests. Types are registered under a name, and the tests
// then create them, look up their descriptions and call the described methods. Field values take
// two steps: a field's parse turns JSON into an applier, and the applier writes to an object
// later. Tests that need unusual or faulty registrations use a registry of their own, so the
// fixture's stays as it was set up.
class RegistryTest : public crewtest::TestWorld {
 protected:
  // The inherited engine is constructed before this class's members, so the catalog can take it
  // here. Both members exist by the time the body registers the types.
  RegistryTest() : catalog(engine) { contenttest::RegisterTestTypes(registry); }

  ComponentRegistry registry;
  contenttest::EngineCatalog catalog;
};

TEST_F(RegistryTest, CreatesRegisteredTypesByNameAndKeepsTheUpdateFlag) {
  // The created component lives only until the end of this statement, so the pointer is compared
  // and not kept.
  EXPECT_NE(dynamic_cast<Counter*>(registry.Create("Counter").get()), nullptr);
  EXPECT_EQ(registry.Create("Nope"), nullptr);
  EXPECT_TRUE(registry.FindType("Spinner")->hasUpdate);
  EXPECT_FALSE(registry.FindType("Counter")->hasUpdate);

  auto& o = Make("Wheel");
  Component* c = registry.AddTo(o, "Spinner");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TypeName(), "Spinner");
  Frames(3);
  // Three frames give three updates, which shows that AddTo attached the component to the running
  // object and did not merely create it.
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
  // Described methods take an untyped pointer, and cast supplies the one that matches this
  // description. The same pointer serves the inherited Add and BigCounter's own Double: 0 plus 4
  // is 4, doubled is 8.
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

// Has no Describe, which makes it unusable as a described base.
class Undescribed : public Component {};
class OnUndescribed : public Undescribed {
 public:
  static void Describe(ClassBuilder<OnUndescribed>& b) { b.Base<Undescribed>(); }
};

TEST_F(RegistryTest, RegistrationMistakesAreKeptAsProblems) {
  // Four registrations give three problems. The first "Twice" is accepted and the second clashes
  // with it. Registering Counter under two names is no problem in itself; "Reserved" fails because
  // its field is called "type", the key that names the class in a component's JSON.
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
  // Negative values become 0 and there is no upper limit.
  void SetBrightness(float b) { brightness_ = b < 0 ? 0 : b; }
  float Brightness() const { return brightness_; }
  std::string colourName;

 private:
  float brightness_ = 1.0f;
};

void Describe(ClassBuilder<Lamp>& b) {
  // The member pointer carries its argument type, while the lambda's property names std::string
  // explicitly.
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
  // parse is not given the lamp, so nothing changes until the applier runs. The parsed -3 then
  // goes through the setter and ends as 0.
  ASSERT_TRUE(d.FindField("brightness")->parse(Json(-3.0), ctx, a));
  a(&lamp, build);
  EXPECT_EQ(lamp.Brightness(), 0.0f) << "the setter ran";
  ASSERT_TRUE(d.FindField("colour")->parse(Json("red"), ctx, a));
  a(&lamp, build);
  EXPECT_EQ(lamp.colourName, "lamp red");
  EXPECT_FALSE(d.FindField("brightness")->parse(Json("bright"), ctx, a));

  Square square;
  // A whole number is accepted for a float field that Square gets from Shape: 3 times 3 gives 9.
  ASSERT_TRUE(r.FindType("Square")->desc->FindField("scale")->parse(Json(3), ctx, a));
  a(r.FindType("Square")->cast(&square), build);
  EXPECT_EQ(square.Area(), 9.0f);
}

}  // namespace
