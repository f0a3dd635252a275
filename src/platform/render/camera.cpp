/*
 * Converts between screen pixels, viewport points and world space, and builds the matrices for
 * drawing. Screen conversions pass through viewport space, and the world conversions and the
 * orthographic matrix share HalfExtentAt, which keeps picking and drawing in agreement. Enabling
 * and disabling a camera maintains the engine's ordered list that Main searches.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/ui/screen.h"

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kMinDistance = 1e-6f;
}  // namespace

float Camera::Aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

void Camera::SetAspect(float aspect) {
  // Zero or a negative value returns the camera to following the screen.
  aspectOverride_ = aspect > 0.0f ? aspect : 0.0f;
}

int Camera::PixelWidth() const {
  // At least 1, so a screen of zero size cannot cause a division by zero in Aspect or
  // ScreenToViewportPoint.
  return std::max(1, GetEngine().GetScreen().Width());
}
int Camera::PixelHeight() const {
  return std::max(1, GetEngine().GetScreen().Height());
}

Camera* Camera::Main(Engine& engine) {
  // The engine keeps the live cameras in creation order, so this costs nothing per object in the
  // scene.
  for (Camera* c : engine.LiveCameras()) {
    if (c->IsActiveAndEnabled() && c->Object().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  auto& cams = GetEngine().LiveCameras();
  // Inserting in sorted position keeps creation order even when an old camera is enabled again
  // late; Main depends on this order to choose the first match.
  auto at = std::upper_bound(cams.begin(), cams.end(), this, [](const Camera* a, const Camera* b) {
    return a->CreationOrder() < b->CreationOrder();
  });
  cams.insert(at, this);
}

void Camera::OnDisable() {
  std::erase(GetEngine().LiveCameras(), this);
}

Vector2 Camera::HalfExtentAt(float distance) const {
  const float halfHeight =
      orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * kDegToRad);
  return {halfHeight * Aspect(), halfHeight};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  const SceneObject& o = Object();
  const Quaternion rot = o.Rotation();
  // Maps 0..1 to -1..1, so the centre (0.5, 0.5) becomes (0, 0).
  const Vector2 ndc = viewport * 2.0f - Vector2(1.0f);
  const Vector2 half = HalfExtentAt(1.0f);
  Ray ray;
  if (orthographic) {
    ray.origin = o.Position() + rot * Vector3(ndc * half, 0.0f);
    ray.direction = glm::normalize(rot * Vector3(0, 0, 1));
  } else {
    ray.origin = o.Position();
    // With the extents taken at distance 1, pairing them with z = 1 gives the direction through
    // the viewport point.
    ray.direction = glm::normalize(rot * Vector3(ndc * half, 1.0f));
  }
  return ray;
}

Ray Camera::ScreenPointToRay(Vector2 pixels) const {
  return ViewportPointToRay(Vector2(ScreenToViewportPoint(Vector3(pixels, 0.0f))));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const SceneObject& o = Object();
  const Vector2 ndc = Vector2(v) * 2.0f - Vector2(1.0f);
  const Vector2 half = HalfExtentAt(v.z);
  return o.Position() + o.Rotation() * Vector3(ndc * half, v.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pixels) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(pixels));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const SceneObject& o = Object();
  const Vector3 local = glm::inverse(o.Rotation()) * (world - o.Position());
  float distance = local.z;
  // Keeps the division below finite for points level with the camera. The sign is kept, and the
  // returned z is still the unadjusted local.z.
  if (!orthographic && std::fabs(distance) < kMinDistance) {
    distance = distance < 0.0f ? -kMinDistance : kMinDistance;
  }
  const Vector2 half = HalfExtentAt(distance);
  const Vector2 ndc(local.x / half.x, local.y / half.y);
  return {(ndc + Vector2(1.0f)) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
  return {p.x / static_cast<float>(PixelWidth()), p.y / static_cast<float>(PixelHeight()), p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Matrix4 Camera::ViewMatrix() const {
  const SceneObject& o = Object();
  const Matrix4 cameraToWorld =
      glm::translate(Matrix4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
  // The flip is applied last, after the world is in camera space: a point 5 units ahead has z = 5
  // there and ends at z = -5.
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    // The distance passed here has no effect, since the extents are constant in an orthographic
    // view.
    const Vector2 half = HalfExtentAt(1.0f);
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * kDegToRad, Aspect(), nearClipPlane, farClipPlane);
}

}  // namespace platform
