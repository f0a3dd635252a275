/*
 * Creates, caches and frees the GL objects behind the renderer, and reads finished frames back.
 * The public class only forwards to Impl, which holds the function table, programs, meshes and
 * textures. Init has to succeed first, with a GL context current: it loads the functions, then
 * builds programs, meshes, the stream buffer and built-in textures, and sets ready last. Engine
 * textures and font atlases become GL textures when first asked for and are refreshed when their
 * path or version changes. The uploads counter goes up whenever a texture is made, refreshed or
 * dropped.
 */
#include "sdl/gl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/log.h"
#include "platform/render/mesh_renderer.h"
#include "sdl/gl_renderer_impl.h"
#include "sdl/render_image.h"

namespace crewsdl {

// --- setup -------------------------------------------------------------------------------------

bool GlRenderer::Impl::Init(const std::string& dir, std::string& error) {
  // Frees what an earlier successful Init made, while the function pointers it was made with are
  // still in place. After a failed Init this does nothing, as ready is still false.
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
  // GLES contexts put "OpenGL ES" in their version string. A null version counts as desktop GL.
  es = version && std::strstr(version, "OpenGL ES") != nullptr;
  const ShaderDialect dialect = es ? ShaderDialect::Es : ShaderDialect::Desktop;
  GLuint ids[3] = {0, 0, 0};
  // The order mesh, outline, quad is the one SetupPrograms expects in ids.
  const ProgramSource* sources[3] = {&MeshProgram(), &OutlineProgram(), &QuadProgram()};
  for (int i = 0; i < 3; ++i) {
    ids[i] = BuildProgram(*sources[i], dialect, error);
    if (!ids[i]) {
      // Release would skip these programs because ready is not set yet, so they are deleted here.
      // If the outline program fails, ids is {mesh, 0, 0} and only the mesh program goes.
      for (GLuint id : ids) {
        if (id) gl.DeleteProgram(id);
      }
      return false;
    }
  }
  SetupPrograms(ids);
  for (platform::PrimitiveMesh m :
       {platform::PrimitiveMesh::Box, platform::PrimitiveMesh::Plane, platform::PrimitiveMesh::Quad,
        platform::PrimitiveMesh::Cylinder, platform::PrimitiveMesh::Sphere,
        platform::PrimitiveMesh::Capsule}) {
    // Stored by MeshIndex, so the order of the list above does not matter.
    meshes[static_cast<std::size_t>(MeshIndex(m))] = Upload(BuildPrimitive(m));
  }
  SetupStream();
  SetupTextures();
  fonts = std::make_unique<FontLibrary>(contentDir, fallbackFont);
  ready = true;
  return true;
}

GLuint GlRenderer::Impl::Compile(GLenum stage, const std::string& source, const std::string& name,
                                 std::string& error) {
  // Returns 0 with the reason in error, and then leaves no shader object behind; on success the
  // caller owns the shader.
  GLuint shader = gl.CreateShader(stage);
  const char* text = source.c_str();
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled so that it is a valid string even if the driver writes no log. A longer log is
    // cut to fit.
    char log[2048] = {0};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = "shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            ") does not compile: " + log;
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint GlRenderer::Impl::BuildProgram(const ProgramSource& src, ShaderDialect dialect,
                                      std::string& error) {
  const std::string name(src.name);
  GLuint vs = Compile(GL_VERTEX_SHADER, ComposeShader(dialect, ShaderStage::Vertex, src.vertex),
                      name, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER,
                      ComposeShader(dialect, ShaderStage::Fragment, src.fragment), name, error);
  if (!fs) {
    // The vertex shader already exists by now and nothing else would free it.
    gl.DeleteShader(vs);
    return 0;
  }
  GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  // GL only marks an attached shader for deletion and frees it together with the program. Deleting
  // both here, before the link check, covers success and failure alike.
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

void GlRenderer::Impl::SetupPrograms(const GLuint ids[3]) {
  MeshProgramGl& m = meshProgram;
  m.id = ids[0];
  // A uniform the linked program does not use gets location -1, which GL ignores silently when it
  // is set. A misspelt name therefore shows no error here.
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
  // Uniform1i acts on the program in use, hence the switching. Both samplers read texture unit 0;
  // the program keeps that value, so it need not be set again for each draw.
  gl.UseProgram(m.id);
  gl.Uniform1i(m.texture, 0);
  gl.UseProgram(q.id);
  gl.Uniform1i(q.texture, 0);
  gl.UseProgram(0);
}

GpuMesh GlRenderer::Impl::Upload(const MeshData& data) {
  GpuMesh m;
  m.radius = BoundingRadius(data);
  gl.GenVertexArrays(1, &m.vao);
  // The vertex array records the attribute layout and the index buffer binding made from here on,
  // so it must be bound first and stay bound until both are done.
  gl.BindVertexArray(m.vao);
  gl.GenBuffers(1, &m.vbo);
  gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                data.vertices.data(), GL_STATIC_DRAW);
  gl.GenBuffers(1, &m.ibo);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  // Attribute 0 is the position, 1 the normal and 2 the texture coordinates; the shaders must use
  // the same locations. The position has offset 0, so it must stay first in MeshVertex.
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                         reinterpret_cast<void*>(offsetof(MeshVertex, u)));
  // Unbound so that a later index buffer binding cannot replace the one recorded in this mesh.
  gl.BindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  return m;
}

// Records only the layout of QuadVertex: position, texture coordinates and a colour of four
// floats. The buffer gets no storage here. The layout refers to the buffer by name, so it stays
// valid when new data is put into streamVbo.
void GlRenderer::Impl::SetupStream() {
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

// Takes tightly packed RGBA, w * h * 4 bytes, and leaves the new texture bound. Smooth textures
// get mipmaps and clamp at the edges; the others keep hard pixels and repeat. The caller owns the
// returned name.
GLuint GlRenderer::Impl::MakeTexture(int w, int h, const std::uint8_t* rgba, bool smooth) {
  ++uploads;
  GLuint id = 0;
  gl.GenTextures(1, &id);
  gl.BindTexture(GL_TEXTURE_2D, id);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (smooth) {
    // Has to follow TexImage2D, as the smaller levels are computed from level 0.
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    // Must be set even for a single level: GL's default minifying filter wants mipmaps, and
    // without them the texture would be incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  return id;
}

void GlRenderer::Impl::SetupTextures() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture = MakeTexture(1, 1, white, false);
  const RgbaImage placeholder = PlaceholderImage();
  placeholderTexture =
      MakeTexture(placeholder.width, placeholder.height, placeholder.pixels.data(), false);
  // A soft round dot for particles.
  constexpr int kDot = 32;
  // All bytes start at 255 and the loop writes only alpha. The colour stays white in clear pixels
  // too, so filtering does not darken the rim.
  std::vector<std::uint8_t> dot(kDot * kDot * 4, 255);
  for (int y = 0; y < kDot; ++y) {
    for (int x = 0; x < kDot; ++x) {
      // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, which keeps
      // the dot symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Opaque up to a radius of 0.6, then fading to nothing at 1. A radius of 0.8 gives 0.5,
      // stored as 127; the corners, at about 1.37, clamp to 0.
      const float a = std::clamp((1.0f - r) * 2.5f, 0.0f, 1.0f);
      dot[static_cast<std::size_t>(y * kDot + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
    }
  }
  particleTexture = MakeTexture(kDot, kDot, dot.data(), true);
}

void GlRenderer::Impl::DropTextureCache() {
  for (auto& [texture, entry] : textures) {
    // Entries that are not owned share the white or placeholder texture, which other entries still
    // use.
    if (entry.owned) gl.DeleteTextures(1, &entry.id);
  }
  textures.clear();
  ++uploads;
}

void GlRenderer::Impl::Release() {
  if (!ready) return;
  DropTextureCache();
  // The map is keyed by atlas address, so it is emptied along with the fonts; a stale entry could
  // otherwise match a new atlas at the same address.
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
  // Makes a second Release do nothing and ReadPixels fail until the next Init.
  ready = false;
}

// --- assets ------------------------------------------------------------------------------------

// The GL texture of an engine texture: loaded on first use, the placeholder (with one error
// line) when the file does not load.
GLuint GlRenderer::Impl::TextureOf(const platform::Texture* texture, platform::Log& log) {
  if (!texture) return whiteTexture;
  auto it = textures.find(texture);
  if (it != textures.end()) {
    // The key is only an address, so the path is compared as well. This catches a texture whose
    // path was changed and a different texture that now lives at the same address.
    if (it->second.path == texture->path) return it->second.id;
    if (it->second.owned) gl.DeleteTextures(1, &it->second.id);
    textures.erase(it);
    ++uploads;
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
      // Set only for a texture made for this entry, which lets the entry delete it later.
      entry.owned = true;
    } else {
      entry.id = placeholderTexture;
      log.Error("Texture '" + texture->name + "' could not be loaded from " + file + " (" + why +
                "); drawing a placeholder");
    }
  }
  // Failures are cached too. That keeps the error to one line, and the file is not tried again
  // until the path changes or the cache is dropped.
  textures.emplace(texture, entry);
  return entry.id;
}

GLuint GlRenderer::Impl::AtlasTextureOf(FontAtlas& atlas) {
  // Adds an entry on first use, whose id is still 0.
  AtlasTexture& t = atlasTextures[&atlas];
  // An unchanged atlas costs no GL call, but it is not bound either; binding is left to the
  // caller.
  if (t.id && t.version == atlas.Version()) return t.id;
  ++uploads;
  // Atlas rows are one byte per pixel. With GL's default alignment of 4, a row 10 pixels wide
  // would be read as 12 bytes and the glyphs would come out skewed.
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
  // A changed size needs new storage; at the same size the whole image is written over the old
  // one.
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

bool GlRenderer::Impl::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
  // On any failure rgba is left as it was, since it is resized only after the read has succeeded.
  if (!ready || width <= 0 || height <= 0) return false;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
  // Errors left by earlier calls are not this read's.
  for (int i = 0; i < 16; ++i) {
    // Bounded by the loop, because a lost context can go on reporting errors without end.
    if (gl.GetError() == GL_NO_ERROR) break;
  }
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  if (gl.GetError() != GL_NO_ERROR) return false;
  rgba.resize(flipped.size());
  // GL returns the bottom row first. With a height of 3, output rows 0, 1 and 2 come from GL rows
  // 2, 1 and 0.
  for (int y = 0; y < height; ++y) {
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                &flipped[static_cast<std::size_t>(height - 1 - y) * row], row);
  }
  return true;
}

// --- the renderer ------------------------------------------------------------------------------

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(const std::string& contentDir, std::string& error) {
  return impl_->Init(contentDir, error);
}

void GlRenderer::Render(platform::Engine& engine, int width, int height) {
  // The last argument is the only difference between the two calls: false always draws, true
  // allows an unchanged frame to be skipped.
  impl_->Render(engine, width, height, false);
}

bool GlRenderer::RenderIfChanged(platform::Engine& engine, int width, int height) {
  return impl_->Render(engine, width, height, true);
}

void GlRenderer::Invalidate() {
  // Only clears a flag, so it needs no current GL context.
  impl_->haveDrawn = false;
}

void GlRenderer::SetNotice(std::string text) {
  impl_->notice = std::move(text);
}

bool GlRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const {
  // Can be const because a const unique_ptr still gives access to a non-const Impl.
  return impl_->ReadPixels(width, height, rgba);
}

void GlRenderer::SetFallbackFont(const std::string& path) {
  // Only stores the path; Init hands it to the FontLibrary it creates.
  impl_->fallbackFont = path;
}
bool GlRenderer::IsEs() const {
  return impl_->es;
}
const RenderStats& GlRenderer::LastStats() const {
  // Refers to the renderer's own counters, so copy them to keep one frame's numbers.
  return impl_->stats;
}

}  // namespace crewsdl
