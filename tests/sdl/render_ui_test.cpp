// UI image shapes: fills from each origin and kept sprite aspect.
#include "sdl/render_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/table_rows.h"

namespace {

using crewtest::PrintTo;

using platform::FillMethod;
using platform::ImageType;

// Checks the triangles that crewsdl::AppendImageTriangles emits for filled and simple UI images.
// Each FillCase row becomes an ImageShape, and Measure reduces its triangles to an Extent: summed
// area plus bounds in s and t, where 0 to 1 spans the image. The bounds start inverted so that the
// first point sets them. Preserved aspect has its own test, since Measure expects u and v to equal
// s and t.
struct Extent {
  float area = 0, sMin = 1, sMax = 0, tMin = 1, tMax = 0;
};

// Sums absolute triangle areas, so winding does not matter, but overlapping triangles count twice
// and push the area above the expected value.
Extent Measure(const crewsdl::ImageShape& shape) {
  std::vector<crewsdl::UiPoint> pts;
  crewsdl::AppendImageTriangles(shape, pts);
  Extent e;
  EXPECT_EQ(pts.size() % 3, 0u);
  for (std::size_t i = 0; i + 2 < pts.size(); i += 3) {
    const auto& a = pts[i];
    const auto& b = pts[i + 1];
    const auto& c = pts[i + 2];
    // Half the cross product of two edges: (0.5, 0.5), (0.5, 0), (0, 0) gives 0.125.
    e.area += std::fabs((b.s - a.s) * (c.t - a.t) - (c.s - a.s) * (b.t - a.t)) * 0.5f;
  }
  for (const auto& p : pts) {
    e.sMin = std::min(e.sMin, p.s);
    e.sMax = std::max(e.sMax, p.s);
    e.tMin = std::min(e.tMin, p.t);
    e.tMax = std::max(e.tMax, p.t);
    // Texture coordinates follow the position within the image (no aspect fitting here).
    EXPECT_NEAR(p.u, p.s, 1e-5f);
    EXPECT_NEAR(p.v, p.t, 1e-5f);
  }
  return e;
}

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Extent want;
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, CoversTheFilledPartFromTheOrigin) {
  const FillCase& c = GetParam();
  crewsdl::ImageShape shape;
  shape.type = ImageType::Filled;
  shape.fillMethod = c.method;
  shape.fillOrigin = c.origin;
  shape.fillClockwise = c.clockwise;
  shape.fillAmount = c.amount;
  shape.rectSize = {200, 100};
  const Extent e = Measure(shape);
  EXPECT_NEAR(e.area, c.want.area, 1e-4f);
  // With nothing drawn the bounds would keep their inverted start, so the Empty row compares its
  // area alone.
  if (c.want.area > 0) {
    EXPECT_NEAR(e.sMin, c.want.sMin, 1e-4f);
    EXPECT_NEAR(e.sMax, c.want.sMax, 1e-4f);
    EXPECT_NEAR(e.tMin, c.want.tMin, 1e-4f);
    EXPECT_NEAR(e.tMax, c.want.tMax, 1e-4f);
  }
}

// Expected values run area, sMin, sMax, tMin, tMax, with t growing upwards. Sweeps are measured in
// the unit square, not in pixels: an eighth from the bottom centre ends at corner (0, 0), whereas
// 45 degrees in the 200 by 100 rectangle would stop at s = 0.25. RadialFromTheTop reaches all four
// edges, so only its area shows the missing quarter.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{
            "HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.5f, {0.5f, 0, 0.5f, 0, 1}},
        FillCase{
            "HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.25f, {0.25f, 0.75f, 1, 0, 1}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.3f, {0.3f, 0, 1, 0, 0.3f}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0, 1, 0.5f, 1}},
        // From the bottom, clockwise on screen runs towards the left.
        FillCase{"RadialQuarterClockwise",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {0.25f, 0, 0.5f, 0, 0.5f}},
        FillCase{"RadialQuarterCounterClockwise",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {0.25f, 0.5f, 1, 0, 0.5f}},
        FillCase{"RadialEighthHitsTheCorner",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.125f,
                 {0.125f, 0, 0.5f, 0, 0.5f}},
        FillCase{
            "RadialHalfFromTheRight", FillMethod::Radial360, 1, true, 0.5f, {0.5f, 0, 1, 0, 0.5f}},
        FillCase{"RadialFromTheTop", FillMethod::Radial360, 2, true, 0.75f, {0.75f, 0, 1, 0, 1}},
        FillCase{"Empty", FillMethod::Radial360, 0, true, 0.0f, {0, 0, 0, 0, 0}},
        FillCase{"Full", FillMethod::Horizontal, 0, true, 1.0f, {1, 0, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageShape, SimpleIgnoresFillAndPreserveAspectCentresTheSprite) {
  crewsdl::ImageShape shape;
  shape.fillAmount = 0.3f;  // a simple image shows all of itself
  shape.rectSize = {200, 100};
  std::vector<crewsdl::UiPoint> pts;
  crewsdl::AppendImageTriangles(shape, pts);
  ASSERT_EQ(pts.size(), 6u);

  // A square sprite in a 2:1 rectangle takes the middle half of its width, the whole texture.
  shape.preserveAspect = true;
  shape.spriteSize = {64, 64};
  // Points are appended, so leftovers from the first call would widen the bounds.
  pts.clear();
  crewsdl::AppendImageTriangles(shape, pts);
  float sMin = 1, sMax = 0, uMin = 1, uMax = 0;
  for (const auto& p : pts) {
    sMin = std::min(sMin, p.s);
    sMax = std::max(sMax, p.s);
    uMin = std::min(uMin, p.u);
    uMax = std::max(uMax, p.u);
  }
  // The sprite fits as 100 by 100, leaving 50 on either side: 50/200 = 0.25 and 150/200 = 0.75.
  EXPECT_FLOAT_EQ(sMin, 0.25f);
  EXPECT_FLOAT_EQ(sMax, 0.75f);
  EXPECT_FLOAT_EQ(uMin, 0.0f);
  EXPECT_FLOAT_EQ(uMax, 1.0f);
}

}  // namespace
