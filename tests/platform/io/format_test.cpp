/*
 * Checks the exact text that the number formatters produce, including rounding ties, signs,
 * extreme values, infinities and NaN. One function holds all the expected texts and runs twice:
 * once under the locale the process has, and once under a locale with a decimal comma, where the
 * results must be identical.
 */
#include "platform/io/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

using platform::FormatFixed;
using platform::FormatFloat;
using platform::FormatInt00;
using platform::FormatMinutesSeconds;

void ExpectAllFormats() {
  // Exact ties go to the even digit: 2.5 gives 2, 3.5 gives 4, 0.125 gives 0.12. The double
  // nearest 1.005 lies slightly below it, so it is no tie and gives 1.00. A negative count of
  // decimals acts like 0.
  struct FixedCase {
    double value;
    int decimals;
    const char* text;
  } fixed[] = {
      {1234567.891, 2, "1234567.89"},
      {0.0, 2, "0.00"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {1.005, 2, "1.00"},
      {-12.3456, 2, "-12.35"},
      {-0.1, 0, "-0"},
      {99.999, 0, "100"},
      {1e21, 0, "1000000000000000000000"},
      {5.0, -3, "5"},
      {std::numeric_limits<double>::infinity(), 2, "Infinity"},
      {std::nan(""), 2, "NaN"},
  };
  for (const auto& c : fixed) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
  }

  // The sign does not count towards the two digits. The smallest int has no positive counterpart
  // in int, so it catches a plain negation.
  struct IntCase {
    int value;
    const char* text;
  } ints[] = {{0, "00"},
              {5, "05"},
              {10, "10"},
              {123, "123"},
              {-5, "-05"},
              {-123, "-123"},
              {std::numeric_limits<int>::min(), "-2147483648"}};
  for (const auto& c : ints) EXPECT_EQ(FormatInt00(c.value), c.text) << c.value;

  // The text holds the fewest digits that still identify the float, so 123456792 becomes
  // 123456790.
  struct FloatCase {
    float value;
    const char* text;
  } floats[] = {
      {60.0f, "60"},
      {0.5f, "0.5"},
      {-60.0f, "-60"},
      {1e-05f, "1E-05"},
      {0.0001f, "0.0001"},
      {1.5e10f, "1.5E+10"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {123456792.0f, "123456790"},
      {1e9f, "1E+09"},
      {1234.5f, "1234.5"},
      {-0.00125f, "-0.00125"},
      {3.4028235e38f, "3.4028235E+38"},
      {1.4e-45f, "1E-45"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : floats) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;

  EXPECT_EQ(FormatMinutesSeconds(3, 7), "03:07");
  EXPECT_EQ(FormatMinutesSeconds(120, 0), "120:00");
}

TEST(Format, InvariantNumberText) {
  ExpectAllFormats();
}

// A decimal-comma locale must not leak into the game's number text.
TEST(Format, SameTextUnderADecimalCommaLocale) {
  // Copied, because a later setlocale call may overwrite the returned string.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
  const char* chosen = nullptr;
  for (const char* name : commaLocales) {
    // A failed attempt returns null and leaves the locale unchanged, so the skip below has nothing
    // to restore.
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no decimal-comma locale installed";
  EXPECT_STREQ(std::localeconv()->decimal_point, ",") << chosen;
  ExpectAllFormats();
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
