// PointerHandler: the interface of components that take pointer presses routed by the UI system.
#pragma once

#include "platform/math.h"

namespace platform {

// One pointer event: which pointer (-1 the mouse, else the finger id), where it is now, its
// movement this frame and where it went down (pixels, bottom-left origin).
struct PointerEventData {
  int pointerId = -1;
  Vector2 position{0, 0};
  Vector2 delta{0, 0};
  Vector2 pressPosition{0, 0};
};

// Mixed into a component to take the pointer: a press on a raycast-target graphic goes to the
// nearest enabled handler on the graphic's object or its parents. That handler gets the drags and
// the release of the same pointer, and the click when the release is over it again.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
  virtual void OnDrag(const PointerEventData& e) { (void)e; }
  virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
  virtual void OnPointerClick(const PointerEventData& e) { (void)e; }
};

}  // namespace platform
