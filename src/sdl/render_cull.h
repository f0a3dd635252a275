// View-frustum culling for the GL renderer: what a camera cannot see is not sent to GL.
#pragma once

#include <array>

#include "platform/math.h"
#include "sdl/render_mesh.h"

namespace crewsdl {

// The six planes of a camera's view volume, taken from its projection * view matrix; each
// plane's normal points inwards.
class Frustum {
 public:
  // Everything is inside the frustum of the identity (no camera matrices yet).
  Frustum() = default;
  explicit Frustum(const platform::Matrix4& viewProj);

  // True unless the sphere lies wholly outside one of the planes (a sphere that touches the
  // volume, or holds it, is visible).
  bool SphereVisible(const platform::Vector3& centre, float radius) const;

 private:
  bool any_ = false;
  std::array<platform::Vector4, 6> planes_{};
};

// The radius of the smallest sphere about the mesh's origin that holds all its vertices.
float BoundingRadius(const MeshData& mesh);

// The radius of that sphere once the model matrix has scaled it (by its longest axis).
float WorldRadius(const platform::Matrix4& model, float localRadius);

}  // namespace crewsdl
