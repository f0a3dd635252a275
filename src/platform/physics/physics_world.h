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
// query and step. Static colliders are found moved in one of two ways:
//  - reported: once the engine calls OnTransformChanged for transform changes, only the reported
//    objects are looked at, and static colliders that stay still cost nothing.
//  - polled (until then): statics that moved lately are checked before every query and step;
//    every other static is checked by one pass over change counters at each step and at the
//    first query after a step, so a query sees objects where the frame left them. A static
//    moved for the first time between two queries of one frame is seen by the second only after
//    SyncTransforms().
// Static colliders never take part in Bullet's per-step work: only those near a dynamic body are
// lent to the simulation.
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
  // Pushes every changed transform to the world now.
  void SyncTransforms();
  // Reports a change to the object's transform (called for the object and each of its children).
  // From the first report on, the world relies on reports instead of polling static colliders.
  void OnTransformChanged(const SceneObject& object);

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);

  // Counts, for tests and benchmarks.
  std::size_t ColliderCount() const;
  std::size_t BodyCount() const;
  // Static colliders currently lent to the rigid-body simulation.
  std::size_t SimulatedStaticCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  struct Impl;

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
