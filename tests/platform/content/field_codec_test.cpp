// The field table: every field type read from its written form (and the messages for values that
// do not fit), the labels listings use, and the ranges number fields carry.
#include "platform/content/field_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "common/test_world.h"
#include "platform/content/registry.h"
#include "platform/engine.h"

namespace {

using contenttest::JobKind;
using contenttest::Probe;
using platform::ClassBuilder;
using platform::Component;

// Number fields with ranges, and integer types of every width.
class Gauge : public Component {
 public:
  // The starting values lie inside the ranges given in Describe. This matters for size, which
  // starts at 1 because its range does not include 0.
  float rate = 0;
  int notches = 0;
  platform::Vector2 size{1, 1};
  double level = 0;
  // The three integers below carry no declared range, so what they accept is set by their type
  // alone.
  std::int64_t total = 0;
  std::uint8_t small = 0;
  std::uint64_t big = 0;
  // Registered as a property, so the value arrives through this setter and not by a write to a
  // member. This shows that ranges are checked for setters too.
  void SetLimit(float v) { limit_ = v; }
  float Limit() const { return limit_; }
  // The braces after a member are its lowest and highest accepted value, both included: notches
  // takes 10 and refuses 11. For a Vector2 the one range applies to each component.
  static void Describe(ClassBuilder<Gauge>& b) {
    b.Field("rate", &Gauge::rate, {0, 1e6})
        .Field("notches", &Gauge::notches, {0, 10})
        .Field("size", &Gauge::size, {1, 100})
        .Field("level", &Gauge::level, {-0.5, 0.5})
        .Property("limit", &Gauge::SetLimit, {0, 1})
        .Field("total", &Gauge::total)
        .Field("small", &Gauge::small)
        .Field("big", &Gauge::big);
  }

 private:
  float limit_ = 0;
};

// Holds the registry with the test types and Gauge, and a catalog through which names in values,
// such as sprites and layers, are looked up.
class FieldCodecTest : public crewtest::TestWorld {
 protected:
  // The catalog is built from the engine, which belongs to the base class and so exists before
  // this member is initialised.
  FieldCodecTest() : catalog(engine) {
    contenttest::RegisterTestTypes(registry);
    registry.Register<Gauge>("Gauge");
  }

  // Writes JSON text into one field of a live object and returns the errors, empty when the value
  // was taken. The type name must be the one T is registered under, since the field is looked up
  // by that name and then set on the target.
  template <class T>
  std::vector<std::string> Set(T& target, const std::string& type, const std::string& field,
                               const std::string& text) {
    return contenttest::SetField(registry, catalog, engine, target, type, field, text);
  }

  platform::ComponentRegistry registry;
  contenttest::EngineCatalog catalog;
};

// One value written for one field: either the error it gives, or a check of the result.
struct FieldCase {
  std::string field;
  std::string json;
  // When set, this is a part of the one message expected, not its full text.
  std::string error;  // empty: the value is accepted
  // Left null for refused values, where there is no result to look at.
  std::function<bool(const Probe&)> check;
};

// Runs a table of values through Set. Accepted ones are checked on the object; refused ones must
// give a single message that says where the fault is.
TEST_F(FieldCodecTest, FieldValuesAreCheckedAndSet) {
  // Added before the table is run because the "icon" case finds this sprite by name. A name that
  // was not added, such as "nope", is an error.
  engine.Assets().AddSprite(platform::Sprite{"icon_mop", nullptr, {64, 64}, {0.5f, 0.5f}, 100.0f});
  const float half = 128.0f / 255.0f;
  // Some cases mark less obvious rules. A count of 4.0 is whole and accepted, while 1e12 is whole
  // but too large for an int. Enums take a name or a number, and the number must belong to a
  // value. The quaternion with w = 2 is scaled to length 1, giving w = 1. A colour of three
  // numbers gets alpha 1.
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
         // The angles go to a quaternion and back, which loses a little precision, so the result
         // is compared within 0.01 degrees.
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
    // A new Probe for each case keeps values set by one case from satisfying the check of another,
    // and lets the mission case see the default reward of 5.
    Probe probe;
    probe.icon = &kPlaceholder;  // so that null visibly clears it
    const std::vector<std::string> errors = Set(probe, "Probe", c.field, c.json);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << contenttest::JoinLines(errors);
      if (c.check) {
        EXPECT_TRUE(c.check(probe));
      }
    } else {
      // Exactly one error is required: a bad value must not set off follow-up messages. The
      // assertion also protects the errors[0] below from an empty list.
      ASSERT_EQ(errors.size(), 1u) << contenttest::JoinLines(errors);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
      // Every message starts with the place: file, object, component and field. For nested values
      // the path goes on after the field name, as in Probe.missions[0].tasks[1].total.
      EXPECT_NE(errors[0].find("scenes/T.json: Root: Probe." + c.field), std::string::npos)
          << errors[0];
    }
  }
}
// One value for a Gauge field: accepted (check) or refused with the message part.
struct GaugeCase {
  std::string field;
  std::string json;
  std::string error;
  std::function<bool(const Gauge&)> check;
};

// Uses the same scheme as the Probe table, on both sides of each limit: those declared in Describe
// and those that follow from the integer type.
TEST_F(FieldCodecTest, NumbersOutsideTheirRangeOrTypeAreRefused) {
  // Each limit is itself accepted. For total, -2^63 fits and 2^63 does not. The unsigned big stops
  // at 9223372036854775807, the largest signed 64-bit value, so 18446744073709551615 is refused
  // although the member could hold it. The accepted maximum must arrive exactly; passing through a
  // double would round it up to 2^63.
  const std::vector<GaugeCase> cases = {
      {"rate", "1000000", "", [](const Gauge& g) { return g.rate == 1e6f; }},
      {"rate", "3e38", "Gauge.rate: 3e+38 is outside 0..1000000", nullptr},
      {"rate", "-1", "Gauge.rate: -1 is outside 0..1000000", nullptr},
      {"notches", "10", "", [](const Gauge& g) { return g.notches == 10; }},
      {"notches", "11", "Gauge.notches: 11 is outside 0..10", nullptr},
      {"size", "[1, 100]", "", [](const Gauge& g) { return g.size == platform::Vector2(1, 100); }},
      {"size", "[50, 0.5]", "Gauge.size: [50, 0.5] has a number outside 1..100", nullptr},
      {"level", "0.5", "", [](const Gauge& g) { return g.level == 0.5; }},
      {"level", "0.75", "Gauge.level: 0.75 is outside -0.5..0.5", nullptr},
      {"limit", "0.25", "", [](const Gauge& g) { return g.Limit() == 0.25f; }},
      {"limit", "2", "Gauge.limit: 2 is outside 0..1", nullptr},
      // Integer types take the whole numbers they can hold, and no more.
      {"small", "255", "", [](const Gauge& g) { return g.small == 255; }},
      {"small", "256", "expected a whole number in 0..255, got 256", nullptr},
      {"small", "-1", "expected a whole number in 0..255", nullptr},
      {"total", "-9223372036854775808", "",
       [](const Gauge& g) { return g.total == std::numeric_limits<std::int64_t>::min(); }},
      {"total", "9223372036854775808.0", "expected a whole number", nullptr},
      {"total", "1e19", "expected a whole number", nullptr},
      {"big", "9223372036854775807", "",
       [](const Gauge& g) { return g.big == 9223372036854775807u; }},
      {"big", "18446744073709551615", "expected a whole number in 0..9223372036854775807", nullptr},
  };
  for (const GaugeCase& c : cases) {
    SCOPED_TRACE(c.field + " = " + c.json);
    // A new object for each case, so a check cannot pass on a value left by an earlier one.
    Gauge gauge;
    const std::vector<std::string> errors = Set(gauge, "Gauge", c.field, c.json);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << contenttest::JoinLines(errors);
      if (c.check) {
        EXPECT_TRUE(c.check(gauge));
      }
    } else {
      // As for Probe, one bad value gives one message, also when the fault is in a single
      // component of a vector.
      ASSERT_EQ(errors.size(), 1u) << contenttest::JoinLines(errors);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("scenes/T.json: Root: Gauge." + c.field), std::string::npos)
          << errors[0];
    }
  }
}

TEST_F(FieldCodecTest, LabelsNameTheWrittenForms) {
  // Labels belong to the class description and not to an object, so no Probe is needed here.
  const platform::ClassDesc& d = *registry.FindType("Probe")->desc;
  // A list's label is built from the label of its elements, so a vector of references reads "list
  // of component". The fixed-size pair is labelled as a list too, without its length. An action
  // list and a UI event share the label "event", while a plain vector of calls is a "list of
  // call".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"count", "int"},
      {"kind", "enum"},
      {"rot", "Quaternion"},
      {"targetRef", "object"},
      {"counterRef", "component"},
      {"icon", "Sprite"},
      {"counters", "list of component"},
      {"pair", "list of float"},
      {"missions", "list of record"},
      {"actions", "event"},
      {"steps", "list of call"},
      {"onSlide", "event"}};
  for (const auto& [field, label] : expected) {
    EXPECT_EQ(d.FindField(field)->typeLabel, label) << field;
  }
}

}  // namespace
