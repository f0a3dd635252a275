/*
 * Keeps a body's settings and passes changes to the engine's physics world while the body has a
 * record there. Setters store the value before notifying, because the settings calls hand over
 * only the body and not the new value. Without a record, settings and velocities are just kept in
 * the fields. Enabling the component registers it; disabling or destroying it unregisters it.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

void Rigidbody::OnEnable() {
  GetEngine().Physics().Register(*this);
}
void Rigidbody::OnDisable() {
  GetEngine().Physics().Unregister(*this);
}
void Rigidbody::OnDestroy() {
  GetEngine().Physics().Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (record_) GetEngine().Physics().BodySettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Setting the same mode again must not reach KinematicChanged; the other setters notify even
  // when the value is unchanged.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (record_) GetEngine().Physics().KinematicChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (record_) GetEngine().Physics().BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  if (record_) GetEngine().Physics().BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (record_) GetEngine().Physics().BodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (record_) GetEngine().Physics().BodySettingsChanged(*this);
}

// Gravity and contacts change the velocity between calls to SetVelocity, so a registered body is
// asked for its current one.
Vector3 Rigidbody::Velocity() const {
  return record_ ? GetEngine().Physics().BodyVelocity(*this, false) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  if (record_) GetEngine().Physics().SetBodyVelocity(*this, velocity, false);
}

Vector3 Rigidbody::AngularVelocity() const {
  return record_ ? GetEngine().Physics().BodyVelocity(*this, true) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  angularVelocity_ = velocity;
  if (record_) GetEngine().Physics().SetBodyVelocity(*this, velocity, true);
}

// Without a record the force is dropped, not kept for later as a velocity would be.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (record_) GetEngine().Physics().AddBodyForce(*this, force, static_cast<int>(mode));
}

// Goes through the object's transform, not the record, so it also works while the body is
// unregistered.
void Rigidbody::MovePosition(const Vector3& position) {
  Object().SetPosition(position);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
  Object().SetRotation(rotation);
}

bool Rigidbody::IsSleeping() const {
  return record_ && GetEngine().Physics().BodySleeping(*this);
}

void Rigidbody::WakeUp() {
  if (record_) GetEngine().Physics().SetBodySleeping(*this, false);
}

void Rigidbody::Sleep() {
  if (record_) GetEngine().Physics().SetBodySleeping(*this, true);
}

}  // namespace platform
