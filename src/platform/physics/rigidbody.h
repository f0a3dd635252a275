// Rigidbody: moves an object under gravity and contacts, or follows it when kinematic.
#pragma once

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

struct BodyRecord;

// How AddForce applies its vector.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A rigid body. The colliders on its object and on children without a body of their own make
// its shape. A dynamic body is moved by the physics step (its object's transform is written
// back); a kinematic one follows its object's transform and pushes dynamic bodies.
class Rigidbody : public Component {
 public:
  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Linear and angular damping per second (0: none).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Keeps the body from rotating under contacts.
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& velocity);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // Moves the object (kinematic bodies carry what they push along at the next step).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();
  // True while the body is part of the physics world.
  bool InWorld() const { return record_ != nullptr; }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool freezeRotation_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  BodyRecord* record_ = nullptr;
};

}  // namespace platform
