/*
 * Turns a UI image into a plain triangle list in the unit square of its rectangle. ShapeOf copies
 * what matters from the image, and AppendImageTriangles first narrows the covered area to the
 * sprite's aspect, then emits either the whole area or the filled part of it. Keeping the aspect
 * squeezes only the positions s and t, while filling cuts positions and texture coordinates
 * together, so the picture is cropped rather than stretched.
 */
#include "sdl/render_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/render/assets.h"

namespace crewsdl {

namespace {

using platform::FillMethod;
using platform::ImageType;

constexpr float kPi = 3.14159265358979323846f;

// The part of the rectangle an image covers before filling: all of it, or the sprite's aspect
// centred in it.
struct Area {
  // With s0 0.25 and s1 0.75, u = 0 lands at s = 0.25 and u = 1 at s = 0.75; u and v pass through
  // unchanged.
  float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
  UiPoint At(float u, float v) const { return {s0 + (s1 - s0) * u, t0 + (t1 - t0) * v, u, v}; }
};

void Quad(const Area& a, float u0, float v0, float u1, float v1, std::vector<UiPoint>& out) {
  const UiPoint p00 = a.At(u0, v0), p10 = a.At(u1, v0), p11 = a.At(u1, v1), p01 = a.At(u0, v1);
  out.insert(out.end(), {p00, p10, p11, p00, p11, p01});
}

// The point where a ray from the centre at angle (radians, counter-clockwise from +u) leaves the
// unit square, in texture coordinates.
UiPoint Edge(const Area& a, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Dividing by the larger component stretches the ray to the square's side: 45 degrees gives (1,
  // 1), 0 degrees (1, 0.5). m is at least about 0.7, so it cannot be zero.
  const float m = std::max(std::fabs(c), std::fabs(s));
  return a.At(0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m);
}

// Builds a fan around the centre. Origin 2, clockwise, amount 0.25 starts at 90 degrees and sweeps
// to 0, with a break at 45: two triangles that cover the top right quarter.
void Radial(const Area& a, const ImageShape& shape, std::vector<UiPoint>& out) {
  // Origins 0..3: bottom, right, top, left.
  const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
  const float start = starts[std::clamp(shape.fillOrigin, 0, 3)];
  const float sweep = shape.fillAmount * 2.0f * kPi * (shape.fillClockwise ? -1.0f : 1.0f);
  // Break the sweep at the square's corners (odd multiples of 45 degrees), where its edge bends.
  std::vector<float> angles{start};
  const float quarter = 0.5f * kPi;
  const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  std::vector<float> corners;
  // These corners run from -675 to 765 degrees, enough for a full turn either way from any start.
  for (int k = -8; k <= 8; ++k) {
    const float corner = (static_cast<float>(k) + 0.5f) * quarter;
    if (corner > lo && corner < hi) corners.push_back(corner);
  }
  // The corners were gathered in rising order; a clockwise sweep needs them falling, or the fan
  // would fold over itself.
  if (sweep < 0.0f) std::reverse(corners.begin(), corners.end());
  angles.insert(angles.end(), corners.begin(), corners.end());
  angles.push_back(start + sweep);
  const UiPoint centre = a.At(0.5f, 0.5f);
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    out.insert(out.end(), {centre, Edge(a, angles[i]), Edge(a, angles[i + 1])});
  }
}

}  // namespace

ImageShape ShapeOf(const platform::Image& image, platform::Vector2 rectSize) {
  ImageShape shape;
  shape.type = image.type;
  shape.fillMethod = image.fillMethod;
  shape.fillOrigin = image.fillOrigin;
  shape.fillClockwise = image.fillClockwise;
  shape.fillAmount = image.FillAmount();
  shape.preserveAspect = image.preserveAspect;
  shape.rectSize = rectSize;
  // Without a sprite the size stays zero, which makes AppendImageTriangles ignore preserveAspect.
  if (image.sprite) shape.spriteSize = image.sprite->sizePixels;
  return shape;
}

void AppendImageTriangles(const ImageShape& shape, std::vector<UiPoint>& out) {
  Area area;
  if (shape.preserveAspect && shape.spriteSize.x > 0 && shape.spriteSize.y > 0 &&
      shape.rectSize.x > 0 && shape.rectSize.y > 0) {
    const float spriteAspect = shape.spriteSize.x / shape.spriteSize.y;
    const float rectAspect = shape.rectSize.x / shape.rectSize.y;
    if (rectAspect > spriteAspect) {
      // A 200 x 100 rectangle with a square sprite gives half = 0.5 * 1 / 2 = 0.25, so the image
      // spans s from 0.25 to 0.75 at full height.
      const float half = 0.5f * spriteAspect / rectAspect;
      area.s0 = 0.5f - half;
      area.s1 = 0.5f + half;
    } else {
      const float half = 0.5f * rectAspect / spriteAspect;
      area.t0 = 0.5f - half;
      area.t1 = 0.5f + half;
    }
  }
  const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
  if (shape.type == ImageType::Simple || amount >= 1.0f) {
    Quad(area, 0, 0, 1, 1, out);
    return;
  }
  if (amount <= 0.0f) return;
  switch (shape.fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the right, or from the top in the vertical case; other values fill
      // from the left or bottom.
      if (shape.fillOrigin == 1) {
        Quad(area, 1.0f - amount, 0, 1, 1, out);
      } else {
        Quad(area, 0, 0, amount, 1, out);
      }
      break;
    case FillMethod::Vertical:
      if (shape.fillOrigin == 1) {
        Quad(area, 0, 1.0f - amount, 1, 1, out);
      } else {
        Quad(area, 0, 0, 1, amount, out);
      }
      break;
    case FillMethod::Radial360: {
      ImageShape s = shape;
      s.fillAmount = amount;
      Radial(area, s, out);
      break;
    }
  }
}

}  // namespace crewsdl
