// The physics world: its Bullet worlds, transform syncing and the frame step.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

// These two limits cover frames up to 8/60 s, about 0.133 s; beyond that Simulate stretches the
// sub-steps instead of adding more.
constexpr float kMaxSubStep = 1.0f / 60.0f;
constexpr int kMaxSubSteps = 8;
// A lent static collider leaves the body world after this many steps without a body near it.
constexpr std::int64_t kLentSteps = 30;

// Collects the query world's records whose boxes overlap a box.
struct AabbCollector : btBroadphaseAabbCallback {
  explicit AabbCollector(std::vector<ColliderRecord*>& o) : out(o) {}
  std::vector<ColliderRecord*>& out;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Relies on every object in the query world carrying its ColliderRecord as user pointer.
    out.push_back(static_cast<ColliderRecord*>(object->getUserPointer()));
    return true;
  }
};

}  // namespace

// --- PhysicsWorld --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  impl_->bodyWorld.setGravity(ToBt(gravity_));
  impl_->gravity = ToBt(gravity_);
}

// Defaulted here because unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// The order matters: object changes are pulled in first, nearby statics are lent before the
// simulation needs them, and trigger events go out after the new poses are written back. A dt of
// zero or less still syncs and advances stepIndex.
void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  ++w.stepIndex;
  w.SyncForStep();
  if (dt <= 0) return;
  w.LendStaticsNearBodies(dt);
  w.Simulate(dt);
  w.WriteBack();
  w.Deliver(w.FindTriggerEvents());
  (void)engine_;
}

void PhysicsWorld::OnTransformChanged(const SceneObject& object) {
  Impl& w = *impl_;
  auto it = w.staticsByObject.find(&object);
  if (it == w.staticsByObject.end()) return;
  for (ColliderRecord* r = it->second; r; r = r->nextOnObject) {
    // The flag keeps a record in the queue once, however often its object moves before the next
    // sync.
    if (!r->dirtyQueued) {
      r->dirtyQueued = true;
      w.dirtyStatics.push_back(r);
    }
  }
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  impl_->gravity = ToBt(gravity);
  impl_->bodyWorld.setGravity(impl_->gravity);
  // Bullet's own setter passes over sleeping bodies, so each dynamic body using gravity is given
  // the new value and woken.
  for (BodyRecord* b : impl_->bodies) {
    if (b->rb->UseGravity() && !b->rb->IsKinematic()) {
      b->body->setGravity(impl_->gravity);
      b->body->activate(true);
    }
  }
}

std::size_t PhysicsWorld::ColliderCount() const {
  return impl_->statics.size() + impl_->movers.size();
}
std::size_t PhysicsWorld::BodyCount() const {
  return impl_->bodies.size();
}
std::size_t PhysicsWorld::SimulatedStaticCount() const {
  return impl_->lentList.size();
}

// --- syncing -----------------------------------------------------------------------------------

PhysicsWorld::Impl::~Impl() {
  // The Bullet worlds hold raw pointers, so everything is taken out of them before its record is
  // freed.
  for (ColliderRecord* r : lentList) bodyWorld.removeCollisionObject(r->lent.get());
  for (BodyRecord* b : bodies) {
    if (b->inWorld) bodyWorld.removeRigidBody(b->body.get());
    delete b;
  }
  // A record must be in only one of the two lists, or it would be deleted twice.
  std::vector<ColliderRecord*> all = statics;
  all.insert(all.end(), movers.begin(), movers.end());
  for (ColliderRecord* r : all) {
    queryWorld.removeCollisionObject(&r->query);
    delete r;
  }
}

void PhysicsWorld::Impl::OptimizeIfNeeded() {
  // Many insertions leave the tree lopsided; rebuild it top-down once they settle.
  const std::size_t count = statics.size() + movers.size();
  // With 800 colliders the 101st insertion since the last rebuild triggers the next; below 520 it
  // is the 65th.
  if (insertsSinceOptimize > 64 && insertsSinceOptimize * 8 > count) {
    queryBroadphase.optimize();
    insertsSinceOptimize = 0;
  }
}

// Brings one collider up to date (the passes below do the same for many).
void PhysicsWorld::Impl::Refresh(ColliderRecord& r) {
  const std::uint64_t version = r.object->TransformVersion();
  if (version == r.version) return;
  r.version = version;
  OnMoved(r);
  FlushDirtyBodies();
}

void PhysicsWorld::Impl::PollMovers() {
  changed.clear();
  for (ColliderRecord* r : movers) {
    if (r->object->TransformVersion() != r->version) changed.push_back(r);
  }
  // Handled in a second pass, so movers is not being iterated while OnMoved runs.
  for (ColliderRecord* r : changed) {
    r->version = r->object->TransformVersion();
    OnMoved(*r);
  }
}

// The engine reports every transform change: only the statics of reported objects need a look,
// and statics that stay still cost nothing.
void PhysicsWorld::Impl::PushReportedStatics() {
  changed.clear();
  for (ColliderRecord* r : dirtyStatics) {
    r->dirtyQueued = false;
    // Drops records already brought up to date since they were queued, for instance by Refresh.
    if (r->object->TransformVersion() != r->version) changed.push_back(r);
  }
  dirtyStatics.clear();
  for (ColliderRecord* r : changed) {
    r->version = r->object->TransformVersion();
    OnMoved(*r);
  }
}

void PhysicsWorld::Impl::SyncForQuery() {
  OptimizeIfNeeded();
  PollMovers();
  PushReportedStatics();
  FlushDirtyBodies();
}

void PhysicsWorld::Impl::SyncForStep() {
  OptimizeIfNeeded();
  // Bodies come before colliders. WriteBack stores the version it produces, so a different one
  // means the object was moved from outside and its body must jump there.
  for (BodyRecord* b : bodies) {
    if (b->object->TransformVersion() != b->version) {
      b->version = b->object->TransformVersion();
      Teleport(b);
    }
  }
  PollMovers();
  PushReportedStatics();
  FlushDirtyBodies();
}

// --- stepping ----------------------------------------------------------------------------------

void PhysicsWorld::Impl::CollectAabb(const btVector3& aabbMin, const btVector3& aabbMax) {
  // The candidates list is shared scratch space: each call replaces the previous result.
  candidates.clear();
  AabbCollector collector(candidates);
  queryBroadphase.aabbTest(aabbMin, aabbMax, collector);
}

void PhysicsWorld::Impl::LendStaticsNearBodies(float dt) {
  for (BodyRecord* b : bodies) {
    if (!b->inWorld || !b->solid || b->rb->IsKinematic()) continue;
    btVector3 lo, hi;
    b->compound.getAabb(b->body->getWorldTransform(), lo, hi);
    const btVector3 v = b->body->getLinearVelocity();
    // Grows the box by one and a half times the step's travel, a fixed margin and the fall gained
    // from gravity. Falling at 10 with dt 0.02 and gravity 9.81, the vertical reach is 0.3 + 0.25
    // + 0.004, about 0.554.
    const btVector3 reach =
        btVector3(std::abs(v.x()), std::abs(v.y()), std::abs(v.z())) * dt * 1.5f +
        btVector3(0.25f, 0.25f, 0.25f) + btVector3(0, std::abs(gravity.y()) * dt * dt, 0);
    CollectAabb(lo - reach, hi + reach);
    for (ColliderRecord* r : candidates) {
      if (!r->body && !r->trigger) Lend(r);
    }
  }
  // Walked from the back so that ReturnLent can take entries out without the loop skipping any.
  for (std::size_t i = lentList.size(); i-- > 0;) {
    ColliderRecord* r = lentList[i];
    // A collider last used at step 100 stays through step 130 and goes back at 131.
    if (stepIndex - r->lentUsedStep > kLentSteps) ReturnLent(r, false);
  }
}

void PhysicsWorld::Impl::Simulate(float dt) {
  // The small subtraction keeps rounding from turning a 1/60 s frame into two steps. A dt of 0.05
  // gives 3 steps; 0.2 would need 12, is capped at 8 and runs steps of 0.025.
  const int steps =
      std::clamp(static_cast<int>(std::ceil(dt / kMaxSubStep - 1e-3f)), 1, kMaxSubSteps);
  const float sub = dt / static_cast<float>(steps);
  // Kinematic bodies move from their last pose to the object's pose across the sub-steps, so
  // Bullet sees their velocity and carries what they push.
  std::vector<std::pair<BodyRecord*, btTransform>> kinematic;
  for (BodyRecord* b : bodies) {
    if (b->inWorld && b->rb->IsKinematic()) {
      kinematic.emplace_back(b, b->body->getWorldTransform());
      // Bullet derives a kinematic body's velocity from the gap between this transform and the
      // world transform, so it must start at the previous pose.
      b->body->setInterpolationWorldTransform(b->previous);
    }
  }
  for (int i = 0; i < steps; ++i) {
    const float t = static_cast<float>(i + 1) / static_cast<float>(steps);
    for (auto& [b, target] : kinematic) {
      btTransform at;
      at.setOrigin(b->previous.getOrigin().lerp(target.getOrigin(), t));
      at.setRotation(b->previous.getRotation().slerp(target.getRotation(), t));
      b->body->setWorldTransform(at);
    }
    for (BodyRecord* b : bodies) {
      // Bullet clears forces after each stepSimulation call, so the pending force is applied again
      // for every sub-step.
      if (b->inWorld && !b->pendingForce.isZero()) b->body->applyCentralForce(b->pendingForce);
    }
    // Zero maximum sub-steps makes Bullet advance by exactly sub instead of its own fixed tick.
    bodyWorld.stepSimulation(sub, 0);
  }
  for (auto& [b, target] : kinematic) {
    // Sets the exact target, free of interpolation rounding, and keeps it as the start of the next
    // step.
    b->body->setWorldTransform(target);
    b->previous = target;
  }
  for (BodyRecord* b : bodies) b->pendingForce.setZero();
}

void PhysicsWorld::Impl::WriteBack() {
  for (BodyRecord* b : bodies) {
    if (!b->inWorld || b->rb->IsKinematic() || !b->body->isActive()) continue;
    // Bullet places a body by its centre of mass, so the offset is undone in local space: with com
    // (0, 1, 0), an unrotated body at height 5 puts its object at height 4.
    const btTransform t =
        b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->com);
    b->object->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    // Without this the next SyncForStep would take our own write for an outside move and teleport
    // the body.
    b->version = b->object->TransformVersion();
    for (ColliderRecord* r : b->colliders) {
      r->query.setWorldTransform(ColliderTransform(*r));
      queryWorld.updateSingleAabb(&r->query);
      // Likewise keeps PollMovers from handling these colliders again; their query boxes were just
      // updated.
      r->version = r->object->TransformVersion();
    }
  }
}

}  // namespace platform
