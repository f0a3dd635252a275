/*
 * Turns the engine's active scene and UI into draw lists, then issues the GL calls that put them
 * on screen. Render drives a frame: BeginFrame empties the lists, CollectScene and CollectUi
 * refill them, SameAsDrawn compares them with the kept copies of the last drawn frame, and Draw
 * and KeepDrawn run when a new picture is needed. Collecting makes no draw calls, which is what
 * lets an unchanged frame be skipped. Sprites, particles and UI share one vertex stream, and their
 * batches are index ranges into it, so nothing may reorder the stream once batches point at it.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/screen.h"
#include "sdl/gl_renderer_impl.h"

namespace crewsdl {

namespace {

using platform::Color;
using platform::Matrix4;
using platform::Vector3;
using platform::Vector4;

// Ambient light from above and from below, so faces away from the sun stay readable.
constexpr platform::Vector3 kSkyAmbient(0.40f, 0.41f, 0.45f);
constexpr platform::Vector3 kGroundAmbient(0.26f, 0.24f, 0.23f);
// Light for scenes without a directional light: from above, behind the viewer's left shoulder.
constexpr platform::Vector3 kDefaultLightColor(0.85f, 0.85f, 0.85f);

}  // namespace

// --- frame -------------------------------------------------------------------------------------

bool GlRenderer::Impl::Render(platform::Engine& engine, int width, int height, bool onlyIfChanged) {
  stats = RenderStats{};
  // With no ready GL or an empty window nothing is collected: the lists and the kept frame stay as
  // they were, and the stats read zero.
  if (!ready || width <= 0 || height <= 0) return false;
  BeginFrame(engine);

  platform::Camera* camera = platform::Camera::Main(engine);
  FrameKey key;
  key.width = width;
  key.height = height;
  key.screenWidth = engine.GetScreen().Width();
  key.screenHeight = engine.GetScreen().Height();
  // Black stays in force without a camera, and for a camera whose clear flags are neither of the
  // two tested below.
  key.clear = Color{0, 0, 0, 1};
  key.camera = camera != nullptr;
  if (camera) {
    key.view = camera->ViewMatrix();
    key.proj = camera->ProjectionMatrix();
    if (camera->clearFlags == platform::CameraClear::SolidColor ||
        camera->clearFlags == platform::CameraClear::Skybox) {
      key.clear = camera->backgroundColor;
    }
  }
  // Like the direction taken from a scene light, this points towards the light. CollectScene gets
  // both values as defaults and overwrites them when it finds a directional light.
  key.lightDir = glm::normalize(Vector3(-0.35f, 0.85f, -0.4f));
  key.lightColor = kDefaultLightColor;
  if (camera) CollectScene(engine, *camera, key.view, key.lightDir, key.lightColor);
  CollectUi(engine, width, height);
  key.uploads = uploads;  // textures loaded while collecting count

  // The comparison needs the finished lists, sorted and batched, so it comes after both collecting
  // steps. When onlyIfChanged is false it is not made at all.
  const bool draw = !onlyIfChanged || !SameAsDrawn(key);
  if (draw) {
    Draw(engine, key);
    KeepDrawn(key);
  } else {
    // A skipped frame issues no draw calls, so its own counts would be incomplete. It reports
    // those of the frame still on show.
    stats = drawnStats;
  }
  // The returned pointers serve here only as map keys and are not dereferenced. Raising uploads
  // after KeepDrawn makes the next key differ: if the kept frame has 7 and one texture is deleted,
  // the next key has 8 and the frame is drawn afresh.
  for (const FontAtlas* gone : fonts->EndFrame()) {
    auto it = atlasTextures.find(const_cast<FontAtlas*>(gone));
    if (it == atlasTextures.end()) continue;
    gl.DeleteTextures(1, &it->second.id);
    atlasTextures.erase(it);
    ++uploads;
  }
  return draw;
}

void GlRenderer::Impl::Draw(platform::Engine& engine, const FrameKey& key) {
  gl.Viewport(0, 0, key.width, key.height);
  gl.ClearColor(key.clear.r, key.clear.g, key.clear.b, 1.0f);
  // glClear obeys the depth mask, so with depth writes off the depth buffer would keep the
  // previous frame's values.
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.ActiveTexture(GL_TEXTURE0);
  // One upload serves the sprites, the particles and the UI, and must come before DrawScene and
  // DrawUi, whose batches index into it. GL_STREAM_DRAW fits data that is replaced with each drawn
  // frame.
  if (!stream.empty()) {
    gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(QuadVertex)),
                  stream.data(), GL_STREAM_DRAW);
  }
  // Without a camera the scene lists are empty and the matrices mean nothing, yet the UI is still
  // drawn over the cleared screen.
  if (key.camera) {
    DrawScene(key.view, key.proj, key.lightDir, key.lightColor, key.width, key.height);
  }
  DrawUi(engine, key.width, key.height);
  gl.BindVertexArray(0);
  gl.UseProgram(0);
  gl.DepthMask(GL_TRUE);
}

// The cheap whole-frame facts are compared first and the long vertex stream last. The sprite list
// needs no comparison of its own, because its vertices are in the stream and its textures in the
// batches.
bool GlRenderer::Impl::SameAsDrawn(const FrameKey& key) const {
  if (!haveDrawn || !(key == drawnKey)) return false;
  // Glyphs added to an atlas since its last upload change what the texts show.
  for (const auto& [atlas, texture] : atlasTextures) {
    if (atlas->Version() != texture.version) return false;
  }
  return opaque == drawnOpaque && transparent == drawnTransparent && outlines == drawnOutlines &&
         spriteBatches == drawnSpriteBatches && particleBatches == drawnParticleBatches &&
         uiBatches == drawnUiBatches && stream == drawnStream;
}

// Must follow Draw, which fills in the draw counts and may raise uploads. If drawing takes uploads
// from 7 to 8, keeping 7 would make the next identical frame look changed. The lists are copied,
// not moved, and BeginFrame clears the originals.
void GlRenderer::Impl::KeepDrawn(const FrameKey& key) {
  drawnKey = key;
  drawnKey.uploads = uploads;  // drawing may refresh atlases
  drawnOpaque = opaque;
  drawnTransparent = transparent;
  drawnOutlines = outlines;
  drawnStream = stream;
  drawnSpriteBatches = spriteBatches;
  drawnParticleBatches = particleBatches;
  drawnUiBatches = uiBatches;
  drawnStats = stats;
  haveDrawn = true;
}

void GlRenderer::Impl::BeginFrame(platform::Engine& engine) {
  if (&engine != lastEngine) {
    DropTextureCache();  // pointers of another engine's assets mean nothing here
    lastEngine = &engine;
    // The new engine's frame number may happen to equal the old one's. With -1 its first collected
    // frame still moves its particles.
    lastSimulatedFrame = -1;
  }
  // Clearing a vector keeps its capacity, so a steady scene soon stops allocating. The sprite and
  // outline lists also hold raw component pointers, which are good just for the frame that
  // gathered them.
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
}

void GlRenderer::Impl::CollectScene(platform::Engine& engine, platform::Camera& camera,
                                    const Matrix4& view, Vector3& lightDir, Vector3& lightColor) {
  SceneCollect c;
  c.log = &engine.GetLog();
  c.cullingMask = camera.cullingMask;
  // Particles move once per engine frame, however often the frame is drawn.
  const std::int64_t frame = engine.GetTime().frameCount;
  // If frame 120 is drawn twice, the first pass gets deltaTime and the second 0, so a repeated
  // draw shows the particles where they were.
  c.particleDt = frame != lastSimulatedFrame ? engine.GetTime().deltaTime : 0.0f;
  lastSimulatedFrame = frame;
  c.view = view;
  // Projection times view takes world points to clip space, so the frustum is tested against
  // world-space spheres in AddMesh.
  c.frustum = Frustum(camera.ProjectionMatrix() * view);
  c.camRight = camera.Object().Right();
  c.camUp = camera.Object().Up();
  c.camForward = camera.Object().Forward();
  c.camPos = camera.Object().Position();
  c.lightDir = lightDir;
  c.lightColor = lightColor;
  // Animated objects take their places before anything is collected, for all the time since
  // the last pass (a screenshot after a long headless run shows them where they have got to).
  const double now = engine.GetTime().time;
  // Time running backwards would give a negative step. Moving the mark back to now lets animation
  // go on from the next later time.
  if (now < lastAnimatedTime) lastAnimatedTime = now;  // a new run or engine
  if (now > lastAnimatedTime) {
    // At most one second is handed to the animators. After a gap of 5 s they get 1.0, and the
    // other 4 s are dropped because the mark moves to now.
    const float animateDt = static_cast<float>(std::min(now - lastAnimatedTime, 1.0));
    lastAnimatedTime = now;
    for (platform::Animator* a : engine.FindObjectsOfType<platform::Animator>()) {
      a->Animate(animateDt);
    }
  }
  engine.ForEachObject([&](platform::SceneObject& o) { CollectObject(o, c); });
  lightDir = c.lightDir;
  lightColor = c.lightColor;
  // Particles went into the stream first; sprites follow, sorted and batched.
  AddSprites();
  // Waits until the walk over the objects has gathered the outline components.
  CollectOutlines();
  // Opaque meshes front to back (hidden fragments fail the depth test before shading), the
  // see-through ones back to front.
  std::sort(opaque.begin(), opaque.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
  // Blending mixes with what is already on screen, so the farthest must come first: distances 4, 9
  // and 6 are drawn as 9, 6, 4.
  std::sort(transparent.begin(), transparent.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
}

// The drawables of one object (meshes, sprites, particles, outlines) and the first directional
// light of the scene.
void GlRenderer::Impl::CollectObject(platform::SceneObject& o, SceneCollect& c) {
  // An inactive object adds no drawables and no light, and its particles stand still.
  if (!o.ActiveInHierarchy()) return;
  const int layer = o.Layer();
  // Layer 5 is shown when bit 5 of the mask, value 32, is set. A layer outside 0..31 has no bit,
  // and shifting by it would be undefined, so it counts as visible.
  const bool visible = layer < 0 || layer > 31 || (c.cullingMask & (1 << layer)) != 0;
  bool haveModel = false;
  Matrix4 model(1.0f);
  // Builds the world matrix on first use and keeps it for the object's other components. Objects
  // with nothing to draw do not pay for it.
  const auto modelMatrix = [&]() -> const Matrix4& {
    if (!haveModel) {
      model = o.LocalToWorldMatrix();
      haveModel = true;
    }
    return model;
  };
  for (const auto& owned : o.Components()) {
    platform::Component* component = owned.get();
    if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
    if (auto* mr = dynamic_cast<platform::MeshRenderer*>(component)) {
      if (visible) AddMesh(*mr, modelMatrix(), c);
    } else if (auto* sr = dynamic_cast<platform::SpriteRenderer*>(component)) {
      if (visible && sr->sprite) {
        SpriteDraw d;
        d.renderer = sr;
        d.model = modelMatrix();
        d.texture = TextureOf(sr->sprite->texture, *c.log);
        // Depth along the camera's forward axis, not straight-line distance, measured at the
        // object's origin. AddSprites sorts by it.
        d.distance = glm::dot(Vector3(d.model[3]) - c.camPos, c.camForward);
        sprites.push_back(d);
      }
    } else if (auto* ps = dynamic_cast<platform::ParticleSystem*>(component)) {
      // Runs before the visibility test, so particles on a layer the camera does not show keep
      // ageing and are in the right state when it is shown again.
      ps->Simulate(c.particleDt);
      if (visible && ps->ParticleCount() > 0) {
        AddParticles(*ps, modelMatrix(), c.camRight, c.camUp);
      }
    } else if (auto* light = dynamic_cast<platform::Light*>(component)) {
      // The first enabled directional light met in the walk wins and later ones are ignored. The
      // culling mask plays no part here.
      if (!c.haveLight && light->type == platform::LightType::Directional) {
        c.haveLight = true;
        // Forward is the way the light shines, while the shading wants the way to the light: one
        // shining along (0, -1, 0) gives (0, 1, 0).
        c.lightDir = -glm::normalize(o.Forward());
        c.lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
      }
    } else if (auto* outline = dynamic_cast<platform::Outline*>(component)) {
      if (visible) outlineComponents.push_back(outline);
    }
  }
}

// Every enabled mesh under an outlined object gets the object's outline.
void GlRenderer::Impl::CollectOutlines() {
  // A mesh below two outlined objects is queued once for each. The layer tested was that of the
  // outline's object; the mesh's own layer and the frustum are not looked at here.
  for (const platform::Outline* outline : outlineComponents) {
    for (platform::MeshRenderer* mr :
         outline->Object().GetComponentsInChildren<platform::MeshRenderer>()) {
      if (!mr->IsActiveAndEnabled()) continue;
      OutlineDraw d;
      // The mesh and matrix must be chosen just as AddMesh chooses them, or the outline would not
      // fit the shape it surrounds.
      d.mesh = mr->model.empty() ? MeshIndex(mr->mesh) : MeshIndex(platform::PrimitiveMesh::Box);
      d.model = MeshModel(*mr, mr->Object().LocalToWorldMatrix());
      d.color = outline->outlineColor;
      d.width = outline->outlineWidth;
      outlines.push_back(d);
    }
  }
}

// Read right to left, the product sizes the box, moves it to the bounds' centre, then applies the
// object's own matrix. Extents are half sizes, so (1, 2, 0.5) becomes a scale of (2, 4, 1).
Matrix4 GlRenderer::Impl::MeshModel(const platform::MeshRenderer& mr, const Matrix4& objectModel) {
  if (mr.model.empty()) return objectModel;
  const platform::Bounds& b = mr.modelBounds;
  return objectModel * glm::translate(Matrix4(1.0f), b.center) *
         glm::scale(Matrix4(1.0f), b.extents * 2.0f);
}

void GlRenderer::Impl::AddMesh(const platform::MeshRenderer& mr, const Matrix4& objectModel,
                               const SceneCollect& c) {
  MeshDraw d;
  d.mesh = mr.model.empty() ? MeshIndex(mr.mesh) : MeshIndex(platform::PrimitiveMesh::Box);
  d.model = MeshModel(mr, objectModel);
  // The whole world is one scene (the safe house and every job): most of it is out of view.
  // Its texture is not even loaded until it comes into view.
  const float radius = WorldRadius(d.model, meshes[static_cast<std::size_t>(d.mesh)].radius);
  // The model's translation column is where the mesh's origin lands, and the mesh's stored radius
  // is measured about that origin, so centre and radius belong together.
  if (!c.frustum.SphereVisible(Vector3(d.model[3]), radius)) {
    ++stats.culled;
    return;
  }
  d.texture = TextureOf(mr.ResolvedTexture(), *c.log);
  d.color = mr.ResolvedColor();
  // The property replaces the colour's alpha when present and is used as an alpha: 1 is solid and
  // 0 invisible. The clamp keeps stray values within the range the tests below expect.
  d.color.a = std::clamp(mr.ResolvedFloat("_Transparency", d.color.a), 0.0f, 1.0f);
  // An odd number of negative scale axes, such as (-1, 1, 1) with determinant -1, turns the
  // triangles' winding round. DrawMeshes flips the front face for these.
  d.mirrored = glm::determinant(Matrix4(d.model)) < 0.0f;
  // The camera looks along negative z in view space, so a view z of -12 becomes a distance of 12.
  d.distance = -(c.view * d.model[3]).z;
  // Invisible meshes go in neither list. Of the rest, an alpha of 0.5 goes to the blended list,
  // while 0.999 and above counts as solid and writes depth.
  if (d.color.a <= 0.0f) return;
  (d.color.a < 0.999f ? transparent : opaque).push_back(d);
}

// Builds a camera-facing square from two triangles for each particle, directly in world space. The
// model matrix moves the centres but does not scale the squares. The caller passes only systems
// with live particles, so the batch is not empty.
void GlRenderer::Impl::AddParticles(const platform::ParticleSystem& ps, const Matrix4& model,
                                    Vector3 right, Vector3 up) {
  Batch batch{particleTexture, static_cast<GLint>(stream.size()), 0};
  for (const platform::Particle& p : ps.Particles()) {
    const Vector3 centre = Vector3(model * Vector4(p.position, 1.0f));
    const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    Color c = p.color;
    // The share of life left; a lifetime of zero or less counts as fully alive, which avoids the
    // division. With lifetime 2 and age 1.8 it is 0.1, and the fade below multiplies alpha by 0.4.
    const float left = p.lifetime > 0 ? (p.lifetime - p.age) / p.lifetime : 1.0f;
    c.a *= std::clamp(left * 4.0f, 0.0f, 1.0f);  // fade out over the last quarter of life
    const Vector3 q[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k : {0, 1, 2, 0, 2, 3}) {
      stream.push_back({q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a});
    }
    ++stats.particles;
  }
  // Six vertices a particle: ten particles make a count of 60. All particles use one texture, so a
  // system needs a single batch.
  batch.count = static_cast<GLsizei>(stream.size()) - batch.first;
  particleBatches.push_back(batch);
}

void GlRenderer::Impl::AddSprites() {
  // Sorting order decides first, and within one order the farther sprite is drawn first. The
  // stable sort keeps full ties in the order they were collected, so overlapping sprites do not
  // swap places between frames.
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
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite keeps its
    // place and outline.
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

// Joins a run to the last batch when the texture matches and the vertices follow on directly.
// Texture A at 0 and again at 6, six vertices each, gives one batch of 12; A, B, A stays three
// batches, because merging across B would change the drawing order.
void GlRenderer::Impl::Append(std::vector<Batch>& batches, GLuint texture, GLint first,
                              GLsizei count) {
  if (count <= 0) return;
  if (!batches.empty() && batches.back().texture == texture &&
      batches.back().first + batches.back().count == first) {
    batches.back().count += count;
  } else {
    batches.push_back({texture, first, count});
  }
}

// --- drawing -----------------------------------------------------------------------------------

void GlRenderer::Impl::DrawScene(const Matrix4& view, const Matrix4& proj, Vector3 lightDir,
                                 Vector3 lightColor, int width, int height) {
  const Matrix4 viewProj = proj * view;
  // The state is set in full here, since the UI pass and the previous frame may have left it
  // otherwise. Solid meshes come first so that the later passes are tested against their depth.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  if (!opaque.empty() || !transparent.empty()) DrawLitMeshes(viewProj, lightDir, lightColor);
  if (!outlines.empty()) DrawOutlines(viewProj, width, height);
  if (!spriteBatches.empty() || !particleBatches.empty()) DrawSpritesAndParticles(viewProj);
}

void GlRenderer::Impl::DrawLitMeshes(const Matrix4& viewProj, Vector3 lightDir,
                                     Vector3 lightColor) {
  const MeshProgramGl& p = meshProgram;
  gl.UseProgram(p.id);
  gl.Uniform3f(p.lightDir, lightDir.x, lightDir.y, lightDir.z);
  gl.Uniform3f(p.lightColor, lightColor.x, lightColor.y, lightColor.z);
  gl.Uniform3f(p.sky, kSkyAmbient.x, kSkyAmbient.y, kSkyAmbient.z);
  gl.Uniform3f(p.ground, kGroundAmbient.x, kGroundAmbient.y, kGroundAmbient.z);
  DrawMeshes(opaque, viewProj);
  if (!transparent.empty()) {
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are still hidden by solid ones but leave no depth, so they do not block
    // what is drawn behind them later.
    gl.DepthMask(GL_FALSE);
    DrawMeshes(transparent, viewProj);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
  }
}

// The mesh grown on screen, both faces, pushed back in depth so that it only shows around the
// object's silhouette.
void GlRenderer::Impl::DrawOutlines(const Matrix4& viewProj, int width, int height) {
  const OutlineProgramGl& p = outlineProgram;
  gl.UseProgram(p.id);
  // Normalised device coordinates span 2 units, so in a window 800 pixels wide one pixel is
  // 0.0025. The shader gets this to work with widths given in pixels.
  gl.Uniform2f(p.ndcPerPixel, 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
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

void GlRenderer::Impl::DrawSpritesAndParticles(const Matrix4& viewProj) {
  gl.UseProgram(quadProgram.id);
  gl.UniformMatrix4fv(quadProgram.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  gl.BindVertexArray(streamVao);
  // Sprites and particles have no back: they show from either side, whichever way their corners
  // wind.
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthMask(GL_FALSE);
  // Sprites lie on surfaces (stains on the floor): pull them forward a little.
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(-1.0f, -4.0f);
  DrawBatches(spriteBatches);
  // The forward pull ends before the particles, which float in space and are tested at their true
  // depth.
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  DrawBatches(particleBatches);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
}

// Needs the lit program in use with its light uniforms set, as DrawLitMeshes does. Mesh, texture
// and winding changes are skipped when the last draw already set them, and the remembered values
// start afresh on each call.
void GlRenderer::Impl::DrawMeshes(const std::vector<MeshDraw>& draws, const Matrix4& viewProj) {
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
    // Normals need the inverse transpose to stay perpendicular under uneven scale: a scale of (2,
    // 1, 1) multiplies them by (0.5, 1, 1). A mesh squashed flat has no inverse, so its plain
    // matrix is kept instead of dividing by about zero.
    if (std::fabs(glm::determinant(normal)) > 1e-12f) normal = glm::inverseTranspose(normal);
    gl.UniformMatrix4fv(p.mvp, 1, GL_FALSE, &mvp[0][0]);
    gl.UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normal[0][0]);
    gl.Uniform4f(p.color, d.color.r, d.color.g, d.color.b, d.color.a);
    gl.DrawElements(GL_TRIANGLES, meshes[static_cast<std::size_t>(d.mesh)].indexCount,
                    GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.meshes;
  }
  // The last mesh may have been mirrored, so the winding is put back for whatever draws next.
  gl.FrontFace(GL_CW);
}

// Draws in list order, which carries the sorting. The caller must have bound the quad program and
// the stream's vertex array; first and count are in vertices, not quads.
void GlRenderer::Impl::DrawBatches(const std::vector<Batch>& batches) {
  for (const Batch& b : batches) {
    gl.BindTexture(GL_TEXTURE_2D, b.texture);
    gl.DrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
  }
}

}  // namespace crewsdl
