// Image: a sprite (or a plain colour) filling a UI rectangle, optionally only partly filled.
#pragma once

#include "platform/ui/graphic.h"

namespace platform {

struct Sprite;

// How an image covers its rectangle.
enum class ImageType { Simple, Filled };
// Which way a filled image fills.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A UI picture: a sprite tinted by the colour (no sprite: a plain rectangle of the colour). A
// filled image shows only fillAmount of itself (progress bars, timers).
class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
