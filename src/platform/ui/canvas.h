// Canvas: the root of a screen-space UI tree, scaled from a reference resolution.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

class RectTransform;

// A screen-overlay canvas. A root canvas (no canvas above it) covers the whole screen: it drives
// its object to the screen centre with the scale factor as world scale, so its UI elements have
// world positions in screen pixels. The scale factor follows the "scale with screen size" rule:
// 2^lerp(log2(width / reference width), log2(height / reference height), matchWidthOrHeight).
// Root canvases draw (and take input) in sortingOrder, then creation order; a canvas nested in
// another is a plain group of its root's tree (its sortingOrder is not used) that hides its
// subtree while the component is disabled.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
  bool scaleWithScreenSize = true;  // false: one canvas unit per pixel
  int sortingOrder = 0;

  // Canvas units to pixels for the current screen size.
  float ScaleFactor() const;
  // The screen in canvas units.
  Vector2 CanvasSize() const;
  // True when no canvas sits above this one.
  bool IsRootCanvas() const;
  // Puts a root canvas's object where the current screen wants it (the UI system does it every
  // frame; reading a rectangle does it too).
  void Drive() const;
  RectTransform& Rect() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace platform
