// VirtualJoystick: the on-screen stick that walks the player on touch screens.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class RectTransform;

// A UI element (it needs a raycast-target graphic) that turns a press and drag on it into
// Input's joystick: the offset from its centre over `range` times half its smaller side, clamped
// to length 1. The handle, if set, follows the finger; releasing centres the stick again.
class VirtualJoystick : public Component, public PointerHandler {
 public:
  float range = 1.0f;
  Ref<RectTransform> handle;

  Vector2 Value() const { return value_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Set(Vector2 value);
  void Follow(Vector2 pointer);
  Vector2 value_{0, 0};
};

}  // namespace platform
