// Graphic: the base of every drawn UI element (a colour, and whether it takes the pointer).
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

class RectTransform;
class Canvas;

// A drawn UI element. A raycast target takes pointer presses inside its rectangle and blocks
// everything drawn before it (also when fully transparent).
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplier set by a control that uses this graphic as its target (pressed, disabled looks).
  Color tint = Color::White();

  // The colour to draw: color times tint.
  Color DrawColor() const;
  RectTransform& Rect() const;
  // The root canvas this graphic is drawn on, if any.
  Canvas* GetCanvas() const;

  // Adds the RectTransform when the object has none, and joins it (the UI system finds the
  // graphics of an object through its rectangle). Subclasses that override these call them.
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<RectTransform> rect_;
};

}  // namespace platform
