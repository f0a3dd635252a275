// SafeAreaHandler: keeps a screen-space rectangle inside the device's safe area (away from
// notches and rounded corners).
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/screen.h"

// Sets its own rectangle's anchors to the safe area, as fractions of the screen, on creation and
// in every frame in which the safe area (or the screen size) changed.
class SafeAreaHandler : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> rectTransform;  // its own, taken on creation
  platform::Rect lastSafeArea;                           // pixels

  void Awake() override;
  void Update() override;

  void ApplySafeArea();

  static void Describe(platform::ClassBuilder<SafeAreaHandler>& b);

 private:
  platform::Vector2 lastScreenSize_{0.0f, 0.0f};
  bool warnedEmptyScreen_ = false;
};
