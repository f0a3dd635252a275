/*
 * Exercises the JSON layer from text to typed values and back: parsing under limits, error
 * messages, short excerpts, reading files, pretty printing, and copying members into scalars,
 * vectors and colours. Two rules run through the tests: an error says where and why the text broke
 * without quoting it, and a field that cannot be read leaves the caller's variable as it was. Many
 * tests are tables whose rows sit just on either side of a limit. Doc() wraps a value as member
 * "v" for the field tests, and the writer tests close the circle by parsing what was written.
 */
#include "platform/io/json.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "platform/io/files.h"

namespace {

using platform::Color;
using platform::Json;
using platform::JsonExcerpt;
using platform::JsonLimits;
using platform::ParseJson;
using platform::Quaternion;
using platform::ReadField;
using platform::Vector2;
using platform::Vector3;

// A value that does not parse is reported as a failure and replaced by an empty object, so the
// caller can go on. ASSERT is not possible here because the function returns a value.
Json Doc(const std::string& memberValue) {
  auto parsed = ParseJson("{\"v\": " + memberValue + "}");
  EXPECT_TRUE(parsed.has_value()) << memberValue;
  return parsed.value_or(Json::object());
}

TEST(Json, ParseReportsErrorsWithoutThrowing) {
  // The rows cover empty and cut-off texts, a missing value or colon, a number too large for a
  // double, invalid UTF-8, and text after a complete document.
  for (const std::string bad :
       {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\" 1}", "1e400", "\"\xff\xfe\"", "{} extra"}) {
    std::string error;
    EXPECT_FALSE(ParseJson(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // The error argument is optional, so a failure without one must not write through the null
  // pointer.
  EXPECT_FALSE(ParseJson("[", nullptr).has_value());
  const std::string nested = std::string(100, '[') + std::string(100, ']');
  EXPECT_TRUE(ParseJson(nested).has_value());
  std::string error;
  // Far deeper than the 100 levels accepted above; the parser has to stop with an error and not
  // run out of stack.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  EXPECT_FALSE(ParseJson(deep, &error).has_value()) << "nesting is bounded";
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
  const auto ok = ParseJson(R"({"b": 1, "a": [true, null]})");
  ASSERT_TRUE(ok.has_value());
  // The members are given as b, then a, so a container that sorts its keys would fail here.
  EXPECT_EQ(ok->begin().key(), "b") << "members keep document order";
}

TEST(Json, LimitsAreCheckedWhileParsing) {
  // The limits are small enough for short texts to reach each of them.
  JsonLimits tight;
  tight.maxBytes = 40;
  tight.maxDepth = 3;
  tight.maxNodes = 8;
  tight.maxMembers = 3;
  // Brackets count as levels but scalars do not, so [[[1]]] has 3. Containers count as values:
  // [[1, 2], [3, 4], 5] has 3 arrays and 5 numbers, which makes 8, and putting the 5 in its own
  // array makes 9. 38 spaces plus [] are exactly the 40 bytes allowed. Offsets start at 0, lines
  // and columns at 1, so the fourth bracket is at offset 3, column 4.
  struct Case {
    std::string text;
    const char* refusal;  // nullptr: the text is accepted
  } cases[] = {
      {"[[[1]]]", nullptr},
      {R"({"a": [{"b": 1}]})", nullptr},
      {"[[[[1]]]]", "nested more than 3 levels deep at byte offset 3 (line 1, column 4)"},
      {"{\"a\":\n {\"b\": {\"c\": {}}}}",
       "nested more than 3 levels deep at byte offset 19 (line 2"},
      {"[1, 2, 3]", nullptr},
      {"[1, 2, 3, 4]", "an array holds more than 3 elements"},
      {R"({"a": 1, "b": 2, "c": 3, "d": 4})", "an object holds more than 3 members"},
      {R"({"a": 1, "a": 2, "a": 3, "a": 4, "b": 5})", nullptr},  // a key given again is one member
      {"[[1, 2], [3, 4], 5]", nullptr},                          // 8 values
      {"[[1, 2], [3, 4], [5]]", "the text holds more than 8 values"},
      {std::string(38, ' ') + "[]", nullptr},
      {std::string(39, ' ') + "[]", "the text is 41 bytes, more than the 40 allowed"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto doc = ParseJson(c.text, &error, tight);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(doc.has_value()) << c.text << ": " << error;
    } else {
      EXPECT_FALSE(doc.has_value()) << c.text;
      EXPECT_NE(error.find(c.refusal), std::string::npos) << c.text << ": " << error;
    }
  }
  // The defaults are generous: the shipped content and any real save sit far below them.
  EXPECT_TRUE(ParseJson(std::string(128, '[') + std::string(128, ']')).has_value());
  // Together with the line above this fixes the default depth limit at 128.
  EXPECT_FALSE(ParseJson(std::string(129, '[') + std::string(129, ']')).has_value());
}

TEST(Json, DocumentsMatchNlohmannsOwnParser) {
  // Past a handful of members an object finds repeated keys through its index; the document must
  // not tell the two apart: a key given again keeps its first place and takes its last value.
  std::string big = "{";
  // The 300 entries use the keys k0 to k169. Entries 170 to 299 repeat k0 to k129, so k0 ends up
  // holding [170] while k169 keeps [169].
  for (int i = 0; i < 300; ++i) {
    if (i > 0) big += ", ";
    big += "\"k" + std::to_string(i % 170) + "\": [" + std::to_string(i) + "]";
  }
  big += "}";
  // The numbers include the largest unsigned and the smallest signed 64-bit integer, and one too
  // long for either.
  const std::string texts[] = {
      R"({"b": 1, "a": 2, "b": {"x": [3]}})",
      big,
      R"([{"k": 1, "k": [1, {"k": 2, "k": 3}]}, -0.0, 1e-300, 18446744073709551615,
          -9223372036854775808, 12345678901234567890123, "\u00e9\ud83d\ude00\n", null, true, {}])",
      "  \"just a string\"  ",
  };
  for (const std::string& text : texts) {
    const auto ours = ParseJson(text);
    ASSERT_TRUE(ours.has_value()) << text;
    const Json reference = Json::parse(text);
    EXPECT_EQ(*ours, reference) << text;  // ordered: members compare in order
    // Comparing the written text as well tells apart numbers that compare equal, such as -0.0 and
    // 0.0.
    EXPECT_EQ(ours->dump(), reference.dump()) << text;
  }
  EXPECT_EQ(ParseJson(R"({"b": 1, "a": 2, "b": 3})")->dump(), R"({"b":3,"a":2})");
  const auto many = ParseJson(big);
  ASSERT_EQ(many->size(), 170u);
  EXPECT_EQ(many->begin().key(), "k0");
  EXPECT_EQ((*many)["k0"], Json::array({170}));
  EXPECT_EQ((*many)["k169"], Json::array({169}));
}

TEST(Json, ErrorsSayWhereAndWhyButNeverWhatTheTextHolds) {
  // The offset names the byte at which the parser gave up, which may be the end of a token: 1e999
  // fills bytes 11 to 15 and is refused at 15. A string that is not closed is reported at 28, the
  // length of its text.
  struct Case {
    std::string text;
    const char* where;
    const char* why;
  } cases[] = {
      {R"({"password": "hunter2-SECRET)", "the end of the text, byte offset 28",
       "missing closing quote"},
      {R"({"token": SECRETliteral})", "byte offset 10 (line 1, column 11)", "invalid literal"},
      {"{\n  \"pin\": 12SECRET\n}", "(line 2, column 12)", "invalid literal"},
      {R"({"SECRET": 1e999})", "byte offset 15", "a number is too large"},
      {R"(["SECRET" "SECRET"])", "byte offset 17", "unexpected string literal; expected ']'"},
      {R"({"SECRET": 1,})", "byte offset 13", "expected string literal"},
      {"[\"SECRET\xff\"]", "byte offset 8", "ill-formed UTF-8"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.text << ": " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
    // Keys and numbers are looked for as well as string values, since a parser's usual message may
    // quote the last token it read.
    for (const char* held : {"SECRET", "hunter2", "1e999", "pin"}) {
      EXPECT_EQ(error.find(held), std::string::npos) << c.text << ": " << error;
    }
  }
}

TEST(Json, AValueNestedToTheCeilingCopiesComparesAndWrites) {
  // However deep a caller allows, parsing stops at the ceiling, and a value that deep still
  // copies, compares, writes and excerpts within the stack.
  JsonLimits unbounded;
  unbounded.maxDepth = std::numeric_limits<int>::max();
  // Alternates objects and arrays from the outside in, so both kinds are stacked. Two levels give
  // {"k": [1]}.
  auto nested = [](int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
      open += i % 2 == 0 ? "{\"k\": " : "[";
      // Closing brackets go in at the front, because the innermost level has to close first.
      close.insert(0, i % 2 == 0 ? "}" : "]");
    }
    return open + "1" + close;
  };
  const int ceiling = platform::kJsonDepthCeiling;
  std::string error;
  // The caller's limit is the largest int, so this refusal can come only from the built-in
  // ceiling.
  EXPECT_FALSE(ParseJson(nested(ceiling + 1), &error, unbounded).has_value());
  EXPECT_NE(error.find("nested more than " + std::to_string(ceiling)), std::string::npos) << error;
  const auto deepest = ParseJson(nested(ceiling), &error, unbounded);
  ASSERT_TRUE(deepest.has_value()) << error;
  const Json copy = *deepest;
  EXPECT_EQ(copy, *deepest);
  // The same raised limit is passed again, so that the default depth does not decide the result.
  const auto back = ParseJson(platform::DumpPretty(copy), &error, unbounded);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, *deepest);
  // An excerpt opens four levels and puts dots in place of what the fourth one holds, however deep
  // the value goes.
  EXPECT_EQ(JsonExcerpt(*deepest), R"({"k": [{"k": [...]}]})");
}

TEST(JsonExcerpt, DeepAndHugeValuesStayShort) {
  const auto deep = ParseJson(std::string(128, '[') + std::string(128, ']'));
  ASSERT_TRUE(deep.has_value());
  Json manyItems = Json::array();
  for (int i = 0; i < 100000; ++i) manyItems.push_back(i);
  Json longKey = Json::object();
  longKey[std::string(1 << 20, 'k')] = 1;
  // Each value would be long in a different way: by depth, by one string of 10 MiB, by 100000
  // elements, by a key of 1 MiB, and by invalid bytes that have to be replaced.
  struct Case {
    Json value;
    std::string starts;
  } cases[] = {
      {*deep, "[[[[...]]]]"},
      {Json(std::string(10 << 20, 'x')), "\"xxxx"},
      {manyItems, "[0, 1, 2, 3"},
      {longKey, "{\"kkkk"},
      {Json(std::string(4000, '\xC3') /* lead bytes only: replaced */), "\""},
  };
  for (const Case& c : cases) {
    const std::string shown = JsonExcerpt(c.value, 40);
    // 40 bytes of room plus 3 for the dots that mark a cut.
    EXPECT_LE(shown.size(), 43u) << shown;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(shown.rfind(c.starts, 0), 0u) << shown;
  }
  // A cut never splits a character, so the excerpt is still valid UTF-8.
  std::string accents;
  // Each character takes two bytes, so the four neighbouring sizes below make the cut fall both
  // between characters and in the middle of one.
  for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
  for (std::size_t room : {10u, 11u, 12u, 13u}) {
    const std::string shown = JsonExcerpt(Json(accents), room);
    // With its default settings dump() throws on invalid UTF-8, so a character cut in half would
    // show up here.
    EXPECT_NO_THROW((void)Json(shown).dump()) << room;
    EXPECT_LE(shown.size(), room + 3) << room;
  }
  // A value that fits is shown whole, without dots.
  EXPECT_EQ(JsonExcerpt(*ParseJson(R"({"a": 1, "b": [true, null], "c": "x"})")),
            R"({"a": 1, "b": [true, null], "c": "x"})");
}

TEST(JsonFile, RefusesWhatIsNotARegularFileOrTooLargeBeforeReading) {
  crewtest::TempFolder folder;
  const std::string good = folder / "good.json";
  const std::string big = folder / "big.json";
  const std::string bad = folder / "bad.json";
  const std::string pipe = folder / "pipe.json";
  ASSERT_TRUE(platform::WriteFilePlainFsync(good, R"({"a": [1, 2]})"));
  // Two brackets and 98 spaces make 100 bytes of valid JSON, so size is the sole reason to refuse
  // it.
  ASSERT_TRUE(platform::WriteFilePlainFsync(big, "[" + std::string(98, ' ') + "]"));
  ASSERT_TRUE(platform::WriteFilePlainFsync(bad, R"({"a": SECRET})"));
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // reading it would wait for a writer forever
  JsonLimits limits;
  limits.maxBytes = 50;
  // The expected error is compared as a prefix. In bad.json the invalid word begins at byte 6, and
  // the message must give that position without the word.
  struct Case {
    std::string path;
    std::string error;  // empty: read
  } cases[] = {
      {good, ""},
      {big, big + " is 100 bytes, more than the 50 allowed"},
      {bad, bad + ": the JSON text breaks at byte offset 6"},
      {pipe, "no regular file at " + pipe},
      {folder.Path(), "no regular file at " + folder.Path()},
      {folder / "missing.json", "no regular file at " + folder / "missing.json"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto doc = platform::ReadJsonFile(c.path, &error, limits);
    EXPECT_EQ(doc.has_value(), c.error.empty()) << c.path;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.path << ": " << error;
    EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
  }
}

TEST(Json, PrettyWriterKeepsInsertionOrderAndIndent) {
  Json j = Json::object();
  j["Zeta"] = 1;
  j["alpha"] = Json::array();
  // A list of pairs that start with a string becomes an object, while the list of plain numbers on
  // the next line becomes an array.
  j["Mid"] = {{"y", true}, {"x", "t"}};
  j["list"] = {1, 2};
  // This byte is not valid UTF-8; the writer puts the replacement character, bytes EF BF BD, in
  // its place and does not throw.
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
  // Parsing the output and writing it again must give the same text.
  EXPECT_EQ(platform::DumpPretty(j), platform::DumpPretty(*ParseJson(platform::DumpPretty(j))));
}

TEST(JsonReadField, ScalarsOverwriteOnlyWithUsableValues) {
  // Whole numbers are taken even when written as 4.0 or -0.0. Fractions, values one step outside
  // the int range and other types are refused, and then out keeps its starting 99.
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

  // 9223372036854775808 is one more than the largest signed value. It still fits an unsigned
  // 64-bit integer, so converting it without a range check would turn it negative.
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

  // 1e39 is a valid double but lies beyond the largest float, about 3.4e38, so it is refused and
  // does not become infinity.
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
  // Still the value from the successful read, so the refused string changed nothing.
  EXPECT_EQ(d, 1e300);

  bool flag = true;
  // Neither a number nor the text "false" is converted to a bool; flag starts as true so that a
  // wrong conversion would show.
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
  // The last document has a member "V": names are matched with case, so it does not count as "v".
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
  // The same vector is carried through the steps, so each expectation builds on the reads before
  // it.
  Vector3 v{1, 2, 3};
  EXPECT_TRUE(ReadField(Doc(R"({"x": 10, "z": 30.5})"), "v", v));
  EXPECT_EQ(v, Vector3(10, 2, 30.5f)) << "absent y keeps its value";
  // The valid x comes before the bad y. That x is still 10 afterwards shows that nothing is stored
  // until the components present have been checked.
  EXPECT_FALSE(ReadField(Doc(R"({"x": 0, "y": "2"})"), "v", v));
  EXPECT_EQ(v, Vector3(10, 2, 30.5f)) << "one bad component leaves the whole vector";
  EXPECT_FALSE(ReadField(Doc("[1, 2, 3]"), "v", v));
  EXPECT_EQ(v, Vector3(10, 2, 30.5f));

  Vector2 v2{1, 1};
  // A Vector2 has no z, so that member is skipped and its wrong type does no harm.
  EXPECT_TRUE(ReadField(Doc(R"({"y": -4, "z": "ignored"})"), "v", v2));
  EXPECT_EQ(v2, Vector2(1, -4));

  // The constructor takes w first, while the JSON names its members. Four different values reveal
  // a component stored in the wrong place.
  Quaternion q(1, 0, 0, 0);  // w, x, y, z
  EXPECT_TRUE(ReadField(Doc(R"({"x": 0.5, "y": -0.5, "z": 0.25, "w": 0.75})"), "v", q));
  EXPECT_EQ(q.x, 0.5f);
  EXPECT_EQ(q.y, -0.5f);
  EXPECT_EQ(q.z, 0.25f);
  EXPECT_EQ(q.w, 0.75f);

  Color c = Color::White();
  EXPECT_TRUE(ReadField(Doc(R"({"r": 0.2, "a": 0})"), "v", c));
  EXPECT_EQ(c, (Color{0.2f, 1, 1, 0}));
  // 1e40 does not fit a float, so the colour keeps all four components.
  EXPECT_FALSE(ReadField(Doc(R"({"r": 1e40})"), "v", c));
  EXPECT_EQ(c, (Color{0.2f, 1, 1, 0}));
}

TEST(JsonWriters, ComponentOrderAndShortestFloatsThatReadBackExactly) {
  EXPECT_EQ(platform::ToJson(Vector3(0.1f, 2.0f, -3.5f)).dump(), R"({"x":0.1,"y":2.0,"z":-3.5})");
  EXPECT_EQ(platform::ToJson(Vector2(1.0f / 3.0f, 0)).dump(), R"({"x":0.33333334,"y":0.0})");
  // Built with w = 4 as its first argument, yet w is written last.
  EXPECT_EQ(platform::ToJson(Quaternion(4, 1, 2, 3)).dump(),
            R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
  EXPECT_EQ(platform::ToJson(Color{0.5f, 0.25f, 0, 1}).dump(),
            R"({"r":0.5,"g":0.25,"b":0.0,"a":1.0})");

  // 7.038531e-26f is the float whose shortest text, read as a double, narrows to a neighbour.
  const float tricky[] = {0.1f,     1.0f / 3.0f,  FLT_MIN,      FLT_MAX,
                          -FLT_MAX, FLT_TRUE_MIN, 16777217.0f,  3.4028e38f,
                          1e-7f,    123456.789f,  7.038531e-26f};
  // The list spans the smallest subnormal to the largest finite float. Each one goes through text
  // and back with both signs, so a digit too few in the output would give a different float.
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
