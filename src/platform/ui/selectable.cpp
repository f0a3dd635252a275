/*
 * Tracks whether a control is interactable and pressed, and shows it as a tint on the target
 * graphic. The methods that change either flag end in RefreshTint, which derives the tint from
 * both.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  RefreshTint();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  RefreshTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  (void)e;
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  (void)e;
  // Cleared without asking IsInteractable, so a control switched off during a press does not stay
  // pressed.
  pressed_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!interactable_) {
    g->tint = colors.disabledColor;
  } else if (pressed_) {
    g->tint = colors.pressedColor;
  } else {
    g->tint = colors.normalColor;
  }
}

}  // namespace platform
