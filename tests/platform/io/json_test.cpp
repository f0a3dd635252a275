#include "platform/io/json.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

namespace {

using platform::Color;
using platform::Json;
using platform::ParseJson;
using platform::Quaternion;
using platform::ReadField;
using platform::Vector2;
using platform::Vector3;

Json Doc(const std::string& memberValue) {
  auto parsed = ParseJson("{\"v\": " + memberValue + "}");
  EXPECT_TRUE(parsed.has_value()) << memberValue;
  return parsed.value_or(Json::object());
}

TEST(Json, ParseReportsErrorsWithoutThrowing) {
  for (const std::string bad :
       {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\" 1}", "1e400", "\"\xff\xfe\"", "{} extra"}) {
    std::string error;
    EXPECT_FALSE(ParseJson(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FALSE(ParseJson("[", nullptr).has_value());
  const std::string nested = std::string(100, '[') + std::string(100, ']');
  EXPECT_TRUE(ParseJson(nested).has_value());
  std::string error;
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  EXPECT_FALSE(ParseJson(deep, &error).has_value()) << "nesting is bounded";
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
  const auto ok = ParseJson(R"({"b": 1, "a": [true, null]})");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->begin().key(), "b") << "members keep document order";
}

TEST(Json, PrettyWriterKeepsInsertionOrderAndIndent) {
  Json j = Json::object();
  j["Zeta"] = 1;
  j["alpha"] = Json::array();
  j["Mid"] = {{"y", true}, {"x", "t"}};
  j["list"] = {1, 2};
  j["bad"] = std::string("\xff");
  EXPECT_EQ(platform::DumpPretty(j),
            "{\n"
            "    \"Zeta\": 1,\n"
            "    \"alpha\": [],\n"
            "    \"Mid\": {\n"
            "        \"y\": true,\n"
            "        \"x\": \"t\"\n"
            "    },\n"
            "    \"list\": [\n"
            "        1,\n"
            "        2\n"
            "    ],\n"
            "    \"bad\": \"\xEF\xBF\xBD\"\n"
            "}");
  EXPECT_EQ(platform::DumpPretty(j), platform::DumpPretty(*ParseJson(platform::DumpPretty(j))));
}

TEST(JsonReadField, ScalarsOverwriteOnlyWithUsableValues) {
  struct IntCase {
    const char* json;
    bool taken;
    int value;
  } ints[] = {
      {"5", true, 5},
      {"-7", true, -7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"4.0", true, 4},
      {"-0.0", true, 0},
      {"5.5", false, 99},
      {"2147483648", false, 99},
      {"-2147483649", false, 99},
      {"1e10", false, 99},
      {"true", false, 99},
      {"\"5\"", false, 99},
      {"null", false, 99},
      {"[5]", false, 99},
      {"{\"x\":5}", false, 99},
  };
  for (const auto& c : ints) {
    int out = 99;
    EXPECT_EQ(ReadField(Doc(c.json), "v", out), c.taken) << c.json;
    EXPECT_EQ(out, c.value) << c.json;
  }

  struct LongCase {
    const char* json;
    bool taken;
    std::int64_t value;
  } longs[] = {
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"1e15", true, 1000000000000000},
      {"9223372036854775808", false, 1},
      {"9.3e18", false, 1},
      {"0.5", false, 1},
  };
  for (const auto& c : longs) {
    std::int64_t out = 1;
    EXPECT_EQ(ReadField(Doc(c.json), "v", out), c.taken) << c.json;
    EXPECT_EQ(out, c.value) << c.json;
  }

  struct FloatCase {
    const char* json;
    bool taken;
    float value;
  } floats[] = {
      {"1.5", true, 1.5f},   {"3", true, 3.0f},      {"-1e-3", true, -1e-3f},
      {"1e39", false, 7.0f}, {"\"1\"", false, 7.0f}, {"false", false, 7.0f},
  };
  for (const auto& c : floats) {
    float out = 7.0f;
    EXPECT_EQ(ReadField(Doc(c.json), "v", out), c.taken) << c.json;
    EXPECT_EQ(out, c.value) << c.json;
  }

  double d = 2.0;
  EXPECT_TRUE(ReadField(Doc("1e300"), "v", d));
  EXPECT_EQ(d, 1e300);
  EXPECT_FALSE(ReadField(Doc("\"x\""), "v", d));
  EXPECT_EQ(d, 1e300);

  bool flag = true;
  EXPECT_FALSE(ReadField(Doc("0"), "v", flag));
  EXPECT_FALSE(ReadField(Doc("\"false\""), "v", flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(ReadField(Doc("false"), "v", flag));
  EXPECT_FALSE(flag);

  std::string text = "keep";
  EXPECT_FALSE(ReadField(Doc("5"), "v", text));
  EXPECT_FALSE(ReadField(Doc("null"), "v", text));
  EXPECT_EQ(text, "keep");
  EXPECT_TRUE(ReadField(Doc("\"new\""), "v", text));
  EXPECT_EQ(text, "new");
}

TEST(JsonReadField, AbsentMembersAndNonObjectsChangeNothing) {
  int i = 3;
  std::string s = "s";
  Vector3 v{1, 2, 3};
  for (const char* doc : {"{}", "[1]", "5", "null", "{\"V\": 1}"}) {
    const Json j = *ParseJson(doc);
    EXPECT_FALSE(ReadField(j, "v", i)) << doc;
    EXPECT_FALSE(ReadField(j, "v", s)) << doc;
    EXPECT_FALSE(ReadField(j, "v", v)) << doc;
  }
  EXPECT_EQ(i, 3);
  EXPECT_EQ(s, "s");
  EXPECT_EQ(v, Vector3(1, 2, 3));
}

TEST(JsonReadField, CompoundsCopyPresentComponentsAllOrNothing) {
  Vector3 v{1, 2, 3};
  EXPECT_TRUE(ReadField(Doc(R"({"x": 10, "z": 30.5})"), "v", v));
  EXPECT_EQ(v, Vector3(10, 2, 30.5f)) << "absent y keeps its value";
  EXPECT_FALSE(ReadField(Doc(R"({"x": 0, "y": "2"})"), "v", v));
  EXPECT_EQ(v, Vector3(10, 2, 30.5f)) << "one bad component leaves the whole vector";
  EXPECT_FALSE(ReadField(Doc("[1, 2, 3]"), "v", v));
  EXPECT_EQ(v, Vector3(10, 2, 30.5f));

  Vector2 v2{1, 1};
  EXPECT_TRUE(ReadField(Doc(R"({"y": -4, "z": "ignored"})"), "v", v2));
  EXPECT_EQ(v2, Vector2(1, -4));

  Quaternion q(1, 0, 0, 0);  // w, x, y, z
  EXPECT_TRUE(ReadField(Doc(R"({"x": 0.5, "y": -0.5, "z": 0.25, "w": 0.75})"), "v", q));
  EXPECT_EQ(q.x, 0.5f);
  EXPECT_EQ(q.y, -0.5f);
  EXPECT_EQ(q.z, 0.25f);
  EXPECT_EQ(q.w, 0.75f);

  Color c = Color::White();
  EXPECT_TRUE(ReadField(Doc(R"({"r": 0.2, "a": 0})"), "v", c));
  EXPECT_EQ(c, (Color{0.2f, 1, 1, 0}));
  EXPECT_FALSE(ReadField(Doc(R"({"r": 1e40})"), "v", c));
  EXPECT_EQ(c, (Color{0.2f, 1, 1, 0}));
}

TEST(JsonWriters, ComponentOrderAndShortestFloatsThatReadBackExactly) {
  EXPECT_EQ(platform::ToJson(Vector3(0.1f, 2.0f, -3.5f)).dump(), R"({"x":0.1,"y":2.0,"z":-3.5})");
  EXPECT_EQ(platform::ToJson(Vector2(1.0f / 3.0f, 0)).dump(), R"({"x":0.33333334,"y":0.0})");
  EXPECT_EQ(platform::ToJson(Quaternion(4, 1, 2, 3)).dump(),
            R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
  EXPECT_EQ(platform::ToJson(Color{0.5f, 0.25f, 0, 1}).dump(),
            R"({"r":0.5,"g":0.25,"b":0.0,"a":1.0})");

  // 7.038531e-26f is the float whose shortest text, read as a double, narrows to a neighbour.
  const float tricky[] = {0.1f,     1.0f / 3.0f,  FLT_MIN,      FLT_MAX,
                          -FLT_MAX, FLT_TRUE_MIN, 16777217.0f,  3.4028e38f,
                          1e-7f,    123456.789f,  7.038531e-26f};
  for (float f : tricky) {
    Json doc = Json::object();
    doc["v"] = platform::ToJson(Vector3(f, -f, f));
    const auto back = ParseJson(platform::DumpPretty(doc));
    ASSERT_TRUE(back.has_value());
    Vector3 v{};
    EXPECT_TRUE(ReadField(*back, "v", v)) << f;
    EXPECT_EQ(v, Vector3(f, -f, f)) << f;
  }
}

}  // namespace
