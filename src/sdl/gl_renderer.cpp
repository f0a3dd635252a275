#include "sdl/gl_renderer.h"

#include <GL/glcorearb.h>  // types, constants and function pointer types only
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "sdl/render_image.h"
#include "sdl/render_mesh.h"
#include "sdl/render_shaders.h"
#include "sdl/render_text.h"
#include "sdl/render_ui.h"

namespace crewsdl {

namespace {

using platform::Color;
using platform::Matrix4;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Ambient light from above and from below, so faces away from the sun stay readable.
constexpr platform::Vector3 kSkyAmbient(0.40f, 0.41f, 0.45f);
constexpr platform::Vector3 kGroundAmbient(0.26f, 0.24f, 0.23f);
// Light for scenes without a directional light: from above, behind the viewer's left shoulder.
constexpr platform::Vector3 kDefaultLightColor(0.85f, 0.85f, 0.85f);

// The GL 3.3 core / GLES 3.0 functions the renderer calls, loaded through SDL.
#define CREW_GL_FUNCTIONS(X)                                   \
  X(PFNGLGETSTRINGPROC, GetString)                             \
  X(PFNGLGETERRORPROC, GetError)                               \
  X(PFNGLVIEWPORTPROC, Viewport)                               \
  X(PFNGLCLEARCOLORPROC, ClearColor)                           \
  X(PFNGLCLEARPROC, Clear)                                     \
  X(PFNGLENABLEPROC, Enable)                                   \
  X(PFNGLDISABLEPROC, Disable)                                 \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
  X(PFNGLDEPTHMASKPROC, DepthMask)                             \
  X(PFNGLCULLFACEPROC, CullFace)                               \
  X(PFNGLFRONTFACEPROC, FrontFace)                             \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                     \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
  X(PFNGLREADPIXELSPROC, ReadPixels)                           \
  X(PFNGLCREATESHADERPROC, CreateShader)                       \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
  X(PFNGLDELETESHADERPROC, DeleteShader)                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
  X(PFNGLATTACHSHADERPROC, AttachShader)                       \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                             \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)               \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData)                           \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
  X(PFNGLGENTEXTURESPROC, GenTextures)                         \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                     \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                   \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)

struct GlApi {
#define CREW_GL_DECLARE(type, name) type name = nullptr;
  CREW_GL_FUNCTIONS(CREW_GL_DECLARE)
#undef CREW_GL_DECLARE

  // False with the names of the functions the context lacks.
  bool Load(std::string& missing) {
    missing.clear();
#define CREW_GL_LOAD(type, name)                                    \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    CREW_GL_FUNCTIONS(CREW_GL_LOAD)
#undef CREW_GL_LOAD
    return missing.empty();
  }
};

// A vertex of the streamed geometry (sprites, particles, UI).
struct QuadVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

// A run of streamed vertices drawn with one texture.
struct Batch {
  GLuint texture = 0;
  GLint first = 0;
  GLsizei count = 0;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

struct MeshProgramGl {
  GLuint id = 0;
  GLint mvp = -1, normalMatrix = -1, color = -1, texture = -1, lightDir = -1, lightColor = -1,
        sky = -1, ground = -1;
};
struct OutlineProgramGl {
  GLuint id = 0;
  GLint mvp = -1, ndcPerPixel = -1, width = -1, color = -1;
};
struct QuadProgramGl {
  GLuint id = 0;
  GLint viewProj = -1, texture = -1;
};

struct TextureEntry {
  GLuint id = 0;
  std::string path;
  bool owned = false;  // false for the shared white and placeholder textures
};

struct AtlasTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
  int width = 0, height = 0;
};

// One mesh to draw this frame.
struct MeshDraw {
  int mesh = 0;  // index into the primitive meshes
  GLuint texture = 0;
  Matrix4 model{1.0f};
  Color color;
  float distance = 0;  // from the camera, for sorting transparent meshes
  bool mirrored = false;
};

struct OutlineDraw {
  int mesh = 0;
  Matrix4 model{1.0f};
  Color color;
  float width = 2.0f;
};

struct SpriteDraw {
  const platform::SpriteRenderer* renderer = nullptr;
  Matrix4 model{1.0f};
  GLuint texture = 0;
  float distance = 0;
};

// Where a text's glyph vertices sit in the stream, to turn atlas pixels into texture
// coordinates once the frame's glyphs are all in the atlas.
struct GlyphFixup {
  std::size_t first = 0, count = 0;
  FontAtlas* atlas = nullptr;
};

int MeshIndex(platform::PrimitiveMesh m) {
  return static_cast<int>(m);
}

}  // namespace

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

  ~Impl() { Release(); }

  // --- setup -----------------------------------------------------------------------------------

  bool Init(const std::string& dir, std::string& error) {
    Release();
    contentDir = dir;
    if (!SDL_GL_GetCurrentContext()) {
      error = "no current GL context";
      return false;
    }
    std::string missing;
    if (!gl.Load(missing)) {
      error = "GL functions missing: " + missing;
      return false;
    }
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    es = version && std::strstr(version, "OpenGL ES") != nullptr;
    const ShaderDialect dialect = es ? ShaderDialect::Es : ShaderDialect::Desktop;
    GLuint ids[3] = {0, 0, 0};
    const ProgramSource* sources[3] = {&MeshProgram(), &OutlineProgram(), &QuadProgram()};
    for (int i = 0; i < 3; ++i) {
      ids[i] = BuildProgram(*sources[i], dialect, error);
      if (!ids[i]) {
        for (GLuint id : ids) {
          if (id) gl.DeleteProgram(id);
        }
        return false;
      }
    }
    SetupPrograms(ids);
    for (platform::PrimitiveMesh m :
         {platform::PrimitiveMesh::Box, platform::PrimitiveMesh::Plane,
          platform::PrimitiveMesh::Quad, platform::PrimitiveMesh::Cylinder,
          platform::PrimitiveMesh::Sphere, platform::PrimitiveMesh::Capsule}) {
      meshes[static_cast<std::size_t>(MeshIndex(m))] = Upload(BuildPrimitive(m));
    }
    SetupStream();
    SetupTextures();
    fonts = std::make_unique<FontLibrary>(contentDir, fallbackFont);
    ready = true;
    return true;
  }

  GLuint Compile(GLenum stage, const std::string& source, const std::string& name,
                 std::string& error) {
    GLuint shader = gl.CreateShader(stage);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {0};
      gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
      error = "shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              ") does not compile: " + log;
      gl.DeleteShader(shader);
      return 0;
    }
    return shader;
  }

  GLuint BuildProgram(const ProgramSource& src, ShaderDialect dialect, std::string& error) {
    const std::string name(src.name);
    GLuint vs = Compile(GL_VERTEX_SHADER, ComposeShader(dialect, ShaderStage::Vertex, src.vertex),
                        name, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER,
                        ComposeShader(dialect, ShaderStage::Fragment, src.fragment), name, error);
    if (!fs) {
      gl.DeleteShader(vs);
      return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {0};
      gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
      error = "program '" + name + "' does not link: " + log;
      gl.DeleteProgram(program);
      return 0;
    }
    return program;
  }

  void SetupPrograms(const GLuint ids[3]) {
    MeshProgramGl& m = meshProgram;
    m.id = ids[0];
    m.mvp = gl.GetUniformLocation(m.id, "uMvp");
    m.normalMatrix = gl.GetUniformLocation(m.id, "uNormalMatrix");
    m.color = gl.GetUniformLocation(m.id, "uColor");
    m.texture = gl.GetUniformLocation(m.id, "uTexture");
    m.lightDir = gl.GetUniformLocation(m.id, "uLightDir");
    m.lightColor = gl.GetUniformLocation(m.id, "uLightColor");
    m.sky = gl.GetUniformLocation(m.id, "uSkyColor");
    m.ground = gl.GetUniformLocation(m.id, "uGroundColor");
    OutlineProgramGl& o = outlineProgram;
    o.id = ids[1];
    o.mvp = gl.GetUniformLocation(o.id, "uMvp");
    o.ndcPerPixel = gl.GetUniformLocation(o.id, "uNdcPerPixel");
    o.width = gl.GetUniformLocation(o.id, "uWidth");
    o.color = gl.GetUniformLocation(o.id, "uColor");
    QuadProgramGl& q = quadProgram;
    q.id = ids[2];
    q.viewProj = gl.GetUniformLocation(q.id, "uViewProj");
    q.texture = gl.GetUniformLocation(q.id, "uTexture");
    gl.UseProgram(m.id);
    gl.Uniform1i(m.texture, 0);
    gl.UseProgram(q.id);
    gl.Uniform1i(q.texture, 0);
    gl.UseProgram(0);
  }

  GpuMesh Upload(const MeshData& data) {
    GpuMesh m;
    gl.GenVertexArrays(1, &m.vao);
    gl.BindVertexArray(m.vao);
    gl.GenBuffers(1, &m.vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl.BufferData(GL_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                  data.vertices.data(), GL_STATIC_DRAW);
    gl.GenBuffers(1, &m.ibo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    gl.BindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    return m;
  }

  void SetupStream() {
    gl.GenVertexArrays(1, &streamVao);
    gl.BindVertexArray(streamVao);
    gl.GenBuffers(1, &streamVbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo);
    const GLsizei stride = sizeof(QuadVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(QuadVertex, r)));
    gl.BindVertexArray(0);
  }

  GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool smooth) {
    GLuint id = 0;
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (smooth) {
      gl.GenerateMipmap(GL_TEXTURE_2D);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return id;
  }

  void SetupTextures() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture = MakeTexture(1, 1, white, false);
    const RgbaImage placeholder = PlaceholderImage();
    placeholderTexture =
        MakeTexture(placeholder.width, placeholder.height, placeholder.pixels.data(), false);
    // A soft round dot for particles.
    constexpr int kDot = 32;
    std::vector<std::uint8_t> dot(kDot * kDot * 4, 255);
    for (int y = 0; y < kDot; ++y) {
      for (int x = 0; x < kDot; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
        const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::clamp((1.0f - r) * 2.5f, 0.0f, 1.0f);
        dot[static_cast<std::size_t>(y * kDot + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
      }
    }
    particleTexture = MakeTexture(kDot, kDot, dot.data(), true);
  }

  void DropTextureCache() {
    for (auto& [texture, entry] : textures) {
      if (entry.owned) gl.DeleteTextures(1, &entry.id);
    }
    textures.clear();
  }

  void Release() {
    if (!ready) return;
    DropTextureCache();
    for (auto& [atlas, tex] : atlasTextures) gl.DeleteTextures(1, &tex.id);
    atlasTextures.clear();
    fonts.reset();
    for (GpuMesh& m : meshes) {
      gl.DeleteBuffers(1, &m.vbo);
      gl.DeleteBuffers(1, &m.ibo);
      gl.DeleteVertexArrays(1, &m.vao);
      m = GpuMesh{};
    }
    gl.DeleteBuffers(1, &streamVbo);
    gl.DeleteVertexArrays(1, &streamVao);
    for (GLuint* t : {&whiteTexture, &placeholderTexture, &particleTexture}) {
      gl.DeleteTextures(1, t);
      *t = 0;
    }
    gl.DeleteProgram(meshProgram.id);
    gl.DeleteProgram(outlineProgram.id);
    gl.DeleteProgram(quadProgram.id);
    ready = false;
  }

  // --- assets ----------------------------------------------------------------------------------

  // The GL texture of an engine texture: loaded on first use, the placeholder (with one error
  // line) when the file does not load.
  GLuint TextureOf(const platform::Texture* texture, platform::Log& log) {
    if (!texture) return whiteTexture;
    auto it = textures.find(texture);
    if (it != textures.end()) {
      if (it->second.path == texture->path) return it->second.id;
      if (it->second.owned) gl.DeleteTextures(1, &it->second.id);
      textures.erase(it);
    }
    TextureEntry entry;
    entry.path = texture->path;
    if (texture->path.empty()) {
      entry.id = whiteTexture;  // made in code; nothing to load
    } else {
      const std::string file = (std::filesystem::path(contentDir) / texture->path).string();
      RgbaImage image;
      std::string why;
      if (LoadImageFile(file, image, why)) {
        entry.id = MakeTexture(image.width, image.height, image.pixels.data(), true);
        entry.owned = true;
      } else {
        entry.id = placeholderTexture;
        log.Error("Texture '" + texture->name + "' could not be loaded from " + file + " (" + why +
                  "); drawing a placeholder");
      }
    }
    textures.emplace(texture, entry);
    return entry.id;
  }

  GLuint AtlasTextureOf(FontAtlas& atlas) {
    AtlasTexture& t = atlasTextures[&atlas];
    if (t.id && t.version == atlas.Version()) return t.id;
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!t.id) {
      gl.GenTextures(1, &t.id);
      gl.BindTexture(GL_TEXTURE_2D, t.id);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      // Coverage in red becomes white with that alpha.
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
      gl.BindTexture(GL_TEXTURE_2D, t.id);
    }
    if (t.width != atlas.Width() || t.height != atlas.Height()) {
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED,
                    GL_UNSIGNED_BYTE, atlas.Pixels().data());
      t.width = atlas.Width();
      t.height = atlas.Height();
    } else {
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.Width(), atlas.Height(), GL_RED,
                       GL_UNSIGNED_BYTE, atlas.Pixels().data());
    }
    t.version = atlas.Version();
    return t.id;
  }

  // --- frame -----------------------------------------------------------------------------------

  void Render(platform::Engine& engine, int width, int height) {
    stats = RenderStats{};
    if (!ready || width <= 0 || height <= 0) return;
    if (&engine != lastEngine) {
      DropTextureCache();  // pointers of another engine's assets mean nothing here
      lastEngine = &engine;
      lastSimulatedFrame = -1;
    }
    opaque.clear();
    transparent.clear();
    outlines.clear();
    sprites.clear();
    outlineComponents.clear();
    stream.clear();
    spriteBatches.clear();
    particleBatches.clear();
    uiBatches.clear();
    fixups.clear();

    platform::Camera* camera = platform::Camera::Main(engine);
    Matrix4 view(1.0f), proj(1.0f);
    Color clear{0, 0, 0, 1};
    if (camera) {
      view = camera->ViewMatrix();
      proj = camera->ProjectionMatrix();
      if (camera->clearFlags == platform::CameraClear::SolidColor ||
          camera->clearFlags == platform::CameraClear::Skybox) {
        clear = camera->backgroundColor;
      }
    }
    Vector3 lightDir = glm::normalize(Vector3(-0.35f, 0.85f, -0.4f));
    Vector3 lightColor = kDefaultLightColor;
    if (camera) CollectScene(engine, *camera, view, lightDir, lightColor);
    CollectUi(engine, width, height);

    gl.Viewport(0, 0, width, height);
    gl.ClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.ActiveTexture(GL_TEXTURE0);
    if (!stream.empty()) {
      gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo);
      gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(QuadVertex)),
                    stream.data(), GL_STREAM_DRAW);
    }
    if (camera) DrawScene(view, proj, lightDir, lightColor, width, height);
    DrawUi(engine, width, height);
    for (const FontAtlas* gone : fonts->EndFrame()) {
      auto it = atlasTextures.find(const_cast<FontAtlas*>(gone));
      if (it == atlasTextures.end()) continue;
      gl.DeleteTextures(1, &it->second.id);
      atlasTextures.erase(it);
    }
    gl.BindVertexArray(0);
    gl.UseProgram(0);
    gl.DepthMask(GL_TRUE);
  }

  void CollectScene(platform::Engine& engine, platform::Camera& camera, const Matrix4& view,
                    Vector3& lightDir, Vector3& lightColor) {
    platform::Log& log = engine.GetLog();
    const int mask = camera.cullingMask;
    // Particles move once per engine frame, however often the frame is drawn.
    const std::int64_t frame = engine.GetTime().frameCount;
    const float dt = frame != lastSimulatedFrame ? engine.GetTime().deltaTime : 0.0f;
    lastSimulatedFrame = frame;
    const Vector3 camRight = camera.Object().Right();
    const Vector3 camUp = camera.Object().Up();
    const Vector3 camForward = camera.Object().Forward();
    const Vector3 camPos = camera.Object().Position();
    bool haveLight = false;
    engine.ForEachObject([&](platform::SceneObject& o) {
      if (!o.ActiveInHierarchy()) return;
      const int layer = o.Layer();
      const bool visible = layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
      bool haveModel = false;
      Matrix4 model(1.0f);
      const auto modelMatrix = [&]() -> const Matrix4& {
        if (!haveModel) {
          model = o.LocalToWorldMatrix();
          haveModel = true;
        }
        return model;
      };
      for (const auto& owned : o.Components()) {
        platform::Component* c = owned.get();
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        if (auto* mr = dynamic_cast<platform::MeshRenderer*>(c)) {
          if (visible) AddMesh(*mr, modelMatrix(), view, log);
        } else if (auto* sr = dynamic_cast<platform::SpriteRenderer*>(c)) {
          if (visible && sr->sprite) {
            SpriteDraw d;
            d.renderer = sr;
            d.model = modelMatrix();
            d.texture = TextureOf(sr->sprite->texture, log);
            d.distance = glm::dot(Vector3(d.model[3]) - camPos, camForward);
            sprites.push_back(d);
          }
        } else if (auto* ps = dynamic_cast<platform::ParticleSystem*>(c)) {
          ps->Simulate(dt);
          if (visible && ps->ParticleCount() > 0) {
            AddParticles(*ps, modelMatrix(), camRight, camUp);
          }
        } else if (auto* light = dynamic_cast<platform::Light*>(c)) {
          if (!haveLight && light->type == platform::LightType::Directional) {
            haveLight = true;
            lightDir = -glm::normalize(o.Forward());
            lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
          }
        } else if (auto* outline = dynamic_cast<platform::Outline*>(c)) {
          if (visible) outlineComponents.push_back(outline);
        }
      }
    });
    // Particles went into the stream first; sprites follow, sorted and batched.
    AddSprites();
    for (const platform::Outline* outline : outlineComponents) {
      for (platform::MeshRenderer* mr :
           outline->Object().GetComponentsInChildren<platform::MeshRenderer>()) {
        if (!mr->IsActiveAndEnabled()) continue;
        OutlineDraw d;
        d.mesh = mr->model.empty() ? MeshIndex(mr->mesh) : MeshIndex(platform::PrimitiveMesh::Box);
        d.model = MeshModel(*mr, mr->Object().LocalToWorldMatrix());
        d.color = outline->outlineColor;
        d.width = outline->outlineWidth;
        outlines.push_back(d);
      }
    }
    // Opaque meshes front to back (hidden fragments fail the depth test before shading), the
    // see-through ones back to front.
    std::sort(opaque.begin(), opaque.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    std::sort(transparent.begin(), transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
  }

  // The matrix a mesh renderer's primitive is drawn with (a model stands in as its box).
  static Matrix4 MeshModel(const platform::MeshRenderer& mr, const Matrix4& objectModel) {
    if (mr.model.empty()) return objectModel;
    const platform::Bounds& b = mr.modelBounds;
    return objectModel * glm::translate(Matrix4(1.0f), b.center) *
           glm::scale(Matrix4(1.0f), b.extents * 2.0f);
  }

  void AddMesh(const platform::MeshRenderer& mr, const Matrix4& objectModel, const Matrix4& view,
               platform::Log& log) {
    MeshDraw d;
    d.mesh = mr.model.empty() ? MeshIndex(mr.mesh) : MeshIndex(platform::PrimitiveMesh::Box);
    d.model = MeshModel(mr, objectModel);
    d.texture = TextureOf(mr.ResolvedTexture(), log);
    d.color = mr.ResolvedColor();
    d.color.a = std::clamp(mr.ResolvedFloat("_Transparency", d.color.a), 0.0f, 1.0f);
    d.mirrored = glm::determinant(Matrix4(d.model)) < 0.0f;
    d.distance = -(view * d.model[3]).z;
    if (d.color.a <= 0.0f) return;
    (d.color.a < 0.999f ? transparent : opaque).push_back(d);
  }

  void AddParticles(const platform::ParticleSystem& ps, const Matrix4& model, Vector3 right,
                    Vector3 up) {
    Batch batch{particleTexture, static_cast<GLint>(stream.size()), 0};
    for (const platform::Particle& p : ps.Particles()) {
      const Vector3 centre = Vector3(model * Vector4(p.position, 1.0f));
      const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      Color c = p.color;
      const float left = p.lifetime > 0 ? (p.lifetime - p.age) / p.lifetime : 1.0f;
      c.a *= std::clamp(left * 4.0f, 0.0f, 1.0f);  // fade out over the last quarter of life
      const Vector3 q[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
      const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k : {0, 1, 2, 0, 2, 3}) {
        stream.push_back({q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a});
      }
      ++stats.particles;
    }
    batch.count = static_cast<GLsizei>(stream.size()) - batch.first;
    particleBatches.push_back(batch);
  }

  void AddSprites() {
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
      if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
      }
      return a.distance > b.distance;
    });
    for (const SpriteDraw& d : sprites) {
      const platform::SpriteRenderer& sr = *d.renderer;
      const platform::Bounds b = sr.sprite->LocalBounds();
      const Vector3 lo = b.center - b.extents, hi = b.center + b.extents;
      const Vector3 local[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
      float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
      if (sr.flipX) std::swap(u0, u1);
      if (sr.flipY) std::swap(v0, v1);
      const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      const Color& c = sr.color;
      const GLint first = static_cast<GLint>(stream.size());
      for (int k : {0, 1, 2, 0, 2, 3}) {
        const Vector3 w = Vector3(d.model * Vector4(local[k], 1.0f));
        stream.push_back({w.x, w.y, w.z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a});
      }
      Append(spriteBatches, d.texture, first, 6);
      ++stats.sprites;
    }
  }

  static void Append(std::vector<Batch>& batches, GLuint texture, GLint first, GLsizei count) {
    if (count <= 0) return;
    if (!batches.empty() && batches.back().texture == texture &&
        batches.back().first + batches.back().count == first) {
      batches.back().count += count;
    } else {
      batches.push_back({texture, first, count});
    }
  }

  // --- UI --------------------------------------------------------------------------------------

  // Maps a point of a UI element's rectangle (s, t in 0..1) to screen pixels.
  struct RectFrame {
    Vector2 origin, xAxis, yAxis;
    Vector2 At(float s, float t) const { return origin + xAxis * s + yAxis * t; }
  };

  void PushUi(const RectFrame& f, const UiPoint& p, const Color& c, Vector2 offset) {
    const Vector2 at = f.At(p.s, p.t) + offset;
    stream.push_back({at.x, at.y, 0.0f, p.u, p.v, c.r, c.g, c.b, c.a});
  }

  void CollectUi(platform::Engine& engine, int width, int height) {
    const std::vector<platform::Graphic*> graphics = engine.Ui().Graphics();
    if (graphics.empty()) return;
    platform::Log& log = engine.GetLog();
    const platform::Screen& screen = engine.GetScreen();
    const float screenH =
        screen.Height() > 0 ? static_cast<float>(screen.Height()) : static_cast<float>(height);
    const float screenW =
        screen.Width() > 0 ? static_cast<float>(screen.Width()) : static_cast<float>(width);
    // Render pixels per screen pixel (the same unless the back end renders at another size).
    const Vector2 renderScale(static_cast<float>(width) / screenW,
                              static_cast<float>(height) / screenH);
    for (platform::Graphic* g : graphics) {
      const Color color = g->DrawColor();
      if (color.a <= 0.001f) continue;
      platform::RectTransform& rt = g->Rect();
      rt.SyncChain();
      const platform::Rect local = rt.LocalRect();
      if (local.width <= 0 || local.height <= 0) continue;
      const Matrix4 m = g->Object().LocalToWorldMatrix();
      const Vector2 p00 = Vector2(m * Vector4(local.x, local.y, 0, 1));
      const Vector2 p10 = Vector2(m * Vector4(local.XMax(), local.y, 0, 1));
      const Vector2 p01 = Vector2(m * Vector4(local.x, local.YMax(), 0, 1));
      const RectFrame frame{p00, p10 - p00, p01 - p00};
      const platform::Outline* outline = g->Object().GetComponent<platform::Outline>();
      if (outline && !outline->IsActiveAndEnabled()) outline = nullptr;
      if (auto* image = dynamic_cast<platform::Image*>(g)) {
        AddImage(*image, frame, color, outline, log);
        AddKeyHint(*image, local, m, renderScale);
      } else if (auto* text = dynamic_cast<platform::Text*>(g)) {
        AddText(*text, frame, local, m, color, outline, renderScale);
      } else {
        continue;
      }
      ++stats.graphics;
    }
    for (const std::string& error : fonts->TakeErrors()) log.Error(error);
    // Glyph vertices carry atlas pixels until every glyph of the frame is in its atlas.
    for (const GlyphFixup& f : fixups) {
      const float w = static_cast<float>(f.atlas->Width());
      const float h = static_cast<float>(f.atlas->Height());
      for (std::size_t i = f.first; i < f.first + f.count; ++i) {
        stream[i].u /= w;
        stream[i].v /= h;
      }
    }
  }

  // A button that a key also presses shows that key in a small badge at its top-right corner.
  void AddKeyHint(const platform::Image& image, const platform::Rect& local, const Matrix4& m,
                  Vector2 renderScale) {
    const auto* shortcut = image.Object().GetComponent<platform::KeyShortcut>();
    if (!shortcut || !shortcut->IsActiveAndEnabled() || shortcut->key.empty()) return;
    const auto* button = image.Object().GetComponent<platform::Button>();
    if (!button || !button->Interactable()) return;
    std::string label = shortcut->key;
    if (label == "return" || label == "enter") {
      label = "Enter";
    } else if (label == "escape") {
      label = "Esc";
    } else if (label.size() == 1) {
      label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    } else {
      label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    }
    const float h = std::min(local.height * 0.34f, 44.0f);
    const float w = std::max(h, h * 0.42f * static_cast<float>(label.size()) + h * 0.5f);
    const float margin = h * 0.18f;
    const platform::Rect badge{local.XMax() - w - margin, local.YMax() - h - margin, w, h};
    const Vector2 q00 = Vector2(m * Vector4(badge.x, badge.y, 0, 1));
    const Vector2 q10 = Vector2(m * Vector4(badge.XMax(), badge.y, 0, 1));
    const Vector2 q01 = Vector2(m * Vector4(badge.x, badge.YMax(), 0, 1));
    const RectFrame frame{q00, q10 - q00, q01 - q00};
    points.clear();
    AppendImageTriangles(ImageShape{}, points);
    const GLint first = static_cast<GLint>(stream.size());
    for (const UiPoint& p : points) PushUi(frame, p, Color{0, 0, 0, 0.45f}, Vector2(0));
    Append(uiBatches, whiteTexture, first, static_cast<GLsizei>(points.size()));
    keyLabel.text = label;
    keyLabel.fontSize = static_cast<int>(h * 0.6f);
    keyLabel.alignment = platform::TextAnchor::MiddleCenter;
    keyLabel.color = Color{1, 1, 1, 0.9f};
    AddText(keyLabel, frame, badge, m, keyLabel.color, nullptr, renderScale);
  }

  void AddImage(const platform::Image& image, const RectFrame& frame, const Color& color,
                const platform::Outline* outline, platform::Log& log) {
    points.clear();
    AppendImageTriangles(ShapeOf(image, {glm::length(frame.xAxis), glm::length(frame.yAxis)}),
                         points);
    if (points.empty()) return;
    const GLuint texture = image.sprite ? TextureOf(image.sprite->texture, log) : whiteTexture;
    if (outline) {
      const float w = outline->outlineWidth;
      const Color oc{outline->outlineColor.r, outline->outlineColor.g, outline->outlineColor.b,
                     outline->outlineColor.a * color.a};
      const GLint first = static_cast<GLint>(stream.size());
      for (Vector2 offset : {Vector2(w, w), Vector2(-w, w), Vector2(w, -w), Vector2(-w, -w)}) {
        for (const UiPoint& p : points) PushUi(frame, p, oc, offset);
      }
      Append(uiBatches, texture, first, static_cast<GLsizei>(stream.size()) - first);
    }
    const GLint first = static_cast<GLint>(stream.size());
    for (const UiPoint& p : points) PushUi(frame, p, color, Vector2(0));
    Append(uiBatches, texture, first, static_cast<GLsizei>(points.size()));
  }

  void AddText(const platform::Text& text, const RectFrame& frame, const platform::Rect& local,
               const Matrix4& m, const Color& color, const platform::Outline* outline,
               Vector2 renderScale) {
    if (text.text.empty()) return;
    // Screen pixels per canvas unit of this element (its world scale), and the font size in
    // the pixels actually rendered.
    const float unitToScreen = glm::length(Vector3(m[1]));
    const float unitToRender = unitToScreen * renderScale.y;
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * unitToRender));
    if (pixelSize < 1) return;
    FontAtlas* atlas = fonts->Atlas(text.font, pixelSize, text.fontStyle);
    if (!atlas) {
      // No font: a see-through magenta box where the text would be.
      points.clear();
      AppendImageTriangles(ImageShape{}, points);
      const GLint first = static_cast<GLint>(stream.size());
      for (const UiPoint& p : points) PushUi(frame, p, Color{1, 0, 1, 0.6f}, Vector2(0));
      Append(uiBatches, whiteTexture, first, static_cast<GLsizei>(points.size()));
      return;
    }
    placed.clear();
    LayoutText(text.text, local.width * unitToRender, local.height * unitToRender, text.alignment,
               *atlas, placed);
    if (placed.empty()) return;
    // Glyph pixels to the rectangle's 0..1 frame.
    const float toS = 1.0f / (local.width * unitToRender);
    const float toT = 1.0f / (local.height * unitToRender);
    // Put the rectangle's corner on a whole render pixel so glyph texels meet pixels.
    Vector2 snap(0);
    if (std::fabs(frame.xAxis.y) < 1e-4f && std::fabs(frame.yAxis.x) < 1e-4f) {
      const Vector2 corner = frame.origin * renderScale;
      snap = (glm::round(corner) - corner) / renderScale;
    }
    const GLuint texture = AtlasTextureOf(*atlas);  // refreshed again before drawing
    const auto emit = [&](const Color& c, Vector2 offset) {
      const std::size_t first = stream.size();
      for (const PlacedGlyph& pg : placed) {
        const GlyphInfo& gi = *pg.glyph;
        const float s0 = pg.x * toS, s1 = (pg.x + static_cast<float>(gi.width)) * toS;
        const float t0 = pg.y * toT, t1 = (pg.y + static_cast<float>(gi.height)) * toT;
        const float u0 = static_cast<float>(gi.atlasX);
        const float u1 = static_cast<float>(gi.atlasX + gi.width);
        const float vTop = static_cast<float>(gi.atlasY);
        const float vBottom = static_cast<float>(gi.atlasY + gi.height);
        const UiPoint q[4] = {
            {s0, t0, u0, vBottom}, {s1, t0, u1, vBottom}, {s1, t1, u1, vTop}, {s0, t1, u0, vTop}};
        for (int k : {0, 1, 2, 0, 2, 3}) PushUi(frame, q[k], c, offset + snap);
      }
      fixups.push_back({first, stream.size() - first, atlas});
      Append(uiBatches, texture, static_cast<GLint>(first),
             static_cast<GLsizei>(stream.size() - first));
    };
    if (outline) {
      const float w = outline->outlineWidth;
      const Color oc{outline->outlineColor.r, outline->outlineColor.g, outline->outlineColor.b,
                     outline->outlineColor.a * color.a};
      for (Vector2 offset : {Vector2(w, w), Vector2(-w, w), Vector2(w, -w), Vector2(-w, -w)}) {
        emit(oc, offset);
      }
    }
    emit(color, Vector2(0));
    stats.glyphs += static_cast<int>(placed.size());
  }

  // --- drawing ---------------------------------------------------------------------------------

  void DrawScene(const Matrix4& view, const Matrix4& proj, Vector3 lightDir, Vector3 lightColor,
                 int width, int height) {
    const Matrix4 viewProj = proj * view;
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_POLYGON_OFFSET_FILL);

    if (!opaque.empty() || !transparent.empty()) {
      const MeshProgramGl& p = meshProgram;
      gl.UseProgram(p.id);
      gl.Uniform3f(p.lightDir, lightDir.x, lightDir.y, lightDir.z);
      gl.Uniform3f(p.lightColor, lightColor.x, lightColor.y, lightColor.z);
      gl.Uniform3f(p.sky, kSkyAmbient.x, kSkyAmbient.y, kSkyAmbient.z);
      gl.Uniform3f(p.ground, kGroundAmbient.x, kGroundAmbient.y, kGroundAmbient.z);
      DrawMeshes(opaque, viewProj);
      if (!transparent.empty()) {
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.DepthMask(GL_FALSE);
        DrawMeshes(transparent, viewProj);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
      }
    }
    if (!outlines.empty()) {
      // The mesh grown on screen, both faces, pushed back in depth so that it only shows
      // around the object's silhouette.
      const OutlineProgramGl& p = outlineProgram;
      gl.UseProgram(p.id);
      gl.Uniform2f(p.ndcPerPixel, 2.0f / static_cast<float>(width),
                   2.0f / static_cast<float>(height));
      gl.Disable(GL_CULL_FACE);
      gl.Enable(GL_POLYGON_OFFSET_FILL);
      gl.PolygonOffset(2.0f, 64.0f);
      gl.Enable(GL_BLEND);
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      int bound = -1;
      for (const OutlineDraw& d : outlines) {
        if (d.mesh != bound) {
          gl.BindVertexArray(meshes[static_cast<std::size_t>(d.mesh)].vao);
          bound = d.mesh;
        }
        const Matrix4 mvp = viewProj * d.model;
        gl.UniformMatrix4fv(p.mvp, 1, GL_FALSE, &mvp[0][0]);
        gl.Uniform4f(p.color, d.color.r, d.color.g, d.color.b, d.color.a);
        gl.Uniform1f(p.width, d.width);
        gl.DrawElements(GL_TRIANGLES, meshes[static_cast<std::size_t>(d.mesh)].indexCount,
                        GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.outlines;
      }
      gl.Disable(GL_POLYGON_OFFSET_FILL);
      gl.Disable(GL_BLEND);
    }
    if (!spriteBatches.empty() || !particleBatches.empty()) {
      gl.UseProgram(quadProgram.id);
      gl.UniformMatrix4fv(quadProgram.viewProj, 1, GL_FALSE, &viewProj[0][0]);
      gl.BindVertexArray(streamVao);
      gl.Disable(GL_CULL_FACE);
      gl.Enable(GL_BLEND);
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl.DepthMask(GL_FALSE);
      // Sprites lie on surfaces (stains on the floor): pull them forward a little.
      gl.Enable(GL_POLYGON_OFFSET_FILL);
      gl.PolygonOffset(-1.0f, -4.0f);
      DrawBatches(spriteBatches);
      gl.Disable(GL_POLYGON_OFFSET_FILL);
      DrawBatches(particleBatches);
      gl.DepthMask(GL_TRUE);
      gl.Disable(GL_BLEND);
    }
  }

  void DrawMeshes(const std::vector<MeshDraw>& draws, const Matrix4& viewProj) {
    const MeshProgramGl& p = meshProgram;
    int bound = -1;
    GLuint boundTexture = 0;
    bool mirrored = false;
    gl.FrontFace(GL_CW);  // the view matrix mirrors the world (see Camera::ViewMatrix)
    for (const MeshDraw& d : draws) {
      if (d.mesh != bound) {
        gl.BindVertexArray(meshes[static_cast<std::size_t>(d.mesh)].vao);
        bound = d.mesh;
      }
      if (d.texture != boundTexture) {
        gl.BindTexture(GL_TEXTURE_2D, d.texture);
        boundTexture = d.texture;
      }
      if (d.mirrored != mirrored) {
        gl.FrontFace(d.mirrored ? GL_CCW : GL_CW);
        mirrored = d.mirrored;
      }
      const Matrix4 mvp = viewProj * d.model;
      glm::mat3 normal(d.model);
      if (std::fabs(glm::determinant(normal)) > 1e-12f) normal = glm::inverseTranspose(normal);
      gl.UniformMatrix4fv(p.mvp, 1, GL_FALSE, &mvp[0][0]);
      gl.UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normal[0][0]);
      gl.Uniform4f(p.color, d.color.r, d.color.g, d.color.b, d.color.a);
      gl.DrawElements(GL_TRIANGLES, meshes[static_cast<std::size_t>(d.mesh)].indexCount,
                      GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
      ++stats.meshes;
    }
    gl.FrontFace(GL_CW);
  }

  void DrawBatches(const std::vector<Batch>& batches) {
    for (const Batch& b : batches) {
      gl.BindTexture(GL_TEXTURE_2D, b.texture);
      gl.DrawArrays(GL_TRIANGLES, b.first, b.count);
      ++stats.drawCalls;
    }
  }

  void DrawUi(platform::Engine& engine, int width, int height) {
    if (uiBatches.empty()) return;
    // Atlases may have grown while the frame's texts were laid out.
    for (auto& [atlas, tex] : atlasTextures) AtlasTextureOf(*atlas);
    const platform::Screen& screen = engine.GetScreen();
    const float sw =
        screen.Width() > 0 ? static_cast<float>(screen.Width()) : static_cast<float>(width);
    const float sh =
        screen.Height() > 0 ? static_cast<float>(screen.Height()) : static_cast<float>(height);
    const Matrix4 ortho = glm::ortho(0.0f, sw, 0.0f, sh, -1.0f, 1.0f);
    gl.UseProgram(quadProgram.id);
    gl.UniformMatrix4fv(quadProgram.viewProj, 1, GL_FALSE, &ortho[0][0]);
    gl.BindVertexArray(streamVao);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatches(uiBatches);
    gl.Disable(GL_BLEND);
  }

  bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (!ready || width <= 0 || height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    // Errors left by earlier calls are not this read's.
    for (int i = 0; i < 16; ++i) {
      if (gl.GetError() == GL_NO_ERROR) break;
    }
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (gl.GetError() != GL_NO_ERROR) return false;
    rgba.resize(flipped.size());
    for (int y = 0; y < height; ++y) {
      std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                  &flipped[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    return true;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(const std::string& contentDir, std::string& error) {
  return impl_->Init(contentDir, error);
}

void GlRenderer::Render(platform::Engine& engine, int width, int height) {
  impl_->Render(engine, width, height);
}

bool GlRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const {
  return impl_->ReadPixels(width, height, rgba);
}

void GlRenderer::SetFallbackFont(const std::string& path) {
  impl_->fallbackFont = path;
}
bool GlRenderer::IsEs() const {
  return impl_->es;
}
const RenderStats& GlRenderer::LastStats() const {
  return impl_->stats;
}

}  // namespace crewsdl
