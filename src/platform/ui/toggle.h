// Toggle: an on/off UI control.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/signal.h"
#include "platform/ui/selectable.h"

namespace platform {

class Graphic;

// A switch that flips on each click while interactable. Its graphic (the check mark) is enabled
// while it is on.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Signal<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Fires onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void RefreshGraphic();
  bool isOn_ = true;
};

}  // namespace platform
