/*
 * Pointer events become a stick value through Follow, and Set stores it, passes it to Input and
 * moves the handle.
 */
#include "platform/input/virtual_joystick.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void VirtualJoystick::OnPointerDown(const PointerEventData& e) {
  Follow(e.position);
}
void VirtualJoystick::OnDrag(const PointerEventData& e) {
  Follow(e.position);
}
void VirtualJoystick::OnPointerUp(const PointerEventData& e) {
  (void)e;
  Set({0, 0});
}
// Without this, a stick disabled in mid-drag would leave its last value in Input.
void VirtualJoystick::OnDisable() {
  Set({0, 0});
}

void VirtualJoystick::Follow(Vector2 pointer) {
  const RectTransform& rt = RectTransformOf(Object());
  const Rect r = rt.ScreenRect();
  const float radius = std::min(r.width, r.height) * 0.5f * range;
  // An element without area, or a zero range, would divide by zero below.
  if (radius <= 0) return;
  Vector2 v = (pointer - r.Center()) / radius;
  const float len = glm::length(v);
  if (len > 1.0f) v /= len;
  Set(v);
}

void VirtualJoystick::Set(Vector2 value) {
  value_ = value;
  GetEngine().GetInput().SetOnScreenStick(value);
  if (RectTransform* h = handle.Get()) {
    // Uses the element's own size, not its screen pixels, since the handle is placed by anchored
    // position.
    const Vector2 size = RectTransformOf(Object()).Size();
    h->SetAnchoredPosition(value * (std::min(size.x, size.y) * 0.5f * range));
  }
}

}  // namespace platform
