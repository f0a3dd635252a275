/*
 * Keeps a toggle's state and its graphic in step: each change ends in RefreshGraphic, and of the
 * two setters SetIsOn alone emits the signal.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
  // Setting the current state again emits nothing.
  if (on == isOn_) return;
  isOn_ = on;
  RefreshGraphic();
  onValueChanged.Emit(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  RefreshGraphic();
}

void Toggle::Awake() {
  Selectable::Awake();
  RefreshGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& e) {
  (void)e;
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RefreshGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace platform
