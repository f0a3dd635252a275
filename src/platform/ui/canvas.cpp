/*
 * Fits a root canvas to the screen and ties it to the UI system. Drive works out scale and
 * position from the current screen size and corrects the object where it differs; Awake and
 * OnEnable both run it. Awake also links the canvas to its RectTransform, and OnDestroy undoes
 * that.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {
bool Near(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
         std::fabs(a.z - b.z) < 1e-4f;
}
}  // namespace

float Canvas::ScaleFactor() const {
  if (!scaleWithScreenSize) return 1.0f;
  const Screen& screen = GetEngine().GetScreen();
  if (screen.Width() <= 0 || screen.Height() <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0) {
    return 1.0f;
  }
  // A 3840x1080 screen against 1920x1080 gives logs of 1 and 0; a match of 0.5 yields 2^0.5, about
  // 1.41.
  const float logWidth = std::log2(static_cast<float>(screen.Width()) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screen.Height()) / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

Vector2 Canvas::CanvasSize() const {
  const Screen& screen = GetEngine().GetScreen();
  return Vector2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())) /
         ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
  for (SceneObject* o = Object().Parent(); o; o = o->Parent()) {
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::Drive() const {
  if (!IsRootCanvas()) return;
  SceneObject& o = Object();
  const Screen& screen = GetEngine().GetScreen();
  const Vector3 centre(static_cast<float>(screen.Width()) * 0.5f,
                       static_cast<float>(screen.Height()) * 0.5f, 0.0f);
  const float scale = ScaleFactor();
  // The parent's scale is divided out so that the world scale equals the factor; an axis scaled to
  // zero is left undivided.
  const Vector3 parentScale = o.Parent() ? o.Parent()->LossyScale() : Vector3(1, 1, 1);
  const Vector3 localScale(parentScale.x != 0 ? scale / parentScale.x : scale,
                           parentScale.y != 0 ? scale / parentScale.y : scale,
                           parentScale.z != 0 ? 1.0f / parentScale.z : 1.0f);
  if (!Near(o.LocalScale(), localScale)) o.SetLocalScale(localScale);
  const Quaternion identity(1, 0, 0, 0);
  // q and -q are the same rotation, hence the absolute value.
  if (std::fabs(glm::dot(o.Rotation(), identity)) < 0.99999f) o.SetRotation(identity);
  if (!Near(o.Position(), centre)) o.SetPosition(centre);
}

RectTransform& Canvas::Rect() const {
  return RectTransformOf(Object());
}

void Canvas::Awake() {
  RectTransform& rt = RectTransformOf(Object());
  rt.canvas_ = this;
  rt.anchorMin_ = rt.anchorMax_ = Vector2(0, 0);
  rt.pivot_ = Vector2(0.5f, 0.5f);
  Drive();
}

void Canvas::OnEnable() {
  GetEngine().Ui().RegisterCanvas(*this);
  Drive();
}

void Canvas::OnDisable() {
  GetEngine().Ui().UnregisterCanvas(*this);
}

void Canvas::OnDestroy() {
  if (auto* rt = Object().GetComponent<RectTransform>()) {
    // Clears the link only if it still points here, leaving another canvas's link alone.
    if (rt->canvas_ == this) rt->canvas_.Reset();
  }
}

}  // namespace platform
