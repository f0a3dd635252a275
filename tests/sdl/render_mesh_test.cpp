// The renderer's CPU side: primitive meshes, image fill shapes, text layout and shader headers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "sdl/render_mesh.h"
#include "sdl/render_shaders.h"
#include "sdl/render_text.h"
#include "sdl/render_ui.h"

namespace {

using crewsdl::MeshData;
using platform::FillMethod;
using platform::ImageType;
using platform::PrimitiveMesh;
using platform::TextAnchor;
using platform::Vector3;

constexpr float kPi = 3.14159265358979323846f;

Vector3 Pos(const MeshData& m, std::uint32_t i) {
  return {m.vertices[i].px, m.vertices[i].py, m.vertices[i].pz};
}
Vector3 Normal(const MeshData& m, std::uint32_t i) {
  return {m.vertices[i].nx, m.vertices[i].ny, m.vertices[i].nz};
}

struct PrimitiveCase {
  const char* name;
  PrimitiveMesh mesh;
  bool closed;
  float volume;     // of the closed shape (faceted shapes come out a little smaller)
  float tolerance;  // relative
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle faces the way its normals point (the culling convention depends on it), the
// mesh fills the engine's unit box, and closed shapes enclose their volume with outward faces.
TEST_P(PrimitiveMeshTest, WindsOutwardAndFillsItsUnitBox) {
  const PrimitiveCase& c = GetParam();
  const MeshData m = crewsdl::BuildPrimitive(c.mesh);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vector3 lo(1e9f), hi(-1e9f);
  for (const auto& v : m.vertices) {
    lo = glm::min(lo, Vector3(v.px, v.py, v.pz));
    hi = glm::max(hi, Vector3(v.px, v.py, v.pz));
    EXPECT_NEAR(glm::length(Vector3(v.nx, v.ny, v.nz)), 1.0f, 1e-4f);
    EXPECT_GE(v.u, 0.0f);
    EXPECT_LE(v.u, 1.0f);
    EXPECT_GE(v.v, 0.0f);
    EXPECT_LE(v.v, 1.0f);
  }
  const platform::Bounds want = platform::MeshRenderer::PrimitiveBounds(c.mesh);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(lo[axis], want.Min()[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(hi[axis], want.Max()[axis], 1e-4f) << "axis " << axis;
  }
  double volume = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const std::uint32_t a = m.indices[i], b = m.indices[i + 1], d = m.indices[i + 2];
    const Vector3 face = glm::cross(Pos(m, b) - Pos(m, a), Pos(m, d) - Pos(m, a));
    EXPECT_GT(glm::dot(face, Normal(m, a) + Normal(m, b) + Normal(m, d)), 0.0f)
        << "triangle " << i / 3;
    volume += glm::dot(Pos(m, a), glm::cross(Pos(m, b), Pos(m, d))) / 6.0;
  }
  if (c.closed) {
    EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(
        PrimitiveCase{"Box", PrimitiveMesh::Box, true, 1.0f, 1e-4f},
        PrimitiveCase{"Plane", PrimitiveMesh::Plane, false, 0, 0},
        PrimitiveCase{"Quad", PrimitiveMesh::Quad, false, 0, 0},
        PrimitiveCase{"Cylinder", PrimitiveMesh::Cylinder, true, kPi * 0.25f * 2.0f, 0.03f},
        PrimitiveCase{"Sphere", PrimitiveMesh::Sphere, true, kPi / 6.0f, 0.05f},
        PrimitiveCase{"Capsule", PrimitiveMesh::Capsule, true, kPi * 0.25f + kPi / 6.0f, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

// The flat shapes face where the engine says, with the texture upright seen from the front.
TEST(PrimitiveMeshFacing, QuadFacesMinusZAndPlaneFacesUp) {
  const MeshData quad = crewsdl::BuildPrimitive(PrimitiveMesh::Quad);
  const MeshData plane = crewsdl::BuildPrimitive(PrimitiveMesh::Plane);
  for (const auto& v : quad.vertices) {
    EXPECT_EQ(Vector3(v.nx, v.ny, v.nz), Vector3(0, 0, -1));
    // Seen from -z in the left-handed world, +x is to the right: u grows with x, v with y.
    EXPECT_FLOAT_EQ(v.u, v.px + 0.5f);
    EXPECT_FLOAT_EQ(v.v, v.py + 0.5f);
  }
  for (const auto& v : plane.vertices) EXPECT_EQ(Vector3(v.nx, v.ny, v.nz), Vector3(0, 1, 0));
}

// --- image fills ---------------------------------------------------------------------------

struct Extent {
  float area = 0, sMin = 1, sMax = 0, tMin = 1, tMax = 0;
};

Extent Measure(const crewsdl::ImageShape& shape) {
  std::vector<crewsdl::UiPoint> pts;
  crewsdl::AppendImageTriangles(shape, pts);
  Extent e;
  EXPECT_EQ(pts.size() % 3, 0u);
  for (std::size_t i = 0; i + 2 < pts.size(); i += 3) {
    const auto& a = pts[i];
    const auto& b = pts[i + 1];
    const auto& c = pts[i + 2];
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
  if (c.want.area > 0) {
    EXPECT_NEAR(e.sMin, c.want.sMin, 1e-4f);
    EXPECT_NEAR(e.sMax, c.want.sMax, 1e-4f);
    EXPECT_NEAR(e.tMin, c.want.tMin, 1e-4f);
    EXPECT_NEAR(e.tMax, c.want.tMax, 1e-4f);
  }
}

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
  pts.clear();
  crewsdl::AppendImageTriangles(shape, pts);
  float sMin = 1, sMax = 0, uMin = 1, uMax = 0;
  for (const auto& p : pts) {
    sMin = std::min(sMin, p.s);
    sMax = std::max(sMax, p.s);
    uMin = std::min(uMin, p.u);
    uMax = std::max(uMax, p.u);
  }
  EXPECT_FLOAT_EQ(sMin, 0.25f);
  EXPECT_FLOAT_EQ(sMax, 0.75f);
  EXPECT_FLOAT_EQ(uMin, 0.0f);
  EXPECT_FLOAT_EQ(uMax, 1.0f);
}

// --- text layout ---------------------------------------------------------------------------

// Every glyph 10 pixels wide and advancing 10; cells 20 high, lines 24 apart.
class FixedGlyphs : public crewsdl::GlyphSource {
 public:
  const crewsdl::GlyphInfo* Glyph(char32_t c) override {
    auto& g = glyphs_[c];
    g.advance = 10;
    g.width = c == U' ' ? 0 : 10;
    g.height = 20;
    return &g;
  }
  int LineHeight() const override { return 24; }
  int CellHeight() const override { return 20; }

 private:
  std::map<char32_t, crewsdl::GlyphInfo> glyphs_;
};

struct Line {
  float y;
  float x0;
  int glyphs;
};

std::vector<Line> Lines(std::string_view text, float w, float h, TextAnchor a) {
  FixedGlyphs glyphs;
  std::vector<crewsdl::PlacedGlyph> placed;
  crewsdl::LayoutText(text, w, h, a, glyphs, placed);
  std::vector<Line> lines;
  for (const auto& p : placed) {
    if (lines.empty() || lines.back().y != p.y) lines.push_back({p.y, p.x, 0});
    ++lines.back().glyphs;
  }
  return lines;
}

TEST(TextLayout, WrapsWordsAtTheWidthAndBreaksLongWords) {
  // "aaa bbb" is 70 wide and fits in 75; "ccc" goes to the next line.
  auto lines = Lines("aaa bbb ccc", 75, 100, TextAnchor::UpperLeft);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].glyphs, 6);
  EXPECT_EQ(lines[1].glyphs, 3);
  EXPECT_FLOAT_EQ(lines[0].y, 80);  // cell top on the rectangle's top
  EXPECT_FLOAT_EQ(lines[1].y, 56);  // one line height lower
  // A word longer than the width breaks between letters.
  lines = Lines("abcdefghij", 45, 100, TextAnchor::UpperLeft);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].glyphs, 4);
  EXPECT_EQ(lines[2].glyphs, 2);
  // Explicit breaks and no wrapping in a zero-width rectangle.
  lines = Lines("ab\ncd ef", 0, 100, TextAnchor::UpperLeft);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].glyphs, 4);
}

struct AlignCase {
  TextAnchor anchor;
  float x0;  // first glyph of "abcd" (40 wide) in a 100 x 100 rectangle
  float y;   // its cell's bottom
};

TEST(TextLayout, AlignsTheBlockAndEachLine) {
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 0, 80},     {TextAnchor::UpperCenter, 30, 80},
      {TextAnchor::UpperRight, 60, 80},   {TextAnchor::MiddleLeft, 0, 40},
      {TextAnchor::MiddleCenter, 30, 40}, {TextAnchor::LowerRight, 60, 0},
  };
  for (const AlignCase& c : cases) {
    const auto lines = Lines("abcd", 100, 100, c.anchor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].x0, c.x0) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(lines[0].y, c.y) << static_cast<int>(c.anchor);
  }
  // Each line of a block is centred on its own; trailing spaces at a wrap do not count.
  const auto lines = Lines("aaaa bb", 50, 100, TextAnchor::LowerCenter);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].x0, 5);
  EXPECT_FLOAT_EQ(lines[1].x0, 15);
  EXPECT_FLOAT_EQ(lines[1].y, 0);
  EXPECT_FLOAT_EQ(lines[0].y, 24);
}

TEST(TextLayout, DecodesUtf8) {
  EXPECT_EQ(crewsdl::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            std::u32string({U'a', 0xE9, 0x20AC, 0x1F600}));
  EXPECT_EQ(crewsdl::DecodeUtf8("a\xFF"
                                "b\xE2\x82"),
            std::u32string({U'a', 0xFFFD, U'b', 0xFFFD}));
}

// A label that a tween scales through many sizes asks for an atlas per pixel size; the library
// keeps the ones in use and lets the rest go, so memory stays bounded.
TEST(FontLibrary, DropsAtlasesNoTextUsesAnyMore) {
  const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no DejaVu Sans at " << font;
  crewsdl::FontLibrary fonts("/nonexistent-content", font);
  crewsdl::FontAtlas* steady = fonts.Atlas("DejaVuSans", 20, platform::FontStyle::Normal);
  ASSERT_NE(steady, nullptr);
  const crewsdl::GlyphInfo* a = steady->Glyph(U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, 0);
  EXPECT_GT(a->advance, 0);
  EXPECT_EQ(a->height, steady->CellHeight());
  for (int size = 21; size < 221; ++size) {
    EXPECT_EQ(fonts.Atlas("DejaVuSans", 20, platform::FontStyle::Normal), steady);
    ASSERT_NE(fonts.Atlas("DejaVuSans", size, platform::FontStyle::Normal), nullptr);
    fonts.EndFrame();
    // The steady one, and the sizes of the last frames.
    EXPECT_LE(fonts.AtlasCount(), std::max<std::size_t>(crewsdl::FontLibrary::kKeepAtlases,
                                                        crewsdl::FontLibrary::kGraceFrames + 2));
  }
  EXPECT_TRUE(fonts.TakeErrors().empty());
  // Glyphs of big sizes still fit their atlas.
  crewsdl::FontAtlas* big = fonts.Atlas("DejaVuSans", 220, platform::FontStyle::Bold);
  ASSERT_NE(big, nullptr);
  for (char32_t c = U'A'; c <= U'Z'; ++c) ASSERT_NE(big->Glyph(c), nullptr) << static_cast<char>(c);
  EXPECT_GT(big->Glyph(U'W')->width, 100);
}

// --- shaders -------------------------------------------------------------------------------

TEST(ShaderSource, OneBodyGetsTheDesktopOrTheEsHeader) {
  for (const crewsdl::ProgramSource* p : crewsdl::AllPrograms()) {
    for (auto stage : {crewsdl::ShaderStage::Vertex, crewsdl::ShaderStage::Fragment}) {
      const std::string_view body = stage == crewsdl::ShaderStage::Vertex ? p->vertex : p->fragment;
      EXPECT_EQ(body.find("#version"), std::string_view::npos) << p->name;
      const std::string desktop =
          crewsdl::ComposeShader(crewsdl::ShaderDialect::Desktop, stage, body);
      const std::string es = crewsdl::ComposeShader(crewsdl::ShaderDialect::Es, stage, body);
      EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u) << p->name;
      EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u) << p->name;
      EXPECT_EQ(desktop.find("precision"), std::string::npos);
      EXPECT_NE(desktop.find(body), std::string::npos);
      EXPECT_NE(es.find(body), std::string::npos);
    }
  }
}

}  // namespace
