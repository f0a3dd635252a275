// Easing curves: pinned ends, known points and the symmetries between the in, out and in-out
// forms of each family.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using platform::Ease;
using platform::Evaluate;

std::string Name(Ease e) {
  return std::string(platform::EaseName(e));
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : platform::kAllEases) {
    // The ends are compared without tolerance, because a tween that finishes has to land on its
    // target value exactly.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << Name(e);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << Name(e);
    // Outside 0..1 the progress is clamped.
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << Name(e);
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << Name(e);
  }
}

struct Point {
  Ease ease;
  float t;
  float expected;
};

// The expected values come from the closed formulas. InQuad at 0.5 is 0.5 squared, 0.25, and
// OutQuad is 1 - 0.25 = 0.75. InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. InExpo at 0.5 is 2^-5 =
// 0.03125. OutBounce touches 1 at 1/2.75 and 2/2.75 and dips to 0.75 halfway between them.
TEST(EaseTest, KnownPoints) {
  const float kPi = 3.14159265358979f;
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
      {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
  };
  for (const Point& p : points) {
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << Name(p.ease) << " at " << p.t;
  }
}

struct Family {
  Ease in, out, inOut;
};

// Two identities are checked: in(t) = 1 - out(1 - t), and inOut(t) = 1 - inOut(1 - t). For the
// quad family at 0.25, in gives 0.0625 and out(0.75) gives 0.9375; inOut gives 0.125 and its
// mirror at 0.75 gives 0.875.
TEST(EaseTest, InIsOutMirroredAndInOutIsPointSymmetric) {
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  for (const Family& f : families) {
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f) << Name(f.inOut);
    // The samples run 0.05, 0.15 up to 0.95 and skip the midpoint, where the two halves of an
    // in-out curve meet; that point has its own check above.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      EXPECT_NEAR(Evaluate(f.in, t), 1.0f - Evaluate(f.out, 1.0f - t), 1e-4f)
          << Name(f.in) << " vs " << Name(f.out) << " at " << t;
      EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-4f)
          << Name(f.inOut) << " at " << t;
    }
  }
}

TEST(EaseTest, BackAndElasticOvershootWhileTheOthersStayInRange) {
  auto range = [](Ease e) {
    // Starting from 0 and 1 means that `lo` drops below 0 only on an undershoot and `hi` passes 1
    // only on an overshoot. The loop samples the 199 inner points, as the ends are pinned
    // elsewhere.
    float lo = 0.0f, hi = 1.0f;
    for (int i = 1; i < 200; ++i) {
      const float v = Evaluate(e, static_cast<float>(i) / 200.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  // InBack is lowest near t = 0.42, at about -0.1, so the bound of -0.05 leaves room for the
  // sampling.
  EXPECT_LT(range(Ease::InBack).first, -0.05f);
  EXPECT_GT(range(Ease::OutBack).second, 1.05f);
  EXPECT_GT(range(Ease::OutElastic).second, 1.05f);
  EXPECT_LT(range(Ease::InElastic).first, -0.01f);
  for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutQuint, Ease::InOutExpo,
                 Ease::InOutCirc, Ease::OutBounce}) {
    const auto [lo, hi] = range(e);
    EXPECT_GE(lo, 0.0f) << Name(e);
    // The small allowance covers float rounding close to 1; the lower bound needs none.
    EXPECT_LE(hi, 1.0f + 1e-6f) << Name(e);
  }
}

TEST(EaseTest, NamesRoundTrip) {
  for (Ease e : platform::kAllEases) {
    const auto parsed = platform::ParseEase(platform::EaseName(e));
    ASSERT_TRUE(parsed.has_value()) << Name(e);
    EXPECT_EQ(*parsed, e);
  }
  EXPECT_EQ(Name(Ease::InOutQuad), "InOutQuad");
  // Parsing is case-sensitive, and an unknown or empty name gives an empty optional instead of
  // some default ease.
  EXPECT_FALSE(platform::ParseEase("inoutquad").has_value());
  EXPECT_FALSE(platform::ParseEase("").has_value());
}

}  // namespace
