// PhysicsWorld: colliders, rigid bodies, ray casts and trigger contacts (Bullet behind it).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/scene/layers.h"

namespace platform {

class Engine;
class SceneObject;
class Collider;
class Rigidbody;
class CharacterController;

// One hit of a ray cast.
struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;   // the collider's object
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0.0f;
};

// The engine's collision and rigid-body world.
//
// Transforms: colliders of rigid bodies and character controllers are checked before every
// query and step. Every change to an object's transform is reported to the world, so a static
// collider is looked at only after its object (or a parent) moved, and the next query or step
// sees it at its new place; static colliders that stay still cost nothing. Static colliders
// never take part in Bullet's per-step work: only those near a dynamic body are lent to the
// simulation.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Frame step: push transforms, step bodies, write back bodies, deliver trigger contacts.
  // A step of zero time (paused game) only pushes transforms.
  void Step(float dt);

  // The nearest hit along the ray within maxDistance, ignoring colliders whose object's layer is
  // not in mask, triggers unless hitTriggers, and colliders the ray starts inside.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                    LayerMask mask = LayerMask::Everything(),
                                    bool hitTriggers = false);
  // Every hit along the ray (one per collider), nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                     LayerMask mask = LayerMask::Everything(),
                                     bool hitTriggers = false);
  // Colliders touching or inside the sphere.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                       LayerMask mask = LayerMask::Everything(),
                                       bool hitTriggers = false);
  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);

  // Counts, for tests and benchmarks.
  std::size_t ColliderCount() const;
  std::size_t BodyCount() const;
  // Static colliders currently lent to the rigid-body simulation.
  std::size_t SimulatedStaticCount() const;

 private:
  friend class SceneObject;
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  struct Impl;

  // A change to the object's transform (reported for the object and each of its children).
  void OnTransformChanged(const SceneObject& object);

  // Colliders.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void ShapeChanged(Collider& collider);
  void TriggerChanged(Collider& collider);
  Bounds BoundsOf(const Collider& collider);
  Rigidbody* BodyOf(const Collider& collider) const;

  // Rigid bodies.
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void BodySettingsChanged(Rigidbody& body);
  void KinematicChanged(Rigidbody& body);
  Vector3 BodyVelocity(const Rigidbody& body, bool angular) const;
  void SetBodyVelocity(Rigidbody& body, const Vector3& velocity, bool angular);
  void AddBodyForce(Rigidbody& body, const Vector3& force, int mode);
  bool BodySleeping(const Rigidbody& body) const;
  void SetBodySleeping(Rigidbody& body, bool sleeping);

  // Character controllers: sweeps and penetration of the capsule at a given centre.
  struct SweepHit {
    float distance = 0.0f;
    Vector3 normal{0, 0, 0};
  };
  Vector3 CharacterCenter(const CharacterController& cc) const;
  std::optional<SweepHit> SweepCharacter(CharacterController& cc, const Vector3& center,
                                         const Vector3& motion);
  Vector3 CharacterPenetration(CharacterController& cc, const Vector3& center);
  void PrepareCharacterMove();
  void CharacterMoved(CharacterController& cc);

  Engine& engine_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
