/*
 * Turns the frame's UI graphics, ad pieces and notice into coloured, textured triangles, then
 * draws them over the picture. CollectUi appends vertices to the shared stream and ranges of them
 * to uiBatches, back to front, since DrawUi paints without a depth test. Each rectangle becomes a
 * RectFrame, an origin and two axes in screen pixels, and the points to draw are fractions of it.
 * Text is laid out in render pixels instead, and its texture coordinates become fractions only at
 * the end of CollectUi, so DrawUi has to run after it.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/outline.h"
#include "platform/services/local_ad_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "sdl/gl_renderer_impl.h"

namespace crewsdl {

namespace {

using platform::Color;
using platform::Matrix4;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

}  // namespace

// The offset is added after the frame has mapped the point, so it counts in screen pixels whatever
// the element's scale or rotation.
void GlRenderer::Impl::PushUi(const RectFrame& f, const UiPoint& p, const Color& c,
                              Vector2 offset) {
  const Vector2 at = f.At(p.s, p.t) + offset;
  stream.push_back({at.x, at.y, 0.0f, p.u, p.v, c.r, c.g, c.b, c.a});
}

// Uses the white texture, so the vertex colour alone decides what shows. It overwrites the scratch
// list points, which AddImage fills too, so a caller can't keep points there across this call.
void GlRenderer::Impl::AddFill(const RectFrame& frame, const Color& color) {
  points.clear();
  AppendImageTriangles(ImageShape{}, points);
  const GLint first = static_cast<GLint>(stream.size());
  for (const UiPoint& p : points) PushUi(frame, p, color, Vector2(0));
  Append(uiBatches, whiteTexture, first, static_cast<GLsizei>(points.size()));
}

void GlRenderer::Impl::CollectUi(platform::Engine& engine, int width, int height) {
  const std::vector<platform::Graphic*> graphics = engine.Ui().Graphics();
  const auto* ads = engine.FindContext<platform::services::LocalAdScreen>();
  // Updated before the early return below, so that the progress also hears, through a null, of
  // frames that have no overlay.
  const float rewardDone =
      rewardProgress.Update(ads && ads->HasOverlay() ? &ads->Current() : nullptr);
  const bool showAds = ads && (ads->HasOverlay() || !ads->Banners().empty());
  if (graphics.empty() && notice.empty() && !showAds) return;
  platform::Log& log = engine.GetLog();
  const platform::Screen& screen = engine.GetScreen();
  // A screen without a size takes the render size, which makes the render scale 1 and keeps the
  // divisions below from dividing by zero.
  const float screenH =
      screen.Height() > 0 ? static_cast<float>(screen.Height()) : static_cast<float>(height);
  const float screenW =
      screen.Width() > 0 ? static_cast<float>(screen.Width()) : static_cast<float>(width);
  // Render pixels per screen pixel (the same unless the back end renders at another size).
  const Vector2 renderScale(static_cast<float>(width) / screenW,
                            static_cast<float>(height) / screenH);
  CollectGraphics(graphics, log, renderScale);
  // The ads cover the game and its UI (on a phone they are views above the game's), and the
  // notice goes last: it is the back end's own word to the player, over everything.
  if (showAds) AddAdScreen(*ads, {screenW, screenH}, screen.SafeArea(), rewardDone, renderScale);
  if (!notice.empty()) AddNotice({screenW, screenH}, renderScale);
  // Drained after the last AddText of the frame, so that font errors from the ads and the notice
  // are logged as well.
  for (const std::string& error : fonts->TakeErrors()) log.Error(error);
  // Glyph vertices carry atlas pixels until every glyph of the frame is in its atlas.
  for (const GlyphFixup& f : fixups) {
    // The size is read only now because an atlas can grow while later texts are laid out: a glyph
    // edge at pixel 64 is 0.25 of a 256 pixel atlas but 0.125 of one that has grown to 512.
    const float w = static_cast<float>(f.atlas->Width());
    const float h = static_cast<float>(f.atlas->Height());
    for (std::size_t i = f.first; i < f.first + f.count; ++i) {
      stream[i].u /= w;
      stream[i].v /= h;
    }
  }
}

void GlRenderer::Impl::CollectGraphics(const std::vector<platform::Graphic*>& graphics,
                                       platform::Log& log, Vector2 renderScale) {
  // The order of the list is the paint order: a later graphic covers an earlier one.
  for (platform::Graphic* g : graphics) {
    const Color color = g->DrawColor();
    if (color.a <= 0.001f) continue;
    platform::RectTransform& rt = g->Rect();
    // Runs before the rectangle and the world matrix are read, so that both come from the synced
    // chain.
    rt.SyncChain();
    const platform::Rect local = rt.LocalRect();
    // AddText divides by the width and the height, so an empty rectangle must not get past here.
    if (local.width <= 0 || local.height <= 0) continue;
    const Matrix4 m = g->Object().LocalToWorldMatrix();
    // Three corners are enough: the fourth follows from the two axes, which carry the element's
    // rotation, scale and skew. The world z is dropped, as the UI is flat.
    const Vector2 p00 = Vector2(m * Vector4(local.x, local.y, 0, 1));
    const Vector2 p10 = Vector2(m * Vector4(local.XMax(), local.y, 0, 1));
    const Vector2 p01 = Vector2(m * Vector4(local.x, local.YMax(), 0, 1));
    const RectFrame frame{p00, p10 - p00, p01 - p00};
    const platform::Outline* outline = g->Object().GetComponent<platform::Outline>();
    if (outline && !outline->IsActiveAndEnabled()) outline = nullptr;
    if (auto* image = dynamic_cast<platform::Image*>(g)) {
      AddImage(*image, frame, color, outline, log);
      // Added straight after its image, so the badge lies above the image while graphics later in
      // the list can still cover it.
      AddKeyHint(*image, local, m, renderScale);
    } else if (auto* text = dynamic_cast<platform::Text*>(g)) {
      AddText(*text, frame, local, m, color, outline, renderScale);
    } else {
      // Graphics that are neither images nor texts draw nothing here and are not counted.
      continue;
    }
    ++stats.graphics;
  }
}

// A dark band across the lower part of the screen with the notice's lines centred in it.
void GlRenderer::Impl::AddNotice(Vector2 screen, Vector2 renderScale) {
  // On a screen 1080 high the font size is 34.56, cut to 34 for the label, and the band is about
  // 117.5 high, starting 32.4 above the bottom edge. The minimum of 12 takes over on screens lower
  // than 375.
  const float fontSize = std::max(12.0f, screen.y * 0.032f);
  const float w = screen.x * 0.9f;
  const float h = fontSize * 3.4f;
  const platform::Rect band{(screen.x - w) * 0.5f, screen.y * 0.03f, w, h};
  const RectFrame frame{{band.x, band.y}, {band.width, 0}, {0, band.height}};
  AddFill(frame, Color{0.05f, 0.05f, 0.08f, 0.88f});
  noticeLabel.text = notice;
  noticeLabel.fontSize = static_cast<int>(fontSize);
  noticeLabel.alignment = platform::TextAnchor::MiddleCenter;
  noticeLabel.color = Color{1.0f, 0.93f, 0.55f, 1.0f};
  // The band is already in screen pixels, so the identity matrix gives the text a world scale of
  // 1.
  AddText(noticeLabel, frame, band, Matrix4(1.0f), noticeLabel.color, nullptr, renderScale);
}

// A button that a key also presses shows that key in a small badge on its top-right corner,
// half outside it, so that it does not cover a wide caption.
void GlRenderer::Impl::AddKeyHint(const platform::Image& image, const platform::Rect& local,
                                  const Matrix4& m, Vector2 renderScale) {
  const auto* shortcut = image.Object().GetComponent<platform::KeyShortcut>();
  // The test for an empty key also protects the label[0] accesses below.
  if (!shortcut || !shortcut->IsActiveAndEnabled() || shortcut->key.empty()) return;
  const auto* button = image.Object().GetComponent<platform::Button>();
  if (!button || !button->Interactable()) return;
  std::string label = shortcut->key;
  if (label == "return" || label == "enter") {
    label = "Enter";
  } else if (label == "escape") {
    label = "Esc";
  } else if (label.size() == 1) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  } else {
    // Longer names only get a capital: "space" becomes "Space".
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  }
  // An image 100 high gives a badge 34 high, and the cap of 44 is reached at about 129. "Esc" is
  // then 34 * 0.42 * 3 + 17 = 59.84 wide, while a single letter would need only 31.28 and gets a
  // square badge of 34.
  const float h = std::min(local.height * 0.34f, 44.0f);
  const float w = std::max(h, h * 0.42f * static_cast<float>(label.size()) + h * 0.5f);
  // A quarter of the badge's width hangs over the right edge and half of its height over the top
  // edge.
  const platform::Rect badge{local.XMax() - w * 0.75f, local.YMax() - h * 0.5f, w, h};
  // The corners go through the image's own matrix, so the badge turns and scales with the button.
  const Vector2 q00 = Vector2(m * Vector4(badge.x, badge.y, 0, 1));
  const Vector2 q10 = Vector2(m * Vector4(badge.XMax(), badge.y, 0, 1));
  const Vector2 q01 = Vector2(m * Vector4(badge.x, badge.YMax(), 0, 1));
  const RectFrame frame{q00, q10 - q00, q01 - q00};
  AddFill(frame, Color{0, 0, 0, 0.45f});
  keyLabel.text = label;
  keyLabel.fontSize = static_cast<int>(h * 0.6f);
  keyLabel.alignment = platform::TextAnchor::MiddleCenter;
  keyLabel.color = Color{1, 1, 1, 0.9f};
  AddText(keyLabel, frame, badge, m, keyLabel.color, nullptr, renderScale);
}

// The local ad screen: banners in their slots, then the overlay (see ad_screen_layout.h).
void GlRenderer::Impl::AddAdScreen(const platform::services::LocalAdScreen& ads, Vector2 screen,
                                   const platform::Rect& safeArea, float rewardDone,
                                   Vector2 renderScale) {
  const AdScreenLayout layout = LayOutAdScreen(ads, screen, safeArea, rewardDone);
  // Pieces are painted in the layout's order, so a later one covers an earlier one.
  for (const AdPiece& piece : layout.pieces) {
    const platform::Rect& r = piece.rect;
    const RectFrame frame{{r.x, r.y}, {r.width, 0}, {0, r.height}};
    // A piece without text is a plain coloured rectangle; with text, its colour is that of the
    // letters.
    if (piece.text.empty()) {
      AddFill(frame, piece.color);
      continue;
    }
    adLabel.text = piece.text;
    adLabel.fontSize = piece.fontSize;
    adLabel.fontStyle = piece.bold ? platform::FontStyle::Bold : platform::FontStyle::Normal;
    adLabel.alignment = piece.alignment;
    adLabel.color = piece.color;
    AddText(adLabel, frame, r, Matrix4(1.0f), piece.color, nullptr, renderScale);
  }
}

void GlRenderer::Impl::AddImage(const platform::Image& image, const RectFrame& frame,
                                const Color& color, const platform::Outline* outline,
                                platform::Log& log) {
  points.clear();
  // The axis lengths give the image's size in screen pixels, which stays right for a rotated image
  // where a bounding box would not.
  AppendImageTriangles(ShapeOf(image, {glm::length(frame.xAxis), glm::length(frame.yAxis)}),
                       points);
  if (points.empty()) return;
  // An image without a sprite shows its plain colour, since the white texture leaves the vertex
  // colour unchanged.
  const GLuint texture = image.sprite ? TextureOf(image.sprite->texture, log) : whiteTexture;
  if (outline) {
    const float w = outline->outlineWidth;
    // The outline fades with the graphic: an outline alpha of 0.5 on a graphic at 0.5 gives 0.25.
    const Color oc{outline->outlineColor.r, outline->outlineColor.g, outline->outlineColor.b,
                   outline->outlineColor.a * color.a};
    const GLint first = static_cast<GLint>(stream.size());
    // Four copies shifted along the diagonals form the outline. They go in before the image, which
    // then covers their middle, and share one batch because they share its texture.
    for (Vector2 offset : {Vector2(w, w), Vector2(-w, w), Vector2(w, -w), Vector2(-w, -w)}) {
      for (const UiPoint& p : points) PushUi(frame, p, oc, offset);
    }
    Append(uiBatches, texture, first, static_cast<GLsizei>(stream.size()) - first);
  }
  const GLint first = static_cast<GLint>(stream.size());
  for (const UiPoint& p : points) PushUi(frame, p, color, Vector2(0));
  Append(uiBatches, texture, first, static_cast<GLsizei>(points.size()));
}

void GlRenderer::Impl::AddText(const platform::Text& text, const RectFrame& frame,
                               const platform::Rect& local, const Matrix4& m, const Color& color,
                               const platform::Outline* outline, Vector2 renderScale) {
  if (text.text.empty()) return;
  // Screen pixels per canvas unit of this element (its world scale), and the font size in
  // the pixels actually rendered.
  const float unitToScreen = glm::length(Vector3(m[1]));
  const float unitToRender = unitToScreen * renderScale.y;
  // A font size of 20 at world scale 1.5, rendered at twice the screen size, asks for glyphs of 60
  // pixels. Rasterising at the final size avoids stretching them later.
  const int pixelSize = static_cast<int>(std::lround(text.fontSize * unitToRender));
  if (pixelSize < 1) return;
  FontAtlas* atlas = fonts->Atlas(text.font, pixelSize, text.fontStyle);
  if (!atlas) {
    // No font: a see-through magenta box where the text would be.
    AddFill(frame, Color{1, 0, 1, 0.6f});
    return;
  }
  placed.clear();
  // The layout works in render pixels, the unit of the atlas glyphs, so the rectangle's size is
  // converted first.
  LayoutText(text.text, local.width * unitToRender, local.height * unitToRender, text.alignment,
             *atlas, placed);
  if (placed.empty()) return;
  // Glyph pixels to the rectangle's 0..1 frame.
  const float toS = 1.0f / (local.width * unitToRender);
  const float toT = 1.0f / (local.height * unitToRender);
  // Put the rectangle's corner on a whole render pixel so glyph texels meet pixels.
  Vector2 snap(0);
  // Snapping only makes sense while the rectangle is parallel to the screen's axes; rotated glyphs
  // can't line up with the pixel grid.
  if (std::fabs(frame.xAxis.y) < 1e-4f && std::fabs(frame.yAxis.x) < 1e-4f) {
    const Vector2 corner = frame.origin * renderScale;
    // A corner at 10.3 with a render scale of 2 lies at 20.6, rounds to 21 and gives a shift of
    // 0.2 screen pixels.
    snap = (glm::round(corner) - corner) / renderScale;
  }
  const GLuint texture = AtlasTextureOf(*atlas);  // refreshed again before drawing
  // Writes all placed glyphs once in one colour, as one batch. It runs once for plain text and
  // five times with an outline.
  const auto emit = [&](const Color& c, Vector2 offset) {
    const std::size_t first = stream.size();
    for (const PlacedGlyph& pg : placed) {
      const GlyphInfo& gi = *pg.glyph;
      const float s0 = pg.x * toS, s1 = (pg.x + static_cast<float>(gi.width)) * toS;
      const float t0 = pg.y * toT, t1 = (pg.y + static_cast<float>(gi.height)) * toT;
      const float u0 = static_cast<float>(gi.atlasX);
      const float u1 = static_cast<float>(gi.atlasX + gi.width);
      // Atlas rows count downwards from the glyph's top while t grows upwards, so the lower edge
      // of the quad takes the larger v.
      const float vTop = static_cast<float>(gi.atlasY);
      const float vBottom = static_cast<float>(gi.atlasY + gi.height);
      const UiPoint q[4] = {
          {s0, t0, u0, vBottom}, {s1, t0, u1, vBottom}, {s1, t1, u1, vTop}, {s0, t1, u0, vTop}};
      // Two triangles that share the diagonal from corner 0 to corner 2.
      for (int k : {0, 1, 2, 0, 2, 3}) PushUi(frame, q[k], c, offset + snap);
    }
    // Marks these vertices for the division at the end of CollectUi; without the entry their
    // coordinates would stay in atlas pixels. Indices are kept because the stream's storage can
    // move as it grows.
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
  // Counted once per text, without the outline's copies.
  stats.glyphs += static_cast<int>(placed.size());
}

void GlRenderer::Impl::DrawUi(platform::Engine& engine, int width, int height) {
  if (uiBatches.empty()) return;
  // Atlases may have grown while the frame's texts were laid out.
  for (auto& [atlas, tex] : atlasTextures) AtlasTextureOf(*atlas);
  const platform::Screen& screen = engine.GetScreen();
  // The same fallback as in CollectUi, because the projection must use the units in which the
  // vertices were built.
  const float sw =
      screen.Width() > 0 ? static_cast<float>(screen.Width()) : static_cast<float>(width);
  const float sh =
      screen.Height() > 0 ? static_cast<float>(screen.Height()) : static_cast<float>(height);
  // The origin is the bottom left corner and y grows upwards.
  const Matrix4 ortho = glm::ortho(0.0f, sw, 0.0f, sh, -1.0f, 1.0f);
  gl.UseProgram(quadProgram.id);
  gl.UniformMatrix4fv(quadProgram.viewProj, 1, GL_FALSE, &ortho[0][0]);
  gl.BindVertexArray(streamVao);
  gl.Disable(GL_DEPTH_TEST);
  // A negative scale mirrors an element and reverses its triangles' winding, so culling could drop
  // it.
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage stays right: half transparent paint
  // over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawBatches(uiBatches);
  gl.Disable(GL_BLEND);
}

}  // namespace crewsdl
