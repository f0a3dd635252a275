// FanRotation: spins a decorative object (a ceiling fan) about its own z axis.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"

// Turns the object at a steady rate.
class FanRotation : public platform::Component {
 public:
  float rotationSpeed = 100.0f;  // degrees per second

  void Update() override;

  static void Describe(platform::ClassBuilder<FanRotation>& b);
};
