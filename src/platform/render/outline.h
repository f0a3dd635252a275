// Outline: a coloured edge drawn around an object's meshes (or a UI element).
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

// Highlights the object it is on. Switched on and off with SetEnabled; drawn while
// IsActiveAndEnabled().
class Outline : public Component {
 public:
  Color outlineColor = Color::White();
  float outlineWidth = 2.0f;  // pixels
};

}  // namespace platform
