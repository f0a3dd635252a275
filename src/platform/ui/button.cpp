/*
 * Turns pointer events into the button's signals; on press and release, Selectable handles the
 * event first, so listeners run after it.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  onPointerDown.Emit();
}

void Button::OnPointerUp(const PointerEventData& e) {
  if (!pressed_) return;
  Selectable::OnPointerUp(e);
  onPointerUp.Emit();
}

void Button::OnPointerClick(const PointerEventData& e) {
  (void)e;
  if (IsInteractable()) onClick.Emit();
}

}  // namespace platform
