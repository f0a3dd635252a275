// BackgroundScaler: stretches an evidence-hunt picture to fill the screen.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"

// On each level's picture (with a sprite renderer).
class BackgroundScaler : public platform::Component {
 public:
  // Centres the picture at the world origin and scales it to exactly fill the main camera's
  // view (stretched, not cropped, on any screen shape).
  void FitToScreen();

  static void Describe(platform::ClassBuilder<BackgroundScaler>& b);
};
