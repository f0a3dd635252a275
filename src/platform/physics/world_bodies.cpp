// The physics world's rigid bodies: compounds, mass and settings, velocities and forces.
#include <algorithm>

#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace platform {

// --- body records ------------------------------------------------------------------------------

void PhysicsWorld::Impl::MarkDirty(BodyRecord* b) {
  // The flag keeps a body in the list at most once, so Register and Unregister can take it out by
  // erasing a single entry.
  if (b->dirty) return;
  b->dirty = true;
  dirtyBodies.push_back(b);
}

void PhysicsWorld::Impl::FlushDirtyBodies() {
  // Each flag is cleared as its entry leaves the list, so a later change can queue the body again.
  while (!dirtyBodies.empty()) {
    BodyRecord* b = dirtyBodies.back();
    dirtyBodies.pop_back();
    b->dirty = false;
    RebuildBody(b);
  }
}

// Rebuilds the body's compound from its solid colliders, with the centre of mass at the
// volume-weighted centre of the children, and puts the body back into the world.
void PhysicsWorld::Impl::RebuildBody(BodyRecord* b) {
  while (b->compound.getNumChildShapes() > 0) {
    b->compound.removeChildShapeByIndex(b->compound.getNumChildShapes() - 1);
  }
  const btTransform objectT = ObjectTransform(*b->object);
  const btTransform toLocal = objectT.inverse();
  btVector3 com(0, 0, 0);
  btScalar total = 0;
  for (ColliderRecord* r : b->colliders) {
    // The pose is stored for triggers too, because OnMoved compares against it for every child
    // collider, solid or not.
    r->bodyLocal = toLocal * r->query.getWorldTransform();
    if (r->trigger) continue;
    btVector3 lo, hi;
    r->shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    // The weight is the volume of the shape's bounding box, floored so that a flat shape cannot
    // make the total zero. A 2x1x1 box at x = 0 and a unit box at x = 3 weigh 2 and 1, which puts
    // the centre at x = 1.
    const btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
    com += r->bodyLocal.getOrigin() * volume;
    total += volume;
  }
  // With no solid colliders the total stays 0 and the centre falls back to the object's origin.
  b->com = total > 0 ? com / total : btVector3(0, 0, 0);
  for (ColliderRecord* r : b->colliders) {
    if (r->trigger) continue;
    btTransform child = r->bodyLocal;
    // Bullet takes a body's origin as its centre of mass, so the children shift the other way:
    // with the centre at x = 1, a child at x = 3 is added at x = 2.
    child.setOrigin(child.getOrigin() - b->com);
    b->compound.addChildShape(child, r->shape.get());
  }
  b->solid = b->compound.getNumChildShapes() > 0;
  const btTransform bodyT = objectT * btTransform(btQuaternion::getIdentity(), b->com);
  // Both transforms get the same pose, so the shift of the centre is not taken for motion.
  b->body->setWorldTransform(bodyT);
  b->body->setInterpolationWorldTransform(bodyT);
  b->previous = bodyT;
  b->version = b->object->TransformVersion();
  // This comes last because Reinsert reads the finished compound and the solid flag for the
  // inertia, the filter mask and the sweep sizes.
  Reinsert(b);
}

void PhysicsWorld::Impl::ApplySettings(BodyRecord* b) {
  const Rigidbody& rb = *b->rb;
  btRigidBody& body = *b->body;
  if (rb.IsKinematic()) {
    // Bullet treats zero mass as infinite, so forces and contacts cannot push a kinematic body.
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    const btScalar mass = std::max(rb.Mass(), 1e-4f);
    // A body without solid colliders has no shape to derive inertia from and keeps a tenth of its
    // mass on each axis, so mass 2 gives 0.2.
    btVector3 inertia(1, 1, 1);
    inertia *= mass * 0.1f;
    if (b->solid) b->compound.calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  // setMassProps changes only the local inertia; the world-space tensor has to be recomputed from
  // it.
  body.updateInertiaTensor();
  // Drag in "per second" units, as a fraction of velocity kept each second.
  const auto damping = [](float drag) { return drag <= 0 ? 0.0f : drag / (1.0f + drag); };
  // Drag 1 becomes damping 0.5 and drag 3 becomes 0.75, leaving 1/2 and 1/4 of the velocity after
  // a second. The result stays below 1 for finite drag, and negative drag counts as none.
  body.setDamping(damping(rb.Drag()), damping(rb.AngularDrag()));
  body.setAngularFactor(rb.FreezeRotation() ? 0.0f : 1.0f);
  body.setFriction(kFriction);
  if (rb.UseGravity()) {
    // Without the flag, Bullet gives the body the world's gravity when it is added, so the flag
    // and the gravity vector have to change together.
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  if (b->solid && !rb.IsKinematic()) {
    btVector3 lo, hi;
    b->compound.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    // The thinnest side decides when fast motion is swept. For a body 0.4 thick, moving more than
    // 0.2 in a step triggers a sweep with a sphere of radius 0.16, which still fits inside that
    // side.
    const btScalar smallest = std::min({size.x(), size.y(), size.z()});
    body.setCcdMotionThreshold(smallest * 0.5f);
    body.setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    body.setCcdMotionThreshold(0);
  }
}

// Removes and adds the body so its kind, shape and filter take effect.
void PhysicsWorld::Impl::Reinsert(BodyRecord* b) {
  btRigidBody& body = *b->body;
  // Bullet takes the group and mask when a body is added, so a change needs a removal first; a new
  // body is not in the world yet and skips it.
  if (b->inWorld) bodyWorld.removeRigidBody(&body);
  const bool kinematic = b->rb->IsKinematic();
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Mass and flags must be settled before addRigidBody, which reads them to tell static and
  // kinematic bodies from simulated ones.
  ApplySettings(b);
  if (kinematic) {
    // Only kinematic bodies are stopped; a dynamic body keeps its velocity when a collider change
    // rebuilds it in mid-motion.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // The forced call is needed because setActivationState does not replace DISABLE_DEACTIVATION,
    // which the body still has if it was kinematic before.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  const int group = kinematic ? kKinematicGroup : kDynamicGroup;
  // Both sides of a pair must accept each other, so kinematic bodies meet only dynamic ones. A
  // body without solid colliders gets mask 0: it still moves, but touches nothing.
  const int mask = !b->solid   ? 0
                   : kinematic ? kDynamicGroup
                               : (kDynamicGroup | kKinematicGroup | kStaticGroup);
  bodyWorld.addRigidBody(&body, group, mask);
  if (!b->rb->UseGravity() && !kinematic) body.setGravity(btVector3(0, 0, 0));
  b->inWorld = true;
}

// The body's object was moved in code: the body follows (kinematic bodies sweep there during the
// next step, dynamic ones jump).
void PhysicsWorld::Impl::Teleport(BodyRecord* b) {
  const btTransform t =
      ObjectTransform(*b->object) * btTransform(btQuaternion::getIdentity(), b->com);
  b->body->setWorldTransform(t);
  // A kinematic body keeps its old interpolation transform, from which Bullet derives the velocity
  // of the move. For a dynamic body both are set, so the jump adds no apparent motion.
  if (!b->rb->IsKinematic()) {
    b->body->setInterpolationWorldTransform(t);
    b->body->activate(true);
  }
  // The broadphase box would otherwise stay at the old place until a later update.
  if (b->inWorld) bodyWorld.updateSingleAabb(b->body.get());
}

// --- rigid bodies ------------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.record_) return;
  Impl& w = *impl_;
  auto* b = new BodyRecord;
  b->rb = &rb;
  b->object = &rb.Object();
  // The body points at the record's compound, still empty here, and sees the children as they are
  // added. The mass and inertia last only until RebuildBody reaches ApplySettings.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &b->compound, btVector3(1, 1, 1));
  info.m_friction = kFriction;
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b);
  b->slot = static_cast<int>(w.bodies.size());
  w.bodies.push_back(b);
  // This must be set before the walk below, since FindBody answers with the rigid body's record_.
  rb.record_ = b;
  // Colliders of the object and of children without a nearer body now move with it.
  std::vector<SceneObject*> stack{b->object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (const auto& comp : o->Components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      // FindBody returns the nearest body, so colliders under a child that has its own registered
      // body stay with that one.
      if (c && c->record_ && w.FindBody(*c->record_) == b) w.SetBody(c->record_, b);
    }
    for (SceneObject* child : o->Children()) stack.push_back(child);
  }
  // The direct call also brings a body without colliders into the world. If SetBody queued it
  // during the walk, the entry is dropped below to avoid a second rebuild.
  w.RebuildBody(b);
  if (b->dirty) {
    w.dirtyBodies.erase(std::find(w.dirtyBodies.begin(), w.dirtyBodies.end(), b));
    b->dirty = false;
  }
  // Velocities held while the body was outside the world take effect now.
  if (!rb.IsKinematic()) {
    b->body->setLinearVelocity(ToBt(rb.velocity_));
    b->body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  // Bodies that lost colliders to this one are rebuilt here.
  w.FlushDirtyBodies();
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  Impl& w = *impl_;
  // The velocities are saved so that BodyVelocity can still answer and a later Register can resume
  // them.
  rb.velocity_ = FromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  if (b->inWorld) w.bodyWorld.removeRigidBody(b->body.get());
  if (b->dirty) w.dirtyBodies.erase(std::find(w.dirtyBodies.begin(), w.dirtyBodies.end(), b));
  // The list is copied because the record is deleted before its colliders find a new home. Their
  // body pointers are cleared so that SetBody does not touch the deleted record.
  const std::vector<ColliderRecord*> colliders = b->colliders;
  for (ColliderRecord* r : colliders) r->body = nullptr;
  const auto slot = static_cast<std::size_t>(b->slot);
  // The last body fills the gap: removing slot 1 of 4 moves the body in slot 3 to slot 1. Order is
  // not kept, and slot must follow the move.
  w.bodies[slot] = w.bodies.back();
  w.bodies[slot]->slot = static_cast<int>(slot);
  w.bodies.pop_back();
  rb.record_ = nullptr;
  delete b;
  // Its colliders join a body further up, or become static.
  for (ColliderRecord* r : colliders) w.SetBody(r, w.FindBody(*r));
  w.FlushDirtyBodies();
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
  if (BodyRecord* b = rb.record_) {
    impl_->ApplySettings(b);
    // A sleeping body would not react to new gravity or mass until something else woke it.
    if (!rb.IsKinematic()) b->body->activate(true);
  }
}

void PhysicsWorld::KinematicChanged(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  // Start from where the object is now, at rest.
  const btTransform t =
      ObjectTransform(*b->object) * btTransform(btQuaternion::getIdentity(), b->com);
  // Setting both transforms leaves no gap from which a kinematic body could derive a velocity.
  b->body->setWorldTransform(t);
  b->body->setInterpolationWorldTransform(t);
  b->previous = t;
  b->version = b->object->TransformVersion();
  impl_->Reinsert(b);
  // Reinsert stops only kinematic bodies, so one that has just become dynamic is stopped here.
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb, bool angular) const {
  const BodyRecord* b = rb.record_;
  if (!b) return angular ? rb.angularVelocity_ : rb.velocity_;
  return FromBt(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const Vector3& v, bool angular) {
  BodyRecord* b = rb.record_;
  if (!b || rb.IsKinematic()) return;
  if (angular) {
    b->body->setAngularVelocity(ToBt(v));
  } else {
    b->body->setLinearVelocity(ToBt(v));
  }
  b->body->activate(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody& rb, const Vector3& force, int mode) {
  BodyRecord* b = rb.record_;
  if (!b || rb.IsKinematic()) return;
  const btVector3 f = ToBt(force);
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
      b->pendingForce += f;
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels the later division: acceleration 3 on mass 2 queues force
      // 6. The floor matches the one in ApplySettings.
      b->pendingForce += f * std::max(rb.Mass(), 1e-4f);
      break;
    case ForceMode::Impulse:
      // The impulse modes act on the velocity at once instead of queuing. Impulse 6 on mass 2 adds
      // 3 to the velocity, while VelocityChange ignores the mass.
      b->body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      b->body->setLinearVelocity(b->body->getLinearVelocity() + f);
      break;
  }
  b->body->activate(true);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rb) const {
  const BodyRecord* b = rb.record_;
  // Unregistered and kinematic bodies report awake.
  return b && !rb.IsKinematic() && !b->body->isActive();
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rb, bool sleeping) {
  BodyRecord* b = rb.record_;
  if (!b || rb.IsKinematic()) return;
  if (sleeping) {
    // Clearing the velocities keeps the old motion from resuming when the body wakes.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
  } else {
    b->body->activate(true);
  }
}

}  // namespace platform
