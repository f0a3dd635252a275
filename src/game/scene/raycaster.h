// Raycaster: the look-at probe — every frame the view ray from the screen's centre decides, by the
// hit object's tag and the tool in hand, which offer (outline, button, hint) the player gets.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

// The probe on the player. Offers are switched off once per look-away (the isDisabled latch).
class Raycaster : public platform::Component {
 public:
  float raycastDistance = 100.0f;
  platform::LayerMask hitLayers = platform::LayerMask::Everything();
  bool isDisabled = false;  // the offers-off latch

  void Update() override;
  // Switches every offer off (does nothing while the latch is set).
  void DisableThings();

  static void Describe(platform::ClassBuilder<Raycaster>& b);
};
