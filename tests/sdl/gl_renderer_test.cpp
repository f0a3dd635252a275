// The GL renderer on SDL's offscreen driver: what reaches the pixels for scenes and UI. With
// CREW_TEST_FRAMES set to a folder, each frame is kept there as <test>.png for looking at.
#include "sdl/gl_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/gl_test_context.h"
#include "common/sdl_test_support.h"
#include "common/table_rows.h"
#include "common/test_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/local_ad_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace {

using crewtest::PrintTo;

using crewsdl::RenderStats;
using crewtest::Frame;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// The canvas reference is 1920x1080, so this frame is exactly a sixth of it each way: 600 canvas
// units come out as 100 pixels. The pixel sizes given in the UI tests rest on that ratio.
constexpr int kWidth = 320;
constexpr int kHeight = 180;
// Comes to (26, 51, 77) in bytes. All three channels stay under the 100 the colour checks below
// ask for, so background showing through can't pass for a drawn object, and it is far enough from
// black to tell a cleared scene from an empty one.
const Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

std::string ContentDir() {
  return std::string(CREW_SOURCE_DIR) + "/content";
}

// Ints rather than bytes, so that a channel streamed into a failure message prints as a number and
// not as a character.
struct Rgb {
  int r, g, b;
};
// Row 0 is the top of the picture. Callers that think in UI coordinates, which start at the
// bottom, have to flip y to height - 1 - y first. Alpha is dropped.
Rgb PixelAt(const Frame& f, int x, int y) {
  const std::uint8_t* p = f.At(x, y);
  return {p[0], p[1], p[2]};
}
// Compares channel by channel, tolerance included: 26 matches 29 but not 30. The default only
// absorbs rounding; callers widen it where filtering or anti-aliased edges come into play.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
// Rounds to the nearest byte, 0.2 giving 51. Nothing is clamped, so channels are expected to be
// within 0 to 1.
Rgb ToRgb(const Color& c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
          static_cast<int>(c.b * 255 + 0.5f)};
}
// Loose on purpose: shading changes how bright a red box is, so only a clear red with next to no
// green or blue is asked for.
bool Reddish(Rgb p) {
  return p.r > 100 && p.g < 40 && p.b < 40;
}

// An engine, an offscreen GL context and a renderer; skips when the machine has no GL.
class GlRendererTest : public crewtest::TestWorld {
 protected:
  // The work is in Start so that derived fixtures can ask for another GL flavour or content folder
  // by overriding this alone.
  void SetUp() override { Start(crewtest::GlFlavour::Core33, ContentDir()); }

  // Needs the GL context before the renderer, whose Init runs in it. Both GTEST_SKIP and
  // ASSERT_TRUE merely return from this function, but a skip or fatal failure during SetUp also
  // keeps the test body from running. Keep this the last call in a SetUp, since code after it
  // would still run.
  void Start(crewtest::GlFlavour flavour, const std::string& contentDir,
             const std::string& fallbackFont = {}) {
    std::string why;
    if (!context.Create(kWidth, kHeight, why, flavour)) GTEST_SKIP() << "no GL context: " << why;
    if (!fallbackFont.empty()) renderer.SetFallbackFont(fallbackFont);
    std::string error;
    ASSERT_TRUE(renderer.Init(contentDir, error)) << error;
    // The same size that Draw renders at, so a ScreenRect can be used directly as pixels of the
    // frame.
    engine.GetScreen().SetSize(kWidth, kHeight);
  }

  // A camera at the origin looking along +z.
  platform::Camera& MakeCamera() {
    SceneObject& o = Make("Main Camera");
    o.SetTag("MainCamera");
    platform::Camera& cam = o.AddComponent<platform::Camera>();
    cam.backgroundColor = kBackground;
    return cam;
  }
  // The local material is only a template: it dies on return, so the renderer is pointed at the
  // one the engine's assets hand back. That one is the shared material; tests that want an
  // override go through GetMaterial or a property block.
  platform::MeshRenderer& MakeMesh(const std::string& name, platform::PrimitiveMesh mesh,
                                   Vector3 position, const Color& color) {
    SceneObject& o = Make(name);
    o.SetPosition(position);
    auto& mr = o.AddComponent<platform::MeshRenderer>();
    mr.mesh = mesh;
    platform::Material material;
    material.name = name;
    material.color = color;
    mr.SetSharedMaterial(&engine.Assets().AddMaterial(material));
    return mr;
  }
  // Registers a name and a path without looking at the file, so a test can name a picture that
  // does not exist and see what drawing makes of it.
  const platform::Texture& AddTexture(const std::string& name, const std::string& path) {
    platform::Texture t;
    t.name = name;
    t.path = path;
    return engine.Assets().AddTexture(t);
  }
  // A sprite one unit square.
  const platform::Sprite& AddSprite(const std::string& name, const platform::Texture* texture) {
    // The texture may be null; such a sprite shows as a plain square in its renderer's colour.
    platform::Sprite s;
    s.name = name;
    s.texture = texture;
    s.sizePixels = {100, 100};
    return engine.Assets().AddSprite(s);
  }
  SceneObject& MakeCanvas() {
    SceneObject& o = Make("Canvas");
    o.AddComponent<platform::Canvas>();
    return o;
  }
  // A UI element of a size in canvas units (1920x1080 reference) centred on the screen.
  SceneObject& MakeUi(const std::string& name, SceneObject& canvas, Vector2 size) {
    // Parented to the canvas passed in, which may also be another element: nesting is how the
    // hierarchy test puts a child over its panel.
    SceneObject& o = Make(name, &canvas);
    o.AddComponent<platform::RectTransform>().SetSizeDelta(size);
    return o;
  }

  // Runs a frame, renders it and reads it back (and leaves a PNG to look at).
  Frame Draw(const std::string& tag = "") {
    // Each call moves the engine on by a sixtieth of a second, so two calls in a row are two
    // frames of simulation and not two pictures of one moment.
    engine.Tick(1.0f / 60.0f);
    renderer.Render(engine, kWidth, kHeight);
    Frame f{kWidth, kHeight, {}};
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a Frame.
    EXPECT_TRUE(renderer.ReadPixels(kWidth, kHeight, f.rgba));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The tag goes on the end of the name. A test that draws more than once needs different tags
    // if it wants to keep each picture; without them the last one replaces the others.
    crewtest::KeepFrame(std::string(info->test_suite_name()) + "_" + info->name() + tag, f);
    return f;
  }

  // Pixels of a screen rectangle (bottom-left origin, as the UI has it) that differ from the
  // background colour.
  static int Ink(const Frame& f, int x0, int y0, int x1, int y1, Rgb background) {
    // The rectangle is half open, x1 and y1 being left out, and is clipped to the frame, so
    // callers may add a margin that runs past the edge. An inverted or wholly outside rectangle
    // counts 0.
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(f.width, x1); ++x) {
        // Turns the UI's upward y into a row: y 0 is row 179 of a 180-high frame. The tolerance of
        // 8 keeps faint edge pixels from counting as ink.
        if (!Near(PixelAt(f, x, f.height - 1 - y), background, 8)) ++n;
      }
    }
    return n;
  }

  // Declared before the renderer because members are destroyed in reverse order: the renderer then
  // goes first, while the context its GL objects belong to still exists.
  crewtest::GlTestContext context;
  crewsdl::GlRenderer renderer;
};

// --- scene ---------------------------------------------------------------------------------

TEST_F(GlRendererTest, RedBoxInTheMiddleBackgroundAtTheCorners) {
  MakeCamera();
  // There is no light in this scene, and the red must still be above Reddish's limit of 100. Most
  // tests here rely on that and leave lights out.
  MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 3}, Color::Red());
  const Frame f = Draw();
  EXPECT_TRUE(Reddish(PixelAt(f, kWidth / 2, kHeight / 2)));
  for (auto [x, y] :
       {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
    EXPECT_TRUE(Near(PixelAt(f, x, y), ToRgb(kBackground))) << x << "," << y;
  }
  EXPECT_EQ(renderer.LastStats().meshes, 1);
}

// One-sided shapes are seen from their front only: the camera's mirrored view and the meshes'
// winding have to agree.
struct FacingCase {
  // The scale comes last and has a default, so only the mirrored row has to give one.
  const char* name;
  platform::PrimitiveMesh mesh;
  Vector3 euler;
  bool seen;
  Vector3 scale{1, 1, 1};
};

class GlFacingTest : public GlRendererTest, public ::testing::WithParamInterface<FacingCase> {};

// The shape is alone in front of the camera, so when its face is culled the centre pixel is
// background and not red.
TEST_P(GlFacingTest, OnlyTheFrontIsDrawn) {
  MakeCamera();
  auto& mr = MakeMesh("Shape", GetParam().mesh, {0, 0, 3}, Color::Red());
  mr.Object().SetEulerAngles(GetParam().euler);
  mr.Object().SetLocalScale(GetParam().scale);
  const Frame f = Draw();
  EXPECT_EQ(Reddish(PixelAt(f, kWidth / 2, kHeight / 2)), GetParam().seen);
}

// The camera looks along +z, so a face shows when it points towards -z. The unturned quad does so
// already. The plane faces up, and turning it -90 degrees about x carries +y to -z, towards the
// camera; +90 carries it away. The scale of -1 reverses the order of the corners on screen, so the
// renderer has to allow for it or the mirrored quad would be culled as a back face.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GlFacingTest,
    ::testing::Values(
        FacingCase{"QuadFront", platform::PrimitiveMesh::Quad, {0, 0, 0}, true},
        FacingCase{"QuadBack", platform::PrimitiveMesh::Quad, {0, 180, 0}, false},
        FacingCase{"PlaneTop", platform::PrimitiveMesh::Plane, {-90, 0, 0}, true},
        FacingCase{"PlaneBottom", platform::PrimitiveMesh::Plane, {90, 0, 0}, false},
        // A mirrored object turns its faces inside out; they still face outward.
        FacingCase{"MirroredQuad", platform::PrimitiveMesh::Quad, {0, 0, 0}, true, {-1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Which colour a mesh shows: the property block over the object's own material over the
// shared one; hidden objects, disabled renderers and culled layers show nothing.
struct VisibilityCase {
  // The setup runs once the box and the camera exist and before the first frame is drawn, so it
  // describes a starting state and not a change between frames.
  const char* name;
  std::function<void(platform::MeshRenderer&, platform::Camera&)> setup;
  bool drawn;
  Rgb want;  // dominant channel set to 1, others 0 (checked loosely)
};

class GlVisibilityTest : public GlRendererTest,
                         public ::testing::WithParamInterface<VisibilityCase> {};

// Every case starts from the same red shared material, so a case that expects another colour
// proves that its override took effect.
TEST_P(GlVisibilityTest, ShowsTheResolvedColourOrNothing) {
  platform::Camera& cam = MakeCamera();
  auto& mr = MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 3}, Color::Red());
  GetParam().setup(mr, cam);
  const Frame f = Draw();
  const Rgb centre = PixelAt(f, kWidth / 2, kHeight / 2);
  if (!GetParam().drawn) {
    EXPECT_TRUE(Near(centre, ToRgb(kBackground)));
    // A background pixel alone could also mean that the box was drawn somewhere else; the count
    // shows that it was not drawn at all.
    EXPECT_EQ(renderer.LastStats().meshes, 0);
    return;
  }
  const Rgb w = GetParam().want;
  // Each channel is tested both ways: it must be above 100 when wanted and at most 100 when not.
  // For {0, 0, 1} a purple result fails on red even though its blue is right.
  EXPECT_EQ(centre.r > 100, w.r == 1) << centre.r << " " << centre.g << " " << centre.b;
  EXPECT_EQ(centre.g > 100, w.g == 1) << centre.r << " " << centre.g << " " << centre.b;
  EXPECT_EQ(centre.b > 100, w.b == 1) << centre.r << " " << centre.g << " " << centre.b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlVisibilityTest,
    ::testing::Values(
        VisibilityCase{"SharedMaterial", [](auto&, auto&) {}, true, {1, 0, 0}},
        VisibilityCase{"InstanceMaterial",
                       [](platform::MeshRenderer& mr, auto&) {
                         mr.GetMaterial().color = Color{0, 0, 1, 1};
                       },
                       true,
                       {0, 0, 1}},
        VisibilityCase{"PropertyBlockWins",
                       [](platform::MeshRenderer& mr, auto&) {
                         // Blue goes on the object's own material first so that the three levels
                         // differ: red shared, blue own, green block. Green can then only come
                         // from the block.
                         mr.GetMaterial().color = Color{0, 0, 1, 1};
                         platform::MaterialPropertyBlock block;
                         block.SetColor("_Color", Color::Green());
                         mr.SetPropertyBlock(block);
                       },
                       true,
                       {0, 1, 0}},
        VisibilityCase{"InactiveObject",
                       [](platform::MeshRenderer& mr, auto&) { mr.Object().SetActive(false); },
                       false,
                       {}},
        VisibilityCase{"DisabledRenderer",
                       [](platform::MeshRenderer& mr, auto&) { mr.SetEnabled(false); },
                       false,
                       {}},
        VisibilityCase{"CulledLayer",
                       [](platform::MeshRenderer& mr, platform::Camera& cam) {
                         mr.Object().SetLayer(6);
                         // Clears bit 6 and leaves every other layer visible, so it is the box's
                         // layer that hides it and not an empty mask.
                         cam.cullingMask = ~(1 << 6);
                       },
                       false,
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Meshes wholly outside the camera's view are left out before they reach GL; anything that
// reaches into the view, however far its centre lies outside, is still drawn.
struct CullCase {
  const char* name;
  Vector3 position;
  Vector3 scale;
  bool drawn;
};

class GlCullTest : public GlRendererTest, public ::testing::WithParamInterface<CullCase> {};

// One mesh is in the scene, so it has to turn up in exactly one of the two counters. For a drawn
// box any ink in the frame will do, since its centre may be out of view and the middle pixel says
// nothing.
TEST_P(GlCullTest, LeavesOutOnlyWhatCannotBeSeen) {
  MakeCamera();
  auto& mr = MakeMesh("Box", platform::PrimitiveMesh::Box, GetParam().position, Color::Red());
  mr.Object().SetLocalScale(GetParam().scale);
  const Frame f = Draw();
  EXPECT_EQ(renderer.LastStats().meshes, GetParam().drawn ? 1 : 0);
  EXPECT_EQ(renderer.LastStats().culled, GetParam().drawn ? 0 : 1);
  if (GetParam().drawn) {
    EXPECT_GT(Ink(f, 0, 0, kWidth, kHeight, ToRgb(kBackground)), 0);
  }
}

// The last two rows guard against culling by centre point. At x 6 and 10 wide, the box spans x 1
// to 11, so its left end comes into view. At z -4 and 16 long, it runs from z -12 to 4 with its
// top at y -1, so it passes under the camera and shows in front of it. The far box is straight
// ahead, so only the far plane can rule it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlCullTest,
    ::testing::Values(CullCase{"InFront", {0, 0, 3}, {1, 1, 1}, true},
                      CullCase{"Behind", {0, 0, -3}, {1, 1, 1}, false},
                      CullCase{"FarToTheSide", {40, 0, 3}, {1, 1, 1}, false},
                      CullCase{"AboveAndBelowTheView", {0, -30, 3}, {1, 1, 1}, false},
                      CullCase{"BeyondTheFarPlane", {0, 0, 5000}, {1, 1, 1}, false},
                      CullCase{"CentreOutsideEdgeInView", {6, 0, 3}, {10, 1, 1}, true},
                      CullCase{"CentreBehindReachingIntoView", {0, -1.5f, -4}, {2, 1, 16}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, TransparencyBlendsWithWhatIsBehind) {
  MakeCamera();
  auto& mr = MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 3}, Color::Red());
  platform::MaterialPropertyBlock block;
  // At one half, the box and the background weigh the same. A fully lit red of 255 would give
  // about 127 + 13 = 140, and a dimmer shade less, hence the wide range allowed for red.
  block.SetFloat("_Transparency", 0.5f);
  mr.SetPropertyBlock(block);
  const Rgb c = PixelAt(Draw(), kWidth / 2, kHeight / 2);
  // Half the lit red over the background's blue.
  EXPECT_GT(c.r, 50);
  EXPECT_LT(c.r, 160);
  // The box has no blue of its own, so what is there comes from behind it: half of 77, about 38.
  // An opaque box would give 0 and an invisible one 77.
  EXPECT_NEAR(c.b, ToRgb(kBackground).b / 2, 10);
}

// With 2 units over 180 pixels, a unit is 90 pixels and the box reaches 45 above the centre. The
// probes are 36 and 54 pixels up, one on each side of that edge. At a distance of 50, a
// perspective view would shrink the box to a few pixels and fail the first probe.
TEST_F(GlRendererTest, OrthographicCameraShowsSizesWhateverTheDistance) {
  platform::Camera& cam = MakeCamera();
  cam.orthographic = true;
  cam.orthographicSize = 1.0f;  // the view is 2 units high
  MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 50}, Color::Red());
  const Frame f = Draw();
  // The unit box covers the middle half of the height.
  EXPECT_TRUE(Reddish(PixelAt(f, kWidth / 2, kHeight / 2 - kHeight * 2 / 10)));
  EXPECT_FALSE(Reddish(PixelAt(f, kWidth / 2, kHeight / 2 - kHeight * 3 / 10)));
}

// The same white face is drawn twice with only the light turned in between, so the difference in
// brightness is the light's doing. White keeps the object's colour from limiting any channel.
TEST_F(GlRendererTest, DirectionalLightShadesFacesByTheirAngle) {
  MakeCamera().Object().SetPosition({0, 0, -2});
  SceneObject& light = Make("Sun");
  light.AddComponent<platform::Light>();
  light.SetEulerAngles({0, 0, 0});  // shining along +z: straight at the faces the camera sees
  MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 3}, Color::White());
  const Rgb lit = PixelAt(Draw("_lit"), kWidth / 2, kHeight / 2);
  light.SetEulerAngles({0, 180, 0});  // from behind the box: only ambient light on its front
  const Rgb dark = PixelAt(Draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(lit.r, 240);
  EXPECT_LT(dark.r, 160);
  EXPECT_GT(dark.r, 40);  // ambient keeps the room readable
}

// Finds the box's edge by walking to it instead of working it out, so the test does not depend on
// the camera's field of view.
TEST_F(GlRendererTest, OutlineRingsTheObjectInItsColour) {
  MakeCamera();
  auto& mr = MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 3}, Color::Red());
  auto& outline = mr.Object().AddComponent<platform::Outline>();
  outline.outlineColor = Color{1, 1, 0, 1};
  outline.outlineWidth = 4;
  const Frame f = Draw();
  // Walk right from the centre: red, then the yellow ring, then the background.
  int x = kWidth / 2;
  const int y = kHeight / 2;
  while (x < kWidth && Reddish(PixelAt(f, x, y))) ++x;
  // Stops the test if the red ran to the edge of the frame, where there would be no ring to probe.
  ASSERT_LT(x, kWidth);
  // One pixel past the edge, to stay off a blended border pixel and still be within the 4-pixel
  // ring. The later probe at 8 is well outside it, so a ring that is too wide fails there.
  const Rgb ring = PixelAt(f, x + 1, y);
  EXPECT_GT(ring.r, 200);
  EXPECT_GT(ring.g, 200);
  EXPECT_LT(ring.b, 60);
  EXPECT_TRUE(Near(PixelAt(f, x + 8, y), ToRgb(kBackground)));
  EXPECT_TRUE(Reddish(PixelAt(f, kWidth / 2, y)));
  EXPECT_EQ(renderer.LastStats().outlines, 1);

  outline.SetEnabled(false);
  const Frame off = Draw("_off");
  EXPECT_TRUE(Near(PixelAt(off, x + 1, y), ToRgb(kBackground)));
}

// Three frames and one log entry: a picture that failed to load must not report again each time it
// is drawn. The 40x40 square at the centre has 1600 pixels, and more than 200 of each colour shows
// the pattern and not a single flat fill. The material is white so as not to tint it.
TEST_F(GlRendererTest, MissingTextureShowsThePlaceholderAndLogsOnce) {
  MakeCamera();
  auto& mr = MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 2}, Color::White());
  mr.GetMaterial().mainTexture = &AddTexture("Ghost", "textures/no_such_picture.png");
  Frame f;
  for (int i = 0; i < 3; ++i) f = Draw();
  int magenta = 0, black = 0;
  for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y) {
    for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) {
      const Rgb p = PixelAt(f, x, y);
      if (p.r > 120 && p.b > 120 && p.g < 30) ++magenta;
      if (p.r < 10 && p.g < 10 && p.b < 10) ++black;
    }
  }
  EXPECT_GT(magenta, 200);
  EXPECT_GT(black, 200);
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(engine.GetLog().Contains("no_such_picture.png", platform::LogLevel::Error));
}

// The fixture's renderer already reads the real content folder, so a second one is made with the
// scratch folder as its root. It shares the GL context and, being local, is gone before the
// fixture destroys it.
TEST_F(GlRendererTest, TexturesFromContentAreDrawn) {
  // A 2x2 picture: red, green / blue, white (top row first in the file).
  crewtest::ScratchFolder scratch;
  const std::filesystem::path dir = scratch.Path();
  std::filesystem::create_directories(dir / "textures");
  // Four bytes a pixel, red, green, blue and alpha, all of them opaque.
  Frame pic{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
  ASSERT_TRUE(crewtest::WritePng((dir / "textures" / "four.png").string(), pic));
  crewsdl::GlRenderer own;
  std::string error;
  ASSERT_TRUE(own.Init(dir.string(), error)) << error;
  platform::Camera& cam = MakeCamera();
  cam.orthographic = true;
  cam.orthographicSize = 0.5f;
  SceneObject& q = Make("Picture");
  q.SetPosition({0, 0, 1});
  // With a view 1 unit high and 320/180 wide, this stretches the one-unit sprite over the whole
  // frame. Each texel then fills a quarter of the picture, and the probes at 1/4 and 3/4 fall on
  // texel centres, where filtering mixes in least of the neighbours.
  q.SetLocalScale({1.0f * kWidth / kHeight, 1, 1});
  auto& sr = q.AddComponent<platform::SpriteRenderer>();
  sr.sprite = &AddSprite("four", &AddTexture("four", "textures/four.png"));
  // Does by hand what Draw does, because Draw would render with the fixture's renderer and its
  // content folder.
  engine.Tick(1.0f / 60.0f);
  own.Render(engine, kWidth, kHeight);
  Frame f{kWidth, kHeight, {}};
  ASSERT_TRUE(own.ReadPixels(kWidth, kHeight, f.rgba));
  crewtest::KeepFrame("GlRendererTest_TexturesFromContent", f);
  // Upright: the file's top-left texel is at the top-left of the picture.
  EXPECT_TRUE(Near(PixelAt(f, kWidth / 4, kHeight / 4), {255, 0, 0}, 40));
  EXPECT_TRUE(Near(PixelAt(f, kWidth * 3 / 4, kHeight / 4), {0, 255, 0}, 40));
  EXPECT_TRUE(Near(PixelAt(f, kWidth / 4, kHeight * 3 / 4), {0, 0, 255}, 40));
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 0u);
}

// Both rounds build the same picture and differ only in which sprite is made first. Drawing in
// creation order would leave blue on top in the round that makes the near one first.
TEST_F(GlRendererTest, SpritesBlendBackToFrontWhateverTheirCreationOrder) {
  MakeCamera();
  const platform::Sprite& sprite = AddSprite("dot", nullptr);
  for (bool nearFirst : {true, false}) {
    // Clears the previous round's sprites, which would otherwise add to the count, and the camera
    // with them, so one is made again. The sprite asset is not a scene object and serves both
    // rounds.
    engine.DestroyAll();
    MakeCamera();
    const auto add = [&](const char* name, float z, Color c) {
      SceneObject& o = Make(name);
      o.SetPosition({0, 0, z});
      auto& sr = o.AddComponent<platform::SpriteRenderer>();
      sr.sprite = &sprite;
      sr.color = c;
    };
    if (nearFirst) add("Near", 2, Color::Red());
    add("Far", 3, Color{0, 0, 1, 1});
    if (!nearFirst) add("Near", 2, Color::Red());
    const Frame f = Draw();
    EXPECT_TRUE(Near(PixelAt(f, kWidth / 2, kHeight / 2), {255, 0, 0})) << nearFirst;
    // The far sprite is counted although the near one hides it: it is drawn and then painted over,
    // not skipped.
    EXPECT_EQ(renderer.LastStats().sprites, 2);
  }
}

TEST_F(GlRendererTest, ParticlesAreSimulatedAndDrawn) {
  MakeCamera();
  SceneObject& o = Make("Smoke");
  o.SetPosition({0, 0, 4});
  auto& ps = o.AddComponent<platform::ParticleSystem>();
  ps.startColor = Color{1, 1, 1, 1};
  ps.startSpeed = 0.2f;
  ps.startSize = 0.5f;
  // At 120 a second, about two appear in each frame of a sixtieth. They drift only some 0.003
  // units a frame, so after two frames they are still around the centre, where the ink is counted.
  ps.emissionRate = 120;
  Draw();
  const Frame f = Draw();
  EXPECT_GT(renderer.LastStats().particles, 0);
  EXPECT_GT(Ink(f, kWidth / 2 - 20, kHeight / 2 - 20, kWidth / 2 + 20, kHeight / 2 + 20,
                ToRgb(kBackground)),
            100);
}

// --- UI ------------------------------------------------------------------------------------

struct UiFillCase {
  // The origin's meaning depends on the method: for horizontal fills 0 starts at the left and 1 at
  // the right; for vertical ones 1 starts at the top. In the filled half, s runs from the left and
  // t from the bottom.
  const char* name;
  platform::FillMethod method;
  int origin;
  // The filled half in the image's 0..1 frame.
  float s0, t0, s1, t1;
};

class GlImageFillTest : public GlRendererTest, public ::testing::WithParamInterface<UiFillCase> {};

// Checks the fill twice: a 6 by 6 grid of points shows that the right half is filled, and the ink
// count shows that the edge is at one half. No camera is made, so what the image leaves bare is
// black.
TEST_P(GlImageFillTest, HalfFilledImageCoversHalfItsRect) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& o = MakeUi("Bar", canvas, {600, 300});  // 100 x 50 pixels on a 320x180 screen
  auto& image = o.AddComponent<platform::Image>();
  image.type = platform::ImageType::Filled;
  image.fillMethod = GetParam().method;
  image.fillOrigin = GetParam().origin;
  image.SetFillAmount(0.5f);
  const Frame f = Draw();
  const platform::Rect r = o.GetComponent<platform::RectTransform>()->ScreenRect();
  ASSERT_NEAR(r.width, 100, 0.5f);
  const Rgb black{0, 0, 0};
  const auto at = [&](float s, float t) {
    return PixelAt(f, static_cast<int>(r.x + s * r.width),
                   kHeight - 1 - static_cast<int>(r.y + t * r.height));
  };
  const UiFillCase& c = GetParam();
  // Points well inside the filled half are white, points in the other half black.
  for (float s : {0.1f, 0.3f, 0.45f, 0.55f, 0.7f, 0.9f}) {
    for (float t : {0.1f, 0.3f, 0.45f, 0.55f, 0.7f, 0.9f}) {
      // No sample lies on 0.5. The nearest are at 0.45 and 0.55, which is 5 pixels from the edge
      // across and 2.5 up, so rounding at the edge can't change the answer.
      const bool filled = s > c.s0 && s < c.s1 && t > c.t0 && t < c.t1;
      EXPECT_TRUE(Near(at(s, t), filled ? Rgb{255, 255, 255} : black)) << s << "," << t;
    }
  }
  const int ink = Ink(f, 0, 0, kWidth, kHeight, black);
  // Half of 5000 pixels is 2500. The slack of 100 is one row of the image or two of its columns.
  EXPECT_NEAR(ink, 100 * 50 / 2, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, GlImageFillTest,
    ::testing::Values(
        UiFillCase{"HorizontalFromLeft", platform::FillMethod::Horizontal, 0, 0, 0, 0.5f, 1},
        UiFillCase{"HorizontalFromRight", platform::FillMethod::Horizontal, 1, 0.5f, 0, 1, 1},
        UiFillCase{"VerticalFromTop", platform::FillMethod::Vertical, 1, 0, 0.5f, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// In pixels from the centre, the child reaches 25, the panel 50, and the box beyond that, so the
// probes at 0, 40 and 70 each meet a different layer. The hidden element comes last and would
// paint the centre white if it were drawn; the count of 2 rules it out as well.
TEST_F(GlRendererTest, UiDrawsInHierarchyOrderOverTheScene) {
  MakeCamera();
  MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 1}, Color::Red());
  SceneObject& canvas = MakeCanvas();
  SceneObject& panel = MakeUi("Panel", canvas, {600, 600});
  panel.AddComponent<platform::Image>().color = Color{0, 0, 1, 1};
  SceneObject& child = MakeUi("Child", panel, {300, 300});
  child.AddComponent<platform::Image>().color = Color::Green();
  SceneObject& hidden = MakeUi("Hidden", canvas, {100, 100});
  hidden.AddComponent<platform::Image>().color = Color::White();
  hidden.SetActive(false);
  const Frame f = Draw();
  EXPECT_TRUE(Near(PixelAt(f, kWidth / 2, kHeight / 2), {0, 255, 0}));       // child on top
  EXPECT_TRUE(Near(PixelAt(f, kWidth / 2 + 40, kHeight / 2), {0, 0, 255}));  // the panel
  EXPECT_TRUE(Reddish(PixelAt(f, kWidth / 2 + 70, kHeight / 2)));            // the scene
  EXPECT_EQ(renderer.LastStats().graphics, 2);
}

TEST_F(GlRendererTest, TextInksInsideItsRectOnly) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& o = MakeUi("Label", canvas, {900, 240});  // 150 x 40 pixels
  auto& text = o.AddComponent<platform::Text>();
  text.text = "Hello, crew! Clean it all up.";
  text.fontSize = 60;  // 10 pixels
  text.color = Color::White();
  text.alignment = platform::TextAnchor::MiddleCenter;
  const Frame f = Draw();
  const platform::Rect r = o.GetComponent<platform::RectTransform>()->ScreenRect();
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  const int x1 = static_cast<int>(r.XMax()), y1 = static_cast<int>(r.YMax());
  const Rgb black{0, 0, 0};
  const int inside = Ink(f, x0, y0, x1, y1, black);
  const int everywhere = Ink(f, 0, 0, kWidth, kHeight, black);
  EXPECT_GT(inside, 150);
  // All the ink less the ink in the rectangle grown by 2 pixels. The margin allows for the soft
  // edges of glyphs and for the rectangle's corners having been cut down to whole pixels.
  EXPECT_EQ(everywhere - Ink(f, x0 - 2, y0 - 2, x1 + 2, y1 + 2, black), 0);
  // The text has 24 characters besides its spaces, so more than 20 means that nearly all of it was
  // laid out and not cut short.
  EXPECT_GT(renderer.LastStats().glyphs, 20);
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 0u);
}

TEST_F(GlRendererTest, TextFollowsItsAlignment) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& o = MakeUi("Label", canvas, {1200, 600});  // 200 x 100 pixels
  auto& text = o.AddComponent<platform::Text>();
  text.text = "Go";
  text.fontSize = 90;
  text.color = Color::White();
  // Taken once for both drawings, since alignment moves the text within its rectangle and not the
  // rectangle itself.
  const platform::Rect r = o.GetComponent<platform::RectTransform>()->ScreenRect();
  const int xm = static_cast<int>(r.x + r.width / 2), ym = static_cast<int>(r.y + r.height / 2);
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  const int x1 = static_cast<int>(r.XMax()), y1 = static_cast<int>(r.YMax());
  const Rgb black{0, 0, 0};
  text.alignment = platform::TextAnchor::UpperLeft;
  Frame f = Draw();
  // Ink measures y upwards, so ym to y1 is the upper half. The next line adds the whole right half
  // and the lower left quarter, which together are everything in the rectangle except this
  // quarter.
  EXPECT_GT(Ink(f, x0, ym, xm, y1, black), 30);
  EXPECT_EQ(Ink(f, xm, y0, x1, y1, black) + Ink(f, x0, y0, xm, ym, black), 0);
  text.alignment = platform::TextAnchor::LowerRight;
  f = Draw("_lower_right");
  EXPECT_GT(Ink(f, xm, y0, x1, ym, black), 30);
  EXPECT_EQ(Ink(f, x0, y0, xm, y1, black) + Ink(f, xm, ym, x1, y1, black), 0);
}

// A content folder without fonts and no system font: texts become boxes, one error in all.
class GlNoFontTest : public GlRendererTest {
 protected:
  // The folder is set and created before Start, which may skip the test: TearDown runs even then
  // and needs the path. The process id keeps test processes running side by side out of each
  // other's folder. The fallback names a file that isn't there, so a font installed on the machine
  // can't step in.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("crew_gl_nofont_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Start(crewtest::GlFlavour::Core33, dir.string(), (dir / "missing.ttf").string());
  }
  // The base class finishes first, and the folder is removed after that.
  void TearDown() override {
    GlRendererTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// Two labels over two frames are four occasions to complain, and one error is allowed. The first
// label is at the centre, where the pixel is read; the second is 300 units, or 50 pixels, above
// it. Init has to succeed without a font for the test to get this far.
TEST_F(GlNoFontTest, MissingFontShowsPlaceholderBoxesAndLogsOnce) {
  SceneObject& canvas = MakeCanvas();
  for (int i = 0; i < 2; ++i) {
    SceneObject& o = MakeUi("Label" + std::to_string(i), canvas, {600, 120});
    o.GetComponent<platform::RectTransform>()->SetAnchoredPosition({0, i * 300.0f});
    o.AddComponent<platform::Text>().text = "Anyone there?";
  }
  Draw();
  const Frame f = Draw();
  const Rgb box = PixelAt(f, kWidth / 2, kHeight / 2);
  EXPECT_GT(box.r, 120);
  EXPECT_GT(box.b, 120);
  EXPECT_LT(box.g, 30);
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(engine.GetLog().Contains("DejaVuSans", platform::LogLevel::Error));
}

// The same shader sources compiled as GLSL ES 3.00 in a real OpenGL ES 3 context.
class GlEsTest : public GlRendererTest {
 protected:
  void SetUp() override { Start(crewtest::GlFlavour::Es30, ContentDir()); }
};

TEST_F(GlEsTest, RendersSceneAndUiInAnEsContext) {
  // Checked first, because a desktop context would draw the same picture and let the test pass
  // without ES having been tried.
  ASSERT_TRUE(renderer.IsEs());
  MakeCamera();
  MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 3}, Color::Red());
  SceneObject& canvas = MakeCanvas();
  SceneObject& o = MakeUi("Label", canvas, {900, 240});
  // Moves the label about 67 pixels down, to roughly 3 to 43 pixels above the bottom edge. It then
  // covers neither the centre nor the top-left corner, where the scene is checked.
  o.GetComponent<platform::RectTransform>()->SetAnchoredPosition({0, -400});
  auto& text = o.AddComponent<platform::Text>();
  text.text = "GLES";
  text.fontSize = 80;
  text.color = Color::White();
  const Frame f = Draw();
  EXPECT_TRUE(Reddish(PixelAt(f, kWidth / 2, kHeight / 2)));
  EXPECT_TRUE(Near(PixelAt(f, 0, 0), ToRgb(kBackground)));
  // "GLES" has four letters, so this asks for all of them.
  EXPECT_GT(renderer.LastStats().glyphs, 3);
}

// A button that a key also presses carries a dark badge with the key on its top-right corner.
TEST_F(GlRendererTest, KeyShortcutButtonsShowTheirKey) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& o = MakeUi("Accept", canvas, {1200, 600});  // 200 x 100 pixels
  o.AddComponent<platform::Image>().color = Color{0, 1, 0, 1};
  o.AddComponent<platform::Button>();
  const platform::Rect r = [&] {
    engine.Tick(1.0f / 60.0f);
    return o.GetComponent<platform::RectTransform>()->ScreenRect();
  }();
  // Just inside the top-right corner, where the badge's lower half lies over the button.
  const int bx = static_cast<int>(r.XMax()) - 3, by = static_cast<int>(r.YMax()) - 2;
  const Rgb plain = PixelAt(Draw("_plain"), bx, kHeight - 1 - by);
  EXPECT_TRUE(Near(plain, {0, 255, 0}, 10));
  // Added after the plain frame was drawn, so the badge also has to appear on a button that is
  // already on screen.
  o.AddComponent<platform::KeyShortcut>().key = "return";
  const Rgb badge = PixelAt(Draw("_badge"), bx, kHeight - 1 - by);
  EXPECT_LT(badge.g, 200) << "the badge darkens the corner";
}

// --- redrawing and notices -----------------------------------------------------------------

// The window draws a frame only when it would look different from the last one drawn; every
// kind of change draws again, and a frame left undrawn keeps the last picture.
TEST_F(GlRendererTest, AFrameThatLooksTheSameIsNotDrawnAgain) {
  // This reference and those to the box and the label are used by the changes further down, so the
  // objects have to stay alive to the end of the test.
  platform::Camera& cam = MakeCamera();
  platform::MeshRenderer& box =
      MakeMesh("Box", platform::PrimitiveMesh::Box, {0, 0, 3}, Color::Red());
  SceneObject& canvas = MakeCanvas();
  auto& label = MakeUi("Label", canvas, {900, 240}).AddComponent<platform::Text>();
  label.text = "Ready";
  auto& ads = engine.Context<platform::services::LocalAdScreen>();
  // Runs a frame and tells whether it was drawn. The engine ticks even when nothing is drawn, so a
  // false answer also shows that the passing of time alone changes nothing in this scene.
  const auto drawn = [&] {
    engine.Tick(1.0f / 60.0f);
    return renderer.RenderIfChanged(engine, kWidth, kHeight);
  };
  ASSERT_TRUE(drawn());
  const RenderStats first = renderer.LastStats();
  Frame before{kWidth, kHeight, {}};
  ASSERT_TRUE(renderer.ReadPixels(kWidth, kHeight, before.rgba));
  EXPECT_FALSE(drawn());
  EXPECT_EQ(renderer.LastStats().drawCalls, first.drawCalls);  // what the picture shows
  Frame after{kWidth, kHeight, {}};
  ASSERT_TRUE(renderer.ReadPixels(kWidth, kHeight, after.rgba));
  EXPECT_EQ(after.rgba, before.rgba);

  // The order matters, since the changes build on each other: a notice must be up before it can
  // go, the countdown and the closing need the rewarded ad to be open, and the banner must be
  // shown before it is hidden. Invalidate stands out in that it alters nothing in the scene and
  // still has to bring a redraw.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"mesh moved",
       [&] {
         box.Object().SetPosition({0.5f, 0, 3});
       }},
      {"colour",
       [&] {
         cam.backgroundColor = Color{0.3f, 0.1f, 0.1f, 1};
       }},
      {"camera turned",
       [&] {
         cam.Object().SetEulerAngles({0, 5, 0});
       }},
      {"text", [&] { label.text = "Steady"; }},
      {"text colour", [&] { label.color = Color::Green(); }},
      {"notice", [&] { renderer.SetNotice("Visit https://cleanupcrew.example/terms"); }},
      {"notice gone", [&] { renderer.SetNotice(""); }},
      {"window uncovered", [&] { renderer.Invalidate(); }},
      {"ad banner",
       [&] {
         ads.ShowBanner({"ads/banner/1", "ads", platform::services::AdFormat::Banner,
                         platform::services::AdPosition::TopRight, "Cleanup Crew"});
       }},
      {"rewarded ad",
       [&] {
         platform::services::Overlay video;
         video.kind = platform::services::OverlayKind::Rewarded;
         // The engine's own ticks must not run this clock down, or the second look after opening
         // would find a new picture. It moves with the ad screen's Tick, which the next change
         // calls.
         video.secondsLeft = 5;
         ads.Open(std::move(video));
       }},
      {"countdown", [&] { ads.Tick(0.5); }},
      {"ad closed", [&] { ads.Close(); }},
      {"ad banner gone", [&] { ads.HideBanner("ads/banner/1"); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    // The first call has to see the change and the second has to find the picture settled. A
    // change that kept on causing redraws would fail the second.
    EXPECT_TRUE(drawn()) << what;
    EXPECT_FALSE(drawn()) << what;
  }
  // Render always draws (screenshots read the frame back).
  engine.Tick(1.0f / 60.0f);
  renderer.Render(engine, kWidth, kHeight);
  EXPECT_GT(renderer.LastStats().drawCalls, 0);
}

// Particles move every frame, so a scene with some is drawn every frame.
TEST_F(GlRendererTest, MovingParticlesAreDrawnEveryFrame) {
  MakeCamera();
  SceneObject& o = Make("Smoke");
  o.SetPosition({0, 0, 4});
  auto& ps = o.AddComponent<platform::ParticleSystem>();
  ps.startSpeed = 0.5f;
  ps.emissionRate = 60;
  // Ten frames to build up some particles, at about one a frame. The answers are ignored here, as
  // it is only once particles are flying that every frame has to be drawn.
  for (int i = 0; i < 10; ++i) {
    engine.Tick(1.0f / 60.0f);
    renderer.RenderIfChanged(engine, kWidth, kHeight);
  }
  for (int i = 0; i < 3; ++i) {
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(renderer.RenderIfChanged(engine, kWidth, kHeight)) << i;
  }
}

// The back end's notice sits in a dark band near the bottom, over the game's UI, its text
// inside the band; set to empty, it is gone.
TEST_F(GlRendererTest, NoticeShowsInABandOverTheUi) {
  MakeCamera();
  SceneObject& canvas = MakeCanvas();
  // A white sheet over the whole frame: the dark band shows up against it, and any place the band
  // does not cover reads as plain white.
  MakeUi("Sheet", canvas, {1920, 1080}).AddComponent<platform::Image>().color = Color::White();
  // The line break makes a notice of two lines, so the band has to be tall enough for both.
  renderer.SetNotice("Could not open a web browser.\nhttps://cleanupcrew.example/privacy");
  const Frame f = Draw();
  const Rgb white{255, 255, 255};
  // The band spans most of the width near the bottom; above it the UI shows.
  const int bandMiddle = static_cast<int>(kHeight * 0.03f + 20);
  // The middle comes to 5.4 + 20, cut to 25 pixels above the bottom, which is row 154. At x 20 the
  // band is dark; at x 5 the sheet still shows, so the band stops short of the frame's edges.
  EXPECT_LT(PixelAt(f, 20, kHeight - 1 - bandMiddle).r, 60);
  EXPECT_TRUE(Near(PixelAt(f, 5, kHeight - 1 - bandMiddle), white));  // beyond its ends
  EXPECT_TRUE(Near(PixelAt(f, kWidth / 2, kHeight / 2), white));
  int yellow = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgb p = PixelAt(f, x, kHeight - 1 - y);
      // Picks out the text by its colour: white has red and blue alike and the band is too dark,
      // so neither counts. Here y runs up from the bottom, and the text must stay below 2 * 25 + 4
      // = 54.
      if (p.r > 120 && p.r - p.b > 50) {
        ++yellow;
        EXPECT_LT(y, bandMiddle * 2 + 4) << "notice text above its band at " << x << "," << y;
      }
    }
  }
  // Without this, a notice with no text at all would pass, since the check inside the loop would
  // never run.
  EXPECT_GT(yellow, 50) << "the notice's text is missing";

  renderer.SetNotice("");
  const Frame cleared = Draw("_cleared");
  // The pixel that was dark under the band is the sheet's white again, so the band goes together
  // with its text.
  EXPECT_TRUE(Near(PixelAt(cleared, 20, kHeight - 1 - bandMiddle), white));
}

}  // namespace
