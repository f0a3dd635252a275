// Selectable: the base of the UI controls (button, toggle, slider).
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class Graphic;

// Tints a control's target graphic takes in each state.
struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

// A UI control that reacts to the pointer while interactable. It takes the presses that land on
// its own graphics or its children's. A non-interactable control still takes (and swallows) them.
class Selectable : public Component, public PointerHandler {
 public:
  // The graphic tinted by the control's state (default: the graphic on the same object).
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
  // True while a pointer that went down on this control is held.
  bool IsPressed() const { return pressed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  void RefreshTint();
  bool pressed_ = false;

 private:
  bool interactable_ = true;
};

}  // namespace platform
