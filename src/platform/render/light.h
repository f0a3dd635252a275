// Light: a light source for the back end's shading.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

// How a light shines: along the object's forward (+z) from infinitely far, or out from its
// position.
enum class LightType { Directional, Point };

// A light that shines while IsActiveAndEnabled().
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights: distance at which the light has faded out
};

}  // namespace platform
