/*
 * Boxes a transformed box by the smallest and largest world coordinates of its corners, since
 * rotation can make any of them outermost.
 */
#include "platform/render/renderer.h"

namespace platform {

Bounds TransformBounds(const Matrix4& m, const Bounds& local) {
  Vector3 lo(0), hi(0);
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner = local.center + Vector3((i & 1) ? local.extents.x : -local.extents.x,
                                                  (i & 2) ? local.extents.y : -local.extents.y,
                                                  (i & 4) ? local.extents.z : -local.extents.z);
    const Vector3 w = Vector3(m * Vector4(corner, 1.0f));
    // Starting from zero instead would stretch the box to the world origin.
    if (i == 0) {
      lo = hi = w;
    } else {
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace platform
