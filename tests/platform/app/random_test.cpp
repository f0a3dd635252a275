/*
 * Checks that the random source repeats itself for a given seed and keeps its results within
 * range. Integer ranges leave out the maximum, while float ranges and Value may include it. Every
 * generator is seeded before its draws, so the statistical checks give the same result on each
 * run.
 */
#include "platform/app/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace platform {
namespace {

// Mixes the three kinds of draw, 150 numbers in all, so a sequence matches only if each kind uses
// up the generator equally. Integers below 1000 are exact as floats.
std::vector<float> Draws(Random& random) {
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(static_cast<float>(random.Range(0, 1000)));
    out.push_back(random.Range(-1.0f, 1.0f));
    out.push_back(random.Value());
  }
  return out;
}

TEST(RandomTest, SameSeedGivesSameSequenceAndReseedingRestartsIt) {
  Random a;
  Random b;
  a.Seed(1234);
  b.Seed(1234);
  const std::vector<float> first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  // a has already made 150 draws, so matching again proves that seeding discards the old state.
  a.Seed(1234);
  EXPECT_EQ(first, Draws(a));
  b.Seed(4321);
  EXPECT_NE(first, Draws(b));
}

TEST(RandomTest, KnownSeedGivesTheSameNumbersOnEveryPlatform) {
  // mt19937 output is fixed by the standard; the range mapping is ours, so these must not move.
  Random random(42);
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(random.Range(0, 100));
  std::vector<int> expected;
  std::mt19937 reference(42);
  for (int i = 0; i < 5; ++i) expected.push_back(static_cast<int>(reference() % 100));
  // 2^32 % 100 = 96: a rejection is so rare for these draws that the plain modulo matches.
  EXPECT_EQ(got, expected);
}

struct IntRangeCase {
  int min;
  int max;
  bool everyValueSeen;  // small spans: all values come up in the draws
};

// An empty or reversed range, such as {5, 5} or {7, 3}, gives min. The extreme rows catch
// overflow: the span from INT_MIN to INT_MAX doesn't fit in an int.
TEST(RandomTest, IntRangeStaysInBounds) {
  const IntRangeCase cases[] = {
      {0, 1, true},
      {0, 10, true},
      {-5, 5, true},
      {-3, -1, true},
      {5, 5, false},
      {7, 3, false},
      {INT_MIN, INT_MAX, false},
      {INT_MAX - 1, INT_MAX, true},
      {INT_MIN, INT_MIN + 2, true},
  };
  Random random(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      if (c.max <= c.min) {
        ASSERT_EQ(v, c.min);
      } else {
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
      }
      seen.insert(v);
    }
    if (c.everyValueSeen) {
      // The subtraction is done only for small spans, {-5, 5} giving 10; for INT_MIN to INT_MAX it
      // would overflow.
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
    }
  }
}

TEST(RandomTest, FloatRangeAndValueStayInBounds) {
  struct FloatCase {
    float min;
    float max;
  };
  const FloatCase cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {3.0f, 3.0f}, {10.0f, -10.0f}};
  Random random(99);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
    // The bounds are sorted because {10, -10} is accepted as a reversed range.
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    for (int i = 0; i < 2000; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  // Both start at the opposite end so that the draws pull them apart. With 20000 draws, values
  // within 0.01 of each end are practically certain.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

}  // namespace
}  // namespace platform
