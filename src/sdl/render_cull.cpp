/*
 * Decides whether a bounding sphere can be seen by a camera. BoundingRadius measures a mesh,
 * WorldRadius scales that to the world, and SphereVisible tests it against the planes.
 */
#include "sdl/render_cull.h"

#include <algorithm>
#include <cmath>

namespace crewsdl {

Frustum::Frustum(const platform::Matrix4& m) : any_(true) {
  // Gribb and Hartmann: each plane is the fourth row of the matrix plus or minus another row.
  const platform::Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  // The matrix is indexed by column first, so a row takes one element from each column.
  const platform::Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const platform::Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const platform::Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (platform::Vector4& p : planes_) {
    // With unit normals the plane equation yields a true distance, comparable with a radius.
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length > 0.0f) p /= length;
  }
}

bool Frustum::SphereVisible(const platform::Vector3& c, float radius) const {
  if (!any_) return true;
  for (const platform::Vector4& p : planes_) {
    // A centre 3 outside a plane is culled at radius 2 but kept at radius 4.
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  }
  return true;
}

float BoundingRadius(const MeshData& mesh) {
  float r2 = 0.0f;
  for (const MeshVertex& v : mesh.vertices) {
    r2 = std::max(r2, v.px * v.px + v.py * v.py + v.pz * v.pz);
  }
  return std::sqrt(r2);
}

float WorldRadius(const platform::Matrix4& model, float localRadius) {
  const float sx = glm::length(platform::Vector3(model[0]));
  const float sy = glm::length(platform::Vector3(model[1]));
  const float sz = glm::length(platform::Vector3(model[2]));
  // Scales of 1, 3 and 2 turn a radius of 0.5 into 1.5.
  return localRadius * std::max({sx, sy, sz});
}

}  // namespace crewsdl
