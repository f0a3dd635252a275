/*
 * Finds where the main camera shows each object that has colliders, and writes the results into a
 * JSON dump. AddScreenObjects walks the scene once, and for each object that passes the active and
 * layer tests ObjectBox merges the boxes that Project makes from LocalBox's centre and half size.
 * Boxes keep a bottom-left origin and a depth range until the end, where they are tested against
 * the clip planes, cut to the screen and flipped to a top-left origin.
 */
#include "host/screen_objects.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/screen.h"

namespace crew {

using platform::Json;
using platform::Vector3;

namespace {

// A box in screen pixels (bottom-left origin) and its depth range in front of the camera.
struct ScreenBox {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  float near = 0, far = 0;
  void Add(const ScreenBox& o) {
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
    near = std::min(near, o.near);
    far = std::max(far, o.far);
  }
};

// The collider's shape as a box in its object's local space: centre and half size.
void LocalBox(const platform::ColliderShape& s, Vector3& centre, Vector3& half) {
  centre = s.center;
  switch (s.kind) {
    case platform::ColliderShape::Kind::Box:
      half = s.size * 0.5f;
      return;
    case platform::ColliderShape::Kind::Sphere:
      half = Vector3(s.radius);
      return;
    case platform::ColliderShape::Kind::Capsule:
      half = Vector3(s.radius);
      // The height counts the round ends, so it can't make the capsule shorter than its radius:
      // radius 0.5 and height 2 give a half length of 1, height 0.6 gives 0.5. A direction outside
      // 0 to 2 names no axis and leaves a cube of the radius.
      if (s.direction >= 0 && s.direction <= 2)
        half[s.direction] = std::max(s.radius, s.height * 0.5f);
      return;
  }
}

// The screen box of a collider: its eight corners through its object's transform and the
// camera.
ScreenBox Project(const platform::Collider& collider, const platform::Camera& camera) {
  Vector3 centre, half;
  LocalBox(collider.Shape(), centre, half);
  const platform::Matrix4 toWorld = collider.Object().LocalToWorldMatrix();
  ScreenBox box;
  for (int i = 0; i < 8; ++i) {
    // Each of the low three bits of i picks the sign on one axis: i = 5 is +x, -y, +z.
    const Vector3 local(centre.x + ((i & 1) ? half.x : -half.x),
                        centre.y + ((i & 2) ? half.y : -half.y),
                        centre.z + ((i & 4) ? half.z : -half.z));
    const platform::Vector4 world = toWorld * platform::Vector4(local, 1.0f);
    const Vector3 p = camera.WorldToScreenPoint(Vector3(world));
    const ScreenBox corner{p.x, p.y, p.x, p.y, p.z, p.z};
    // The first corner replaces the zero defaults; merging with them would stretch the box to the
    // screen's origin and to depth 0.
    if (i == 0) {
      box = corner;
    } else {
      box.Add(corner);
    }
  }
  return box;
}

// The object's colliders together on the screen, or nothing when it has no enabled one.
std::optional<ScreenBox> ObjectBox(const platform::SceneObject& o, const platform::Camera& cam) {
  std::optional<ScreenBox> box;
  for (const platform::Collider* c : o.GetComponents<platform::Collider>()) {
    if (!c->IsActiveAndEnabled()) continue;
    const ScreenBox b = Project(*c, cam);
    if (box) {
      box->Add(b);
    } else {
      box = b;
    }
  }
  return box;
}

Json CameraState(const platform::Camera& cam) {
  return Json{{"orthographicSize", platform::FloatToJson(cam.orthographicSize)},
              {"position", platform::ToJson(cam.Object().Position())}};
}

}  // namespace

void AddScreenObjects(platform::Engine& engine, Json& dump) {
  const platform::Camera* cam = platform::Camera::Main(engine);
  if (cam == nullptr || !cam->orthographic) return;
  const float width = static_cast<float>(engine.GetScreen().Width());
  const float height = static_cast<float>(engine.GetScreen().Height());
  Json objects = Json::array();
  engine.ForEachObject([&](platform::SceneObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyQueued()) return;
    // A layer outside 0 to 31 skips the mask test, so the object is kept and the shift never gets
    // a negative count.
    if (o.Layer() >= 0 && o.Layer() < 32 && ((cam->cullingMask >> o.Layer()) & 1) == 0) return;
    const std::optional<ScreenBox> box = ObjectBox(o, *cam);
    // Only a box wholly before the near plane or wholly beyond the far one is dropped; one that
    // straddles a plane stays.
    if (!box || box->far < cam->nearClipPlane || box->near > cam->farClipPlane) return;
    // The part on the screen, turned to a top-left origin.
    const float x0 = std::max(box->minX, 0.0f), x1 = std::min(box->maxX, width);
    const float y0 = std::max(box->minY, 0.0f), y1 = std::min(box->maxY, height);
    // A box that merely touches an edge has no area left and is skipped.
    if (x1 <= x0 || y1 <= y0) return;
    // On a screen 720 high, y0 = 100 and y1 = 300 centre at 200 from the bottom, so y is written
    // as 520.
    objects.push_back(Json{{"path", o.Path()},
                           {"x", platform::FloatToJson((x0 + x1) * 0.5f)},
                           {"y", platform::FloatToJson(height - (y0 + y1) * 0.5f)},
                           {"width", platform::FloatToJson(x1 - x0)},
                           {"height", platform::FloatToJson(y1 - y0)}});
  });
  // Both keys are written even when no object qualified, so an empty list differs from no list.
  dump["camera"] = CameraState(*cam);
  dump["screen_objects"] = std::move(objects);
}

}  // namespace crew
