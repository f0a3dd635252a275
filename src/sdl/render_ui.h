// The shapes of UI images (simple, filled, kept to the sprite's aspect) as triangles.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/ui/image.h"

namespace crewsdl {

// A corner of a UI triangle: where it sits in the element's rectangle (s, t run 0..1 from the
// bottom-left corner) and the texture coordinates there.
struct UiPoint {
  float s, t;
  float u, v;
};

// What decides an image's shape.
struct ImageShape {
  platform::ImageType type = platform::ImageType::Simple;
  platform::FillMethod fillMethod = platform::FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  platform::Vector2 rectSize{0, 0};    // the rectangle's size in any unit
  platform::Vector2 spriteSize{0, 0};  // the sprite's pixel size; zero without a sprite
};

// The shape of an image drawn in a rectangle of the given size.
ImageShape ShapeOf(const platform::Image& image, platform::Vector2 rectSize);
// Appends the image's triangles (three points each) to out. A filled image covers fillAmount
// of the area it would cover unfilled, from its fill origin.
void AppendImageTriangles(const ImageShape& shape, std::vector<UiPoint>& out);

}  // namespace crewsdl
