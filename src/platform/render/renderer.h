// Renderer: the base of the components the back end draws (meshes and sprites).
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

// Something drawn in the world. Drawn while IsActiveAndEnabled(); GetBounds() is its world box.
class Renderer : public Component {
 public:
  // The axis-aligned world box around what is drawn.
  virtual Bounds GetBounds() const = 0;
};

// The axis-aligned box around a local box carried through a transform (all eight corners).
Bounds TransformBounds(const Matrix4& localToWorld, const Bounds& local);

}  // namespace platform
