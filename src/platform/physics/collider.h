// Colliders: the solid or trigger shapes scene objects have in the physics world.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;
struct ColliderRecord;

// The shape of a collider in its object's local space, before the object's scale applies.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};  // box: full size
  float radius = 0.5f;    // sphere and capsule
  float height = 2.0f;    // capsule: end to end, caps included
  int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
};

// Base of every collider. It is part of the physics world while it is enabled on an active
// object; the object's position, rotation and lossy scale place it.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The world-space bounding box; empty (all zero) while the collider is out of the world.
  Bounds GetBounds() const;
  // The rigid body this collider moves with: the nearest enabled one on this object or a parent.
  Rigidbody* AttachedRigidbody() const;
  // True while the collider is part of the physics world.
  bool InWorld() const { return record_ != nullptr; }
  // The local shape.
  virtual ColliderShape Shape() const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  // Subclasses call this after a shape parameter changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  ColliderRecord* record_ = nullptr;
};

// An oriented box.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0, 0, 0))
      : center_(center), size_(size) {}
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size);
  ColliderShape Shape() const override;

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vector3& center = Vector3(0, 0, 0))
      : center_(center), radius_(radius) {}
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

// A capsule along one local axis (0 x, 1 y, 2 z); height is end to end.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1,
                  const Vector3& center = Vector3(0, 0, 0))
      : center_(center), radius_(radius), height_(height), direction_(direction) {}
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int direction);
  ColliderShape Shape() const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A mesh collider. The engine has no mesh data, so the shape is approximated by a box of an
// explicit size and center (the content gives the mesh's bounds); convex is kept for the
// content but changes nothing.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(const Vector3& size, const Vector3& center = Vector3(0, 0, 0))
      : center_(center), size_(size) {}
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex) { convex_ = convex; }
  ColliderShape Shape() const override;

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
  bool convex_ = false;
};

}  // namespace platform
