// Button: a clickable UI control, also usable as a hold-to-act button.
#pragma once

#include "platform/scene/signal.h"
#include "platform/ui/selectable.h"

namespace platform {

// A push button. onClick fires when a press is released over it; onPointerDown and onPointerUp
// fire on the press and on its release (wherever the pointer is then) for hold-to-act buttons.
// A press taken while interactable always gets its release, even if the button was made
// non-interactable in between (a hold never sticks).
class Button : public Selectable {
 public:
  Signal<> onClick;
  Signal<> onPointerDown;
  Signal<> onPointerUp;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace platform
