/*
 * Ties colliders to the physics world: the enable, disable and destroy hooks register and
 * unregister them, and the shape setters store a value and then report it through ShapeChanged. A
 * null record_ means the collider is out of the world, and then changes only touch the stored
 * fields. Shape() builds a new local description from those fields on each call, so a field has to
 * be stored before its change is reported. Fields that a kind does not use keep their
 * ColliderShape defaults.
 */
#include "platform/physics/collider.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

void Collider::OnEnable() {
  GetEngine().Physics().Register(*this);
}
void Collider::OnDisable() {
  GetEngine().Physics().Unregister(*this);
}
void Collider::OnDestroy() {
  GetEngine().Physics().Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  // Setting the same value again returns early, so the world is told of real changes only.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (record_) GetEngine().Physics().TriggerChanged(*this);
}

Bounds Collider::GetBounds() const {
  if (!record_) return Bounds{};
  return GetEngine().Physics().BoundsOf(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // Asked without a record_ check, unlike GetBounds, so the answer for a collider out of the world
  // is left to BodyOf.
  return GetEngine().Physics().BodyOf(*this);
}

void Collider::ShapeChanged() {
  if (record_) GetEngine().Physics().ShapeChanged(*this);
}

// --- box ---------------------------------------------------------------------------------------

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

// --- sphere ------------------------------------------------------------------------------------

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

// --- capsule -----------------------------------------------------------------------------------

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

// --- mesh (as a box) ---------------------------------------------------------------------------

void MeshCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void MeshCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  // Reported as a plain box, so users of the shape cannot tell it from a BoxCollider; convex_ is
  // not passed on.
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

}  // namespace platform
