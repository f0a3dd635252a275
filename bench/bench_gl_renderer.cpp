// Cost of drawing a gameplay-like frame with the GL renderer at 1280x720 on SDL's offscreen
// driver (software GL on machines without a GPU): a lit room with props, stains and smoke, and a
// HUD canvas with panels, buttons, a progress bar and labels. glFinish is inside the timing.
// Set CREW_BENCH_PNG=/path.png to write the benchmarked frame out for looking at it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "sdl/gl_renderer.h"
#include "sdl/png_file.h"
#include "sdl/video_context.h"

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// One size serves the engine's screen, the offscreen context, each Render call and the PNG, so the
// HUD layout and the drawn frame agree only while all of them read these two constants.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Returns the material held by the engine's assets, not the local m, which is gone on return.
// Renderers keep its address, so it has to be the stored one.
platform::Material& Material(platform::Engine& e, const std::string& name, Color c) {
  platform::Material m;
  m.name = name;
  m.color = c;
  return e.Assets().AddMaterial(m);
}

// The renderer takes mat by pointer and shares it, so several objects may pass the same material,
// and mat must outlive them.
SceneObject& Mesh(platform::Engine& e, const std::string& name, platform::PrimitiveMesh mesh,
                  Vector3 pos, Vector3 scale, platform::Material& mat) {
  SceneObject& o = e.CreateObject(name);
  o.SetPosition(pos);
  o.SetLocalScale(scale);
  auto& mr = o.AddComponent<platform::MeshRenderer>();
  mr.mesh = mesh;
  mr.SetSharedMaterial(&mat);
  return o;
}

// Both anchors sit on one point of the parent, so size is the element's full size and does not
// stretch, and pos is counted from that point. With anchor {1, 0.5}, a pos of -170 lies 170 units
// in from the parent's right edge.
SceneObject& Ui(platform::Engine& e, const std::string& name, SceneObject& parent, Vector2 anchor,
                Vector2 pos, Vector2 size) {
  SceneObject& o = e.CreateObject(name, &parent);
  auto& rt = o.AddComponent<platform::RectTransform>();
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return o;
}

// Anchors from {0, 0} to {1, 1} spread the label over its parent, so it needs no size of its own.
// The Text is returned so that a caller can replace the white set here.
platform::Text& Label(platform::Engine& e, SceneObject& parent, const std::string& text, int size,
                      platform::TextAnchor align = platform::TextAnchor::MiddleCenter) {
  SceneObject& o = e.CreateObject("Label", &parent);
  o.AddComponent<platform::RectTransform>().SetAnchors({0, 0}, {1, 1});
  auto& t = o.AddComponent<platform::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = Color::White();
  t.alignment = align;
  return t;
}

// The room: floor, ceiling-less walls, ~50 props, stains, a smoke puff, the sun and the player's
// camera; then the HUD.
void BuildRoom(platform::Engine& e) {
  using platform::PrimitiveMesh;
  e.GetScreen().SetSize(kWidth, kHeight);
  SceneObject& sun = e.CreateObject("Directional Light");
  sun.SetEulerAngles({50, -30, 0});
  sun.AddComponent<platform::Light>();

  auto& floor = Material(e, "Floor", {0.55f, 0.55f, 0.58f, 1});
  auto& wall = Material(e, "Wall", {0.82f, 0.8f, 0.74f, 1});
  // The floor is 0.1 thick and centred at -0.05, which puts its top at y = 0. The walls are 3 high
  // and centred at 1.5, so they stand on it.
  Mesh(e, "Floor", PrimitiveMesh::Box, {0, -0.05f, 0}, {20, 0.1f, 20}, floor);
  Mesh(e, "WallN", PrimitiveMesh::Box, {0, 1.5f, 10}, {20, 3, 0.2f}, wall);
  Mesh(e, "WallS", PrimitiveMesh::Box, {0, 1.5f, -10}, {20, 3, 0.2f}, wall);
  Mesh(e, "WallE", PrimitiveMesh::Box, {10, 1.5f, 0}, {0.2f, 3, 20}, wall);
  Mesh(e, "WallW", PrimitiveMesh::Box, {-10, 1.5f, 0}, {0.2f, 3, 20}, wall);

  const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere,
                                 PrimitiveMesh::Capsule};
  std::vector<platform::Material*> mats;
  for (int i = 0; i < 6; ++i) {
    // f runs from 0 to 5/6, so red climbs from 0.3 to 0.8 while blue falls from 0.9 to 0.4.
    const float f = static_cast<float>(i) / 6.0f;
    mats.push_back(
        &Material(e, "Prop" + std::to_string(i), {0.3f + 0.6f * f, 0.5f, 0.9f - 0.6f * f, 1}));
  }
  // Ten columns 1.8 apart from x = -8.1 to 8.1, and five rows 3 apart starting at z = -2. Prop 23
  // is in column 3 of row 2, at x = -2.7 and z = 4.
  for (int i = 0; i < 50; ++i) {
    const float x = static_cast<float>(i % 10) * 1.8f - 8.1f;
    const float z = static_cast<float>(i / 10) * 3.0f - 2.0f;
    // Shape repeats every 4 props, size every 5 and material every 6. The three line up again only
    // after 60, so no two of the 50 props share all of them.
    const PrimitiveMesh kind = kinds[i % 4];
    const float h = kind == PrimitiveMesh::Box ? 0.4f : 0.5f;
    // The scale is a base size times a factor per axis: boxes are stretched to 1.3 in height, the
    // other shapes halved. Prop 23, a capsule, has base 0.6 + 0.05 * 3 = 0.75 and so a scale of
    // 0.75, 0.375, 0.75.
    SceneObject& prop = Mesh(e, "Prop" + std::to_string(i), kind, {x, h, z},
                             Vector3(0.6f + 0.05f * static_cast<float>(i % 5)) *
                                 Vector3(1, kind == PrimitiveMesh::Box ? 1.3f : 0.5f, 1),
                             *mats[static_cast<std::size_t>(i) % mats.size()]);
    prop.SetEulerAngles({0, static_cast<float>(i) * 17.0f, 0});
    // A single prop, a box in the second row, carries an outline, so the frame includes that work
    // exactly once.
    if (i == 12) prop.AddComponent<platform::Outline>().outlineColor = {1, 0.85f, 0.2f, 1};
  }

  platform::Sprite stain;
  stain.name = "Stain";
  stain.sizePixels = {100, 100};
  // All twenty stains point at this one stored sprite, so the reference from the assets is kept
  // and not the local stain.
  const platform::Sprite& stainSprite = e.Assets().AddSprite(stain);
  for (int i = 0; i < 20; ++i) {
    SceneObject& s = e.CreateObject("Stain" + std::to_string(i));
    // Raised 0.005 above the floor's top, since two surfaces at the same height would flicker
    // against each other in the depth test.
    s.SetPosition(
        {static_cast<float>(i % 5) * 1.5f - 3.0f, 0.005f, static_cast<float>(i / 5) * 1.2f + 0.5f});
    // 90 degrees about x lays the sprite flat, and the steps of 40 vary how each one is turned.
    s.SetEulerAngles({90, static_cast<float>(i) * 40.0f, 0});
    s.SetLocalScale(Vector3(0.8f));
    auto& sr = s.AddComponent<platform::SpriteRenderer>();
    sr.sprite = &stainSprite;
    sr.color = {0.45f, 0.05f, 0.04f, 0.8f};
  }
  SceneObject& smoke = e.CreateObject("Smoke");
  smoke.SetPosition({1.5f, 0.2f, 3.0f});
  // Positive pitch tips the camera below down, so -90 points the emitter straight up.
  smoke.SetEulerAngles({-90, 0, 0});
  auto& ps = smoke.AddComponent<platform::ParticleSystem>();
  ps.startColor = {0.8f, 0.8f, 0.8f, 0.35f};
  ps.startSize = 0.4f;
  ps.startSpeed = 0.6f;
  ps.startLifetime = 3.0f;
  // 40 a second living 3 seconds levels off at about 120 particles, reached after about 180 ticks
  // of 1/60 s. Changing the rate or the lifetime changes how much blended smoke is drawn.
  ps.emissionRate = 40;

  SceneObject& player = e.CreateObject("Player");
  player.SetPosition({0, 1, -6});
  SceneObject& camObj = e.CreateObject("Main Camera", &player);
  // Relative to the player at y = 1, which puts the eye at 1.6.
  camObj.SetLocalPosition({0, 0.6f, 0});
  camObj.SetLocalEulerAngles({15, 0, 0});
  camObj.SetTag("MainCamera");
  camObj.AddComponent<platform::Camera>().backgroundColor = {0.12f, 0.13f, 0.16f, 1};

  // HUD: top bar with money and a progress bar, a tool panel of buttons, an info box.
  SceneObject& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  SceneObject& top = Ui(e, "TopBar", canvas, {0.5f, 1}, {0, -60}, {1800, 100});
  top.AddComponent<platform::Image>().color = {0, 0, 0, 0.45f};
  Label(e, Ui(e, "Money", top, {0, 0.5f}, {170, 0}, {300, 80}), "$ 1,250", 48);
  Label(e, Ui(e, "Level", top, {1, 0.5f}, {-170, 0}, {300, 80}), "Level 3", 48);
  SceneObject& barBack = Ui(e, "Progress", top, {0.5f, 0.5f}, {0, 0}, {800, 40});
  barBack.AddComponent<platform::Image>().color = {0.2f, 0.2f, 0.2f, 1};
  // As large as the bar behind it: the Filled type cuts the image down instead of the rectangle
  // being resized. An amount of 0.62 shows 496 of the 800 units. The label's "62%" is typed by
  // hand and has to be changed along with it.
  SceneObject& fill = Ui(e, "Fill", barBack, {0.5f, 0.5f}, {0, 0}, {800, 40});
  auto& fillImage = fill.AddComponent<platform::Image>();
  fillImage.color = {0.3f, 0.8f, 0.35f, 1};
  fillImage.type = platform::ImageType::Filled;
  fillImage.fillMethod = platform::FillMethod::Horizontal;
  fillImage.SetFillAmount(0.62f);
  Label(e, barBack, "62% clean", 30);

  SceneObject& tools = Ui(e, "Tools", canvas, {1, 0}, {-160, 420}, {260, 760});
  tools.AddComponent<platform::Image>().color = {0, 0, 0, 0.35f};
  const char* names[] = {"Hand", "Mop", "Sponge", "Washer", "Bag", "Bucket"};
  for (int i = 0; i < 6; ++i) {
    SceneObject& b =
        Ui(e, names[i], tools, {0.5f, 1}, {0, -70.0f - 120.0f * static_cast<float>(i)}, {220, 100});
    b.AddComponent<platform::Image>().color = {0.95f, 0.95f, 0.95f, 0.9f};
    Label(e, b, std::string(names[i]) + " [" + std::to_string(i + 1) + "]", 34).color = {0.1f, 0.1f,
                                                                                         0.1f, 1};
  }
  SceneObject& info = Ui(e, "Info", canvas, {0.5f, 0}, {0, 140}, {1100, 160});
  info.AddComponent<platform::Image>().color = {0, 0, 0, 0.55f};
  Label(e, info,
        "Clean every stain in the kitchen, bag the trash and carry the bucket back to the van "
        "before the police arrive.",
        36);
  SceneObject& joystick = Ui(e, "Joystick", canvas, {0, 0}, {220, 220}, {260, 260});
  auto& ring = joystick.AddComponent<platform::Image>();
  ring.color = {1, 1, 1, 0.25f};
  ring.type = platform::ImageType::Filled;
  ring.fillMethod = platform::FillMethod::Radial360;
  // Three quarters of a full turn, so 270 degrees of the image are drawn, which exercises the
  // radial fill beside the bar's horizontal one.
  ring.SetFillAmount(0.75f);
  Ui(e, "Knob", joystick, {0.5f, 0.5f}, {0, 0}, {110, 110}).AddComponent<platform::Image>().color =
      {1, 1, 1, 0.6f};
  Label(e, Ui(e, "Timer", canvas, {0.5f, 1}, {0, -150}, {400, 60}), "02:35", 44);
}

// The context is opened before the renderer is initialised, because GL calls need a current
// context. Locals are destroyed in reverse order, so the engine goes first, then the renderer, and
// the context last. If either setup step fails, the benchmark is reported as skipped with the
// reason.
void BM_GlRenderGameplayFrame(benchmark::State& state) {
  crewsdl::VideoContext video;
  crewsdl::VideoSettings settings;
  settings.kind = crewsdl::VideoKind::Offscreen;
  settings.width = kWidth;
  settings.height = kHeight;
  // With vsync on, a frame could wait for the display and the timing would measure that wait.
  settings.vsync = false;
  std::string error;
  if (!video.Open(settings, error)) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  crewsdl::GlRenderer renderer;
  if (!renderer.Init(std::string(CREW_SOURCE_DIR) + "/content", error)) {
    state.SkipWithError(("renderer: " + error).c_str());
    return;
  }
  // The fixed seed keeps random choices alike between runs, so their times can be compared.
  platform::Engine engine(
      platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1});
  BuildRoom(engine);
  // Thirty ticks are half a second, enough for about 20 particles. Finishing each frame keeps
  // queued GL work from spilling into the first timed one.
  for (int i = 0; i < 30; ++i) {  // warm up: glyph atlases, particles in the air
    engine.Tick(1.0f / 60.0f);
    renderer.Render(engine, kWidth, kHeight);
    video.Finish();
  }
  std::vector<double> ms;
  for (auto _ : state) {
    // The tick comes before t0, so simulation is not counted. Finish comes before t1 because GL
    // may only queue commands, and Render alone could return before the drawing is done.
    engine.Tick(1.0f / 60.0f);
    const auto t0 = std::chrono::steady_clock::now();
    renderer.Render(engine, kWidth, kHeight);
    video.Finish();
    const auto t1 = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    // Kept for the percentiles below, as the library itself reports only the mean of the iteration
    // times.
    ms.push_back(seconds * 1000.0);
  }
  if (!ms.empty()) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    // Integer arithmetic keeps the index below the size for any non-empty list: 200 samples give
    // 180, and one sample gives 0. The median of an even count is the upper of the two middle
    // values.
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
  }
  // These counts describe the last frame drawn, not an average over the run.
  const crewsdl::RenderStats& s = renderer.LastStats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["meshes"] = s.meshes;
  state.counters["ui_graphics"] = s.graphics;
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  state.SetLabel(video.Describe());
  // Written after the loop, so it costs no measured time. The library may call this function
  // several times while it settles the iteration count, and each call writes the file again.
  if (const char* png = std::getenv("CREW_BENCH_PNG")) {
    crewsdl::WriteFramePng(renderer, kWidth, kHeight, png, error);
  }
}
// Manual time makes the library use the value given to SetIterationTime. The 3 seconds are
// therefore counted in render time, and the whole run takes longer because of the ticks.
BENCHMARK(BM_GlRenderGameplayFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
