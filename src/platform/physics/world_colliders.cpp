// The physics world's colliders: shapes, placement, statics and movers, lending to the body
// world.
#include <algorithm>
#include <cmath>

#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

constexpr float kBoxMargin = 0.01f;

bool Overlaps(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin,
              const btVector3& bMax) {
  // The comparisons are inclusive, so boxes that only touch count as overlapping.
  return aMin.x() <= bMax.x() && aMax.x() >= bMin.x() && aMin.y() <= bMax.y() &&
         aMax.y() >= bMin.y() && aMin.z() <= bMax.z() && aMax.z() >= bMin.z();
}

// The nearest enabled rigid body on the object or a parent.
Rigidbody* FindLiveBody(const SceneObject& object) {
  // The search starts at the object itself, so its own body wins over a parent's.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsDestroyed()) continue;
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->InWorld()) return rb;
    }
  }
  return nullptr;
}

}  // namespace

// --- collider records --------------------------------------------------------------------------

void PhysicsWorld::Impl::BuildShape(ColliderRecord& r) {
  // The sizes come from desc and builtScale, so callers must fill both first. Taking the absolute
  // value keeps mirrored objects from getting negative sizes.
  const Vector3 s = glm::abs(r.builtScale);
  const ColliderShape& d = r.desc;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      // Size 2 at scale -3 gives a half extent of 3; the floor keeps flat boxes from losing all
      // thickness.
      const Vector3 half = glm::max(glm::abs(d.size) * s * 0.5f, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet already uses a smaller margin for tiny boxes, so this only ever lowers it. The
      // box's outer size stays the same.
      box->setMargin(std::min(box->getMargin(), kBoxMargin));
      r.halfExtents = ToBt(half);
      r.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest scale decides: radius 0.5 at scale (1, 2, 3)
      // becomes 1.5.
      r.radius = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
      r.shape = std::make_unique<btSphereShape>(r.radius);
      break;
    }
    case ColliderShape::Kind::Capsule: {
      // The clamped axis also indexes the scale here and the point in Contains, so it must stay
      // within 0 to 2.
      r.axis = std::clamp(d.direction, 0, 2);
      const float radial = r.axis == 0   ? std::max(s.y, s.z)
                           : r.axis == 1 ? std::max(s.x, s.z)
                                         : std::max(s.x, s.y);
      r.radius = std::max(std::abs(d.radius) * radial, kMinExtent);
      const float height = std::abs(d.height) * s[r.axis];
      // The height includes both round ends, while Bullet wants only the straight part. Height 2
      // with radius 0.5 leaves 1; a height below the diameter leaves 0, which is a sphere.
      const float cylinder = std::max(0.0f, height - 2.0f * r.radius);
      r.halfCylinder = cylinder * 0.5f;
      if (r.axis == 0) {
        r.shape = std::make_unique<btCapsuleShapeX>(r.radius, cylinder);
      } else if (r.axis == 1) {
        r.shape = std::make_unique<btCapsuleShape>(r.radius, cylinder);
      } else {
        r.shape = std::make_unique<btCapsuleShapeZ>(r.radius, cylinder);
      }
      break;
    }
  }
}

btTransform PhysicsWorld::Impl::ColliderTransform(const ColliderRecord& r) const {
  // The centre goes through the object's full transform, while the rotation below is applied to
  // the shape alone.
  const btVector3 origin = ToBt(r.object->TransformPoint(r.desc.center));
  // A character controller stands upright whatever its object's rotation.
  if (r.character) return btTransform(btQuaternion::getIdentity(), origin);
  return btTransform(ToBt(r.object->Rotation()), origin);
}

// Pushes the object's transform to the query copy (rebuilding the shape if the scale changed).
void PhysicsWorld::Impl::PushTransform(ColliderRecord& r) {
  // RebuildShape places the query copy itself and takes back the lent one, so nothing is left to
  // do after it.
  if (r.object->LossyScale() != r.builtScale) {
    RebuildShape(r);
    return;
  }
  r.query.setWorldTransform(ColliderTransform(r));
  queryWorld.updateSingleAabb(&r.query);
  if (r.lent) {
    btVector3 oldMin, oldMax, newMin, newMax;
    // The old bounds must be read before the move. Bodies near the old place may lose their
    // support, and bodies near the new one may be hit, so both areas are woken.
    r.lent->getCollisionShape()->getAabb(r.lent->getWorldTransform(), oldMin, oldMax);
    r.lent->setWorldTransform(r.query.getWorldTransform());
    bodyWorld.updateSingleAabb(r.lent.get());
    r.lent->getCollisionShape()->getAabb(r.lent->getWorldTransform(), newMin, newMax);
    WakeBodiesNear(oldMin, oldMax);
    WakeBodiesNear(newMin, newMax);
  }
}

void PhysicsWorld::Impl::RebuildShape(ColliderRecord& r) {
  // The old shape stays alive until the function ends, because the query object, the lent copy and
  // the body's compound still point at it.
  std::unique_ptr<btCollisionShape> old = std::move(r.shape);
  r.desc = r.collider->Shape();
  r.builtScale = r.object->LossyScale();
  BuildShape(r);
  r.query.setCollisionShape(r.shape.get());
  r.query.setWorldTransform(ColliderTransform(r));
  queryWorld.updateSingleAabb(&r.query);
  // The lent copy comes back with the new shape when a body needs it.
  ReturnLent(&r, true);
  if (r.body) {
    // The compound holds a plain pointer and its rebuild waits for the next flush, so the old
    // shape has to come out now.
    r.body->compound.removeChildShape(old.get());
    MarkDirty(r.body);
  }
}

// A collider's object moved in code (or was re-parented).
void PhysicsWorld::Impl::OnMoved(ColliderRecord& r) {
  // The query pose must be current before it is compared with the body below.
  PushTransform(r);
  if (BodyRecord* b = FindBody(r); b != r.body) {
    SetBody(&r, b);
  } else if (b && r.object != b->object) {
    // A child collider moved relative to its body: the compound needs the new pose.
    const btTransform local = ObjectTransform(*b->object).inverse() * r.query.getWorldTransform();
    // Only movement relative to the body counts, so moving the whole object causes no rebuild. The
    // first limit is a squared distance and stands for 1e-5 units.
    if (local.getOrigin().distance2(r.bodyLocal.getOrigin()) > 1e-10f ||
        local.getRotation().angleShortestPath(r.bodyLocal.getRotation()) > 1e-5f) {
      MarkDirty(b);
    }
  }
}

bool PhysicsWorld::Impl::Contains(const ColliderRecord& r, const btVector3& point) const {
  // In the collider's own frame the stored sizes, which already include the scale, can be compared
  // directly. Points exactly on the surface count as outside.
  const btVector3 p = r.query.getWorldTransform().invXform(point);
  switch (r.desc.kind) {
    case ColliderShape::Kind::Box:
      return std::abs(p.x()) < r.halfExtents.x() && std::abs(p.y()) < r.halfExtents.y() &&
             std::abs(p.z()) < r.halfExtents.z();
    case ColliderShape::Kind::Sphere:
      return p.length2() < r.radius * r.radius;
    case ColliderShape::Kind::Capsule: {
      btVector3 onAxis(0, 0, 0);
      // This finds the nearest point on the capsule's inner segment. With a half length of 0.5, a
      // point 0.8 along the axis is measured from 0.5, so 0.3 of the distance lies along the axis.
      onAxis[r.axis] = std::clamp(p[r.axis], -r.halfCylinder, r.halfCylinder);
      return p.distance2(onAxis) < r.radius * r.radius;
    }
  }
  return false;
}

void PhysicsWorld::Impl::AddStatic(ColliderRecord* r) {
  r->staticSlot = static_cast<int>(statics.size());
  statics.push_back(r);
  // A first collider on an object creates an empty chain here; later ones go in front.
  ColliderRecord*& head = staticsByObject[r->object];
  r->nextOnObject = head;
  head = r;
}

void PhysicsWorld::Impl::RemoveStatic(ColliderRecord* r) {
  // The collider must currently be a static, since the lookup result is used unchecked.
  auto it = staticsByObject.find(r->object);
  // Walking over the links rather than the records lets the head and the middle of the chain be
  // unlinked in the same way.
  for (ColliderRecord** link = &it->second; *link; link = &(*link)->nextOnObject) {
    if (*link == r) {
      *link = r->nextOnObject;
      break;
    }
  }
  // Empty chains are dropped, so each object in the map has at least one static collider.
  if (!it->second) staticsByObject.erase(it);
  r->nextOnObject = nullptr;
  // A queued pointer left behind would outlive the record when Unregister deletes it.
  if (r->dirtyQueued) {
    dirtyStatics.erase(std::find(dirtyStatics.begin(), dirtyStatics.end(), r));
    r->dirtyQueued = false;
  }
  const auto slot = static_cast<std::size_t>(r->staticSlot);
  // The last static takes the freed slot, and its own index is updated to match.
  statics[slot] = statics.back();
  statics[slot]->staticSlot = static_cast<int>(slot);
  statics.pop_back();
  r->staticSlot = -1;
}

void PhysicsWorld::Impl::AddMover(ColliderRecord* r) {
  r->moverSlot = static_cast<int>(movers.size());
  movers.push_back(r);
}

void PhysicsWorld::Impl::RemoveMover(ColliderRecord* r) {
  // The same swap with the last entry as in RemoveStatic, so the order of movers is not stable.
  const auto slot = static_cast<std::size_t>(r->moverSlot);
  movers[slot] = movers.back();
  movers[slot]->moverSlot = static_cast<int>(slot);
  movers.pop_back();
  r->moverSlot = -1;
}

// Colliders of bodies and character controllers are movers; the rest are statics.
void PhysicsWorld::Impl::Classify(ColliderRecord* r) {
  const bool mover = r->body != nullptr || r->character;
  // Afterwards the collider is in exactly one of the two lists, and a slot of -1 marks the list it
  // is not in.
  if (mover) {
    if (r->staticSlot >= 0) RemoveStatic(r);
    if (r->moverSlot < 0) AddMover(r);
  } else {
    if (r->moverSlot >= 0) RemoveMover(r);
    if (r->staticSlot < 0) AddStatic(r);
  }
}

void PhysicsWorld::Impl::SetBody(ColliderRecord* r, BodyRecord* b) {
  if (r->body != b) {
    if (BodyRecord* old = r->body) {
      // The shape leaves the old compound at once, since the rebuild comes only with the next
      // flush.
      old->compound.removeChildShape(r->shape.get());
      old->colliders.erase(std::find(old->colliders.begin(), old->colliders.end(), r));
      MarkDirty(old);
      r->body = nullptr;
    }
    if (b) {
      // A collider that becomes part of a body must not also stand in the body world as a static
      // copy.
      ReturnLent(r, false);
      r->body = b;
      b->colliders.push_back(r);
      MarkDirty(b);
    }
  }
  // This runs even when the body is unchanged, which is how a new collider without a body enters
  // the statics.
  Classify(r);
}

BodyRecord* PhysicsWorld::Impl::FindBody(const ColliderRecord& r) const {
  if (r.character) return nullptr;
  Rigidbody* rb = FindLiveBody(*r.object);
  // A body without a record, as while it is being unregistered, counts as no body.
  return rb ? rb->record_ : nullptr;
}

// Puts a copy of a static solid collider into the body world while a dynamic body is near.
void PhysicsWorld::Impl::Lend(ColliderRecord* r) {
  // The step is stamped even when a copy is already out, so continued use keeps it recent.
  r->lentUsedStep = stepIndex;
  if (r->lent) return;
  r->lent = std::make_unique<btCollisionObject>();
  // The copy shares the collider's shape instead of owning one, so it must be returned before that
  // shape is freed.
  r->lent->setCollisionShape(r->shape.get());
  r->lent->setWorldTransform(r->query.getWorldTransform());
  r->lent->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  r->lent->setFriction(kFriction);
  r->lent->setActivationState(ISLAND_SLEEPING);
  r->lent->setUserPointer(r);
  bodyWorld.addCollisionObject(r->lent.get(), kStaticGroup, kDynamicGroup);
  r->lentSlot = static_cast<int>(lentList.size());
  lentList.push_back(r);
}

void PhysicsWorld::Impl::ReturnLent(ColliderRecord* r, bool wakeBodies) {
  if (!r->lent) return;
  btVector3 aabbMin, aabbMax;
  // The bounds are needed for waking bodies after the copy is gone, so they are taken first.
  r->lent->getCollisionShape()->getAabb(r->lent->getWorldTransform(), aabbMin, aabbMax);
  bodyWorld.removeCollisionObject(r->lent.get());
  r->lent.reset();
  const auto slot = static_cast<std::size_t>(r->lentSlot);
  lentList[slot] = lentList.back();
  lentList[slot]->lentSlot = static_cast<int>(slot);
  lentList.pop_back();
  r->lentSlot = -1;
  // A body resting on it must not stay asleep in the air.
  if (wakeBodies) WakeBodiesNear(aabbMin, aabbMax);
}

void PhysicsWorld::Impl::WakeBodiesNear(const btVector3& aabbMin, const btVector3& aabbMax) {
  // The padding also catches bodies that rest with a small gap instead of touching.
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  for (BodyRecord* b : bodies) {
    if (!b->inWorld || b->rb->IsKinematic()) continue;
    btVector3 bMin, bMax;
    b->body->getAabb(bMin, bMax);
    if (Overlaps(aabbMin - pad, aabbMax + pad, bMin, bMax)) b->body->activate(true);
  }
}

// --- colliders -----------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  if (c.record_) return;
  Impl& w = *impl_;
  auto* r = new ColliderRecord;
  r->collider = &c;
  r->object = &c.Object();
  r->id = ++w.nextId;
  r->character = dynamic_cast<CharacterController*>(&c) != nullptr;
  // A character controller is always solid here, whatever its trigger setting says; TriggerChanged
  // keeps the same rule.
  r->trigger = c.IsTrigger() && !r->character;
  r->desc = c.Shape();
  r->builtScale = r->object->LossyScale();
  w.BuildShape(*r);
  r->query.setCollisionShape(r->shape.get());
  r->query.setWorldTransform(w.ColliderTransform(*r));
  r->query.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  r->query.setUserPointer(r);
  // Group 1, mask 0: the query world never pairs its objects.
  w.queryWorld.addCollisionObject(&r->query, 1, 0);
  ++w.insertsSinceOptimize;
  r->version = r->object->TransformVersion();
  c.record_ = r;
  // Finding no body leaves the collider static; finding one queues that body for the flush below.
  w.SetBody(r, w.FindBody(*r));
  w.FlushDirtyBodies();
}

void PhysicsWorld::Unregister(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  Impl& w = *impl_;
  // Leaving the world ends its trigger contacts; a destroyed object's contacts just drop.
  w.DropPairs(r, !c.Object().IsDestroyQueued());
  if (BodyRecord* b = r->body) {
    // This detaches as SetBody does but skips Classify, because the record is about to be deleted.
    b->compound.removeChildShape(r->shape.get());
    b->colliders.erase(std::find(b->colliders.begin(), b->colliders.end(), r));
    w.MarkDirty(b);
    r->body = nullptr;
  }
  // The copy goes back while the shape it shares still exists, and bodies that rested on it wake.
  w.ReturnLent(r, true);
  w.queryWorld.removeCollisionObject(&r->query);
  if (r->staticSlot >= 0) w.RemoveStatic(r);
  if (r->moverSlot >= 0) w.RemoveMover(r);
  c.record_ = nullptr;
  // By now the compound, the query world, the lists and the collider have let go of the record.
  delete r;
  w.FlushDirtyBodies();
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  if (!c.record_) return;
  impl_->RebuildShape(*c.record_);
  impl_->FlushDirtyBodies();
}

void PhysicsWorld::TriggerChanged(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  const bool trigger = c.IsTrigger() && !r->character;
  if (trigger == r->trigger) return;
  r->trigger = trigger;
  // A trigger must not block bodies, so its solid copy leaves at once. A collider turned solid
  // gets none here; Lend makes it when needed.
  if (trigger) impl_->ReturnLent(r, true);
  // Only solid colliders count towards the compound, the mass centre and the inertia, so a switch
  // in either direction needs a rebuild.
  if (r->body) impl_->MarkDirty(r->body);
  impl_->FlushDirtyBodies();
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return Bounds{};
  // The pose is refreshed first, so a move made since the last sync shows in the bounds.
  impl_->Refresh(*r);
  btVector3 lo, hi;
  r->shape->getAabb(r->query.getWorldTransform(), lo, hi);
  // Bounds takes a centre and half sizes: corners at 0 and 2 give centre 1 and extent 1.
  return Bounds{FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
  // A registered collider answers from its record; otherwise the parents are searched, with
  // character controllers excluded as in FindBody.
  if (ColliderRecord* r = c.record_) return r->body ? r->body->rb : nullptr;
  if (dynamic_cast<const CharacterController*>(&c)) return nullptr;
  return FindLiveBody(c.Object());
}

}  // namespace platform
