// The GL renderer's inside, shared by its source files: GL objects, the frame's draw lists and
// the steps of a frame. Only the renderer's own files include it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/ui/text.h"
#include "sdl/ad_screen_layout.h"
#include "sdl/gl_api.h"
#include "sdl/gl_renderer.h"
#include "sdl/render_cull.h"
#include "sdl/render_mesh.h"
#include "sdl/render_shaders.h"
#include "sdl/render_text.h"
#include "sdl/render_ui.h"

namespace platform {
class Graphic;
class MeshRenderer;
class Outline;
class ParticleSystem;
class SpriteRenderer;
struct Rect;
}  // namespace platform

namespace crewsdl {

inline constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The renderer's slot for a primitive mesh.
inline int MeshIndex(platform::PrimitiveMesh m) {
  return static_cast<int>(m);
}

// A vertex of the streamed geometry (sprites, particles, UI).
struct QuadVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  bool operator==(const QuadVertex&) const = default;
};

// A run of streamed vertices drawn with one texture.
struct Batch {
  GLuint texture = 0;
  GLint first = 0;
  GLsizei count = 0;
  bool operator==(const Batch&) const = default;
};

// A primitive mesh on the GPU.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  float radius = 0.0f;  // of the sphere about its origin that holds it, for culling
};

// The lit mesh program and its uniforms.
struct MeshProgramGl {
  GLuint id = 0;
  GLint mvp = -1, normalMatrix = -1, color = -1, texture = -1, lightDir = -1, lightColor = -1,
        sky = -1, ground = -1;
};
// The outline program and its uniforms.
struct OutlineProgramGl {
  GLuint id = 0;
  GLint mvp = -1, ndcPerPixel = -1, width = -1, color = -1;
};
// The unlit streamed-quad program and its uniforms.
struct QuadProgramGl {
  GLuint id = 0;
  GLint viewProj = -1, texture = -1;
};

// The GL texture of an engine texture, and the file it was loaded from.
struct TextureEntry {
  GLuint id = 0;
  std::string path;
  bool owned = false;  // false for the shared white and placeholder textures
};

// The GL copy of a font atlas.
struct AtlasTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
  int width = 0, height = 0;
};

// One mesh to draw this frame.
struct MeshDraw {
  int mesh = 0;  // index into the primitive meshes
  GLuint texture = 0;
  platform::Matrix4 model{1.0f};
  platform::Color color;
  float distance = 0;  // from the camera, for sorting transparent meshes
  bool mirrored = false;
  bool operator==(const MeshDraw&) const = default;
};

// One mesh outline to draw this frame.
struct OutlineDraw {
  int mesh = 0;
  platform::Matrix4 model{1.0f};
  platform::Color color;
  float width = 2.0f;
  bool operator==(const OutlineDraw&) const = default;
};

// One sprite to draw this frame.
struct SpriteDraw {
  const platform::SpriteRenderer* renderer = nullptr;
  platform::Matrix4 model{1.0f};
  GLuint texture = 0;
  float distance = 0;
};

// Where a text's glyph vertices sit in the stream, to turn atlas pixels into texture
// coordinates once the frame's glyphs are all in the atlas.
struct GlyphFixup {
  std::size_t first = 0, count = 0;
  FontAtlas* atlas = nullptr;
};

// What collecting the scene's objects needs to know of the camera, and the light it finds.
struct SceneCollect {
  platform::Log* log = nullptr;
  int cullingMask = 0;
  float particleDt = 0;  // particle time step of this draw (0 when the frame was drawn before)
  platform::Matrix4 view{1.0f};
  platform::Vector3 camRight{0}, camUp{0}, camForward{0}, camPos{0};
  Frustum frustum;  // what the camera sees; meshes wholly outside are not drawn
  bool haveLight = false;
  platform::Vector3 lightDir{0}, lightColor{0};
};

// The whole-frame facts a frame's picture depends on besides its draw lists.
struct FrameKey {
  int width = 0, height = 0;
  int screenWidth = 0, screenHeight = 0;
  platform::Color clear;
  bool camera = false;
  platform::Matrix4 view{1.0f}, proj{1.0f};
  platform::Vector3 lightDir{0}, lightColor{0};
  std::uint64_t uploads = 0;
  bool operator==(const FrameKey&) const = default;
};

// Maps a point of a UI element's rectangle (s, t in 0..1) to screen pixels.
struct RectFrame {
  platform::Vector2 origin, xAxis, yAxis;
  platform::Vector2 At(float s, float t) const { return origin + xAxis * s + yAxis * t; }
};

struct GlRenderer::Impl {
  GlApi gl;
  bool ready = false;
  bool es = false;
  std::string contentDir;
  std::string fallbackFont = kSystemFont;
  RenderStats stats;

  std::array<GpuMesh, 6> meshes{};
  MeshProgramGl meshProgram;
  OutlineProgramGl outlineProgram;
  QuadProgramGl quadProgram;
  GLuint whiteTexture = 0, placeholderTexture = 0, particleTexture = 0;
  GLuint streamVao = 0, streamVbo = 0;

  std::unordered_map<const platform::Texture*, TextureEntry> textures;
  const platform::Engine* lastEngine = nullptr;
  std::int64_t lastSimulatedFrame = -1;
  double lastAnimatedTime = 0.0;  // engine time of the last animator pass
  std::unique_ptr<FontLibrary> fonts;
  std::map<FontAtlas*, AtlasTexture> atlasTextures;

  // Per-frame lists, kept to reuse their memory.
  std::vector<MeshDraw> opaque, transparent;
  std::vector<OutlineDraw> outlines;
  std::vector<SpriteDraw> sprites;
  std::vector<const platform::Outline*> outlineComponents;
  std::vector<QuadVertex> stream;
  std::vector<Batch> spriteBatches, particleBatches, uiBatches;
  std::vector<GlyphFixup> fixups;
  std::vector<UiPoint> points;
  platform::Text keyLabel;  // scratch label for key badges (never added to an object)
  std::vector<PlacedGlyph> placed;

  // The back end's own notice over the game (empty: none), and its scratch label.
  std::string notice;
  platform::Text noticeLabel;
  // The rewarded countdown's progress (for its bar), and the ads' scratch label.
  RewardProgress rewardProgress;
  platform::Text adLabel;

  // What the last drawn frame was made of, to skip drawing a frame that would look the same.
  FrameKey drawnKey;
  std::vector<MeshDraw> drawnOpaque, drawnTransparent;
  std::vector<OutlineDraw> drawnOutlines;
  std::vector<QuadVertex> drawnStream;
  std::vector<Batch> drawnSpriteBatches, drawnParticleBatches, drawnUiBatches;
  RenderStats drawnStats;
  bool haveDrawn = false;
  std::uint64_t uploads = 0;  // textures made or changed so far

  ~Impl() { Release(); }

  // --- setup (gl_renderer.cpp) -----------------------------------------------------------------
  bool Init(const std::string& dir, std::string& error);
  GLuint Compile(GLenum stage, const std::string& source, const std::string& name,
                 std::string& error);
  GLuint BuildProgram(const ProgramSource& src, ShaderDialect dialect, std::string& error);
  void SetupPrograms(const GLuint ids[3]);
  GpuMesh Upload(const MeshData& data);
  void SetupStream();
  GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool smooth);
  void SetupTextures();
  void DropTextureCache();
  void Release();

  // --- assets (gl_renderer.cpp) ----------------------------------------------------------------
  // The GL texture of an engine texture: loaded on first use, the placeholder (with one error
  // line) when the file does not load.
  GLuint TextureOf(const platform::Texture* texture, platform::Log& log);
  GLuint AtlasTextureOf(FontAtlas& atlas);
  bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba);

  // --- frame and scene (gl_renderer_scene.cpp) -------------------------------------------------
  // Collects the frame and draws it; with onlyIfChanged, draws only when it differs from the
  // last frame drawn. True when it drew.
  bool Render(platform::Engine& engine, int width, int height, bool onlyIfChanged);
  void BeginFrame(platform::Engine& engine);
  // True when the collected frame looks like the last one drawn.
  bool SameAsDrawn(const FrameKey& key) const;
  void KeepDrawn(const FrameKey& key);
  void Draw(platform::Engine& engine, const FrameKey& key);
  void CollectScene(platform::Engine& engine, platform::Camera& camera,
                    const platform::Matrix4& view, platform::Vector3& lightDir,
                    platform::Vector3& lightColor);
  void CollectObject(platform::SceneObject& o, SceneCollect& c);
  void CollectOutlines();
  // The matrix a mesh renderer's primitive is drawn with (a model stands in as its box).
  static platform::Matrix4 MeshModel(const platform::MeshRenderer& mr,
                                     const platform::Matrix4& objectModel);
  // Queues the mesh unless it lies wholly outside the camera's view (then counted as culled).
  void AddMesh(const platform::MeshRenderer& mr, const platform::Matrix4& objectModel,
               const SceneCollect& c);
  void AddParticles(const platform::ParticleSystem& ps, const platform::Matrix4& model,
                    platform::Vector3 right, platform::Vector3 up);
  void AddSprites();
  static void Append(std::vector<Batch>& batches, GLuint texture, GLint first, GLsizei count);
  void DrawScene(const platform::Matrix4& view, const platform::Matrix4& proj,
                 platform::Vector3 lightDir, platform::Vector3 lightColor, int width, int height);
  void DrawLitMeshes(const platform::Matrix4& viewProj, platform::Vector3 lightDir,
                     platform::Vector3 lightColor);
  void DrawOutlines(const platform::Matrix4& viewProj, int width, int height);
  void DrawSpritesAndParticles(const platform::Matrix4& viewProj);
  void DrawMeshes(const std::vector<MeshDraw>& draws, const platform::Matrix4& viewProj);
  void DrawBatches(const std::vector<Batch>& batches);

  // --- UI (gl_renderer_ui.cpp) -----------------------------------------------------------------
  void PushUi(const RectFrame& f, const UiPoint& p, const platform::Color& c,
              platform::Vector2 offset);
  void CollectUi(platform::Engine& engine, int width, int height);
  void CollectGraphics(const std::vector<platform::Graphic*>& graphics, platform::Log& log,
                       platform::Vector2 renderScale);
  // A plain rectangle in one colour.
  void AddFill(const RectFrame& frame, const platform::Color& color);
  void AddNotice(platform::Vector2 screen, platform::Vector2 renderScale);
  void AddAdScreen(const platform::services::LocalAdScreen& ads, platform::Vector2 screen,
                   const platform::Rect& safeArea, float rewardDone, platform::Vector2 renderScale);
  // A button that a key also presses shows that key in a small badge at its top-right corner.
  void AddKeyHint(const platform::Image& image, const platform::Rect& local,
                  const platform::Matrix4& m, platform::Vector2 renderScale);
  void AddImage(const platform::Image& image, const RectFrame& frame, const platform::Color& color,
                const platform::Outline* outline, platform::Log& log);
  void AddText(const platform::Text& text, const RectFrame& frame, const platform::Rect& local,
               const platform::Matrix4& m, const platform::Color& color,
               const platform::Outline* outline, platform::Vector2 renderScale);
  void DrawUi(platform::Engine& engine, int width, int height);
};

}  // namespace crewsdl
