/*
 * Checks the conversion between float colors and hex text in both directions, and the comparison
 * that makes such results testable. Writing gives eight digits in red, green, blue, alpha order
 * without a leading #, while parsing requires the # for hex and also takes color names. The
 * tolerant comparison is used on parsed colors because bytes and floats need not match bit for
 * bit.
 */
#include "platform/io/color_hex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using platform::Color;
using platform::ColorsApproximatelyEqual;
using platform::ColorToHex;
using platform::ParseHtmlColor;

Color Bytes(int r, int g, int b, int a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Channels are clamped, scaled by 255 and rounded: 0.5 gives 127.5 and so 80 in hex, 0.999 gives
// 254.7 and so FF, and 0.001 gives 0.3 and so 00.
TEST(ColorHex, WritesUpperCaseRoundedClampedBytes) {
  struct Case {
    Color color;
    const char* hex;
  } cases[] = {
      {Color::White(), "FFFFFFFF"},
      {Color::Clear(), "00000000"},
      {{1.0f, 0.5f, 0.0f, 1.0f}, "FF8000FF"},
      {{0.2f, 0.4f, 0.6f, 0.8f}, "336699CC"},
      {{-1.0f, 2.0f, 0.999f, 0.001f}, "00FFFF00"},
      {Bytes(0xab, 0xcd, 0xef, 0x12), "ABCDEF12"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToHex(c.color), c.hex) << c.hex;
}

TEST(ColorHex, EveryByteSurvivesARoundTrip) {
  for (int v = 0; v < 256; ++v) {
    // Mixes different values so that swapped channels show up: v = 10 gives 10, 245, 5, 10,
    // written 0AF5050A.
    const Color c = Bytes(v, 255 - v, v / 2, v);
    std::string hex = "#";
    hex += ColorToHex(c);
    const auto back = ParseHtmlColor(hex);
    ASSERT_TRUE(back.has_value()) << v;
    EXPECT_TRUE(ColorsApproximatelyEqual(*back, c)) << v;
    EXPECT_EQ(ColorToHex(*back), ColorToHex(c));
  }
}

// In the short forms each digit is doubled, so #F80 means FF8800. Four digits include alpha, which
// is why #FF88 reads as FF, FF, 88, 88 and not as an incomplete six-digit color.
TEST(ColorHex, ParsesHtmlForms) {
  struct Case {
    const char* text;
    std::optional<Color> color;
  } cases[] = {
      {"#FF8800", Bytes(0xff, 0x88, 0x00)},
      {"#ff880080", Bytes(0xff, 0x88, 0x00, 0x80)},
      {"#F80", Bytes(0xff, 0x88, 0x00)},
      {"#f808", Bytes(0xff, 0x88, 0x00, 0x88)},
      {"red", Color::Red()},
      {"RED", Color::Red()},
      {"DarkBlue", Bytes(0, 0, 0xa0)},
      {"grey", Bytes(0x80, 0x80, 0x80)},
      {"gray", Bytes(0x80, 0x80, 0x80)},
      {"magenta", Bytes(0xff, 0, 0xff)},
      {"orange", Bytes(0xff, 0xa5, 0)},
      {"FF8800", std::nullopt},
      {"#FF88", Bytes(0xff, 0xff, 0x88, 0x88)},
      {"#FF880", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#", std::nullopt},
      {"", std::nullopt},
      {"#red", std::nullopt},
      {" red", std::nullopt},
      {"rainbow", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseHtmlColor(c.text);
    // Stops here on a mismatch, since the next step dereferences both optionals.
    ASSERT_EQ(parsed.has_value(), c.color.has_value()) << c.text;
    if (parsed) {
      EXPECT_TRUE(ColorsApproximatelyEqual(*parsed, *c.color)) << c.text;
    }
  }
}

TEST(ColorHex, ApproximateEqualityUsesSquaredDistance) {
  const Color a{0.5f, 0.5f, 0.5f, 1.0f};
  EXPECT_TRUE(ColorsApproximatelyEqual(a, a));
  // The limit applies to the squared distance: 5e-6 squared is 2.5e-11 and passes, 2e-5 squared is
  // 4e-10 and fails. Alpha counts like the other channels, as the last check shows.
  EXPECT_TRUE(ColorsApproximatelyEqual(a, {0.5f + 5e-6f, 0.5f, 0.5f, 1.0f}));
  EXPECT_FALSE(ColorsApproximatelyEqual(a, {0.5f + 2e-5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_FALSE(ColorsApproximatelyEqual(a, {0.5f, 0.5f, 0.5f, 0.0f}));
}

}  // namespace
