#include "platform/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

// Two Bullet worlds sit behind the physics world:
//  - the query world holds one collision object per collider (statics, triggers, the colliders
//    of bodies and character controllers). It is never stepped: ray casts, sweeps, overlaps and
//    trigger tests run against its broadphase, and only moved colliders update their boxes.
//  - the body world simulates rigid bodies. Static colliders enter it only while a dynamic body
//    is near them ("lent"), so thousands of statics add nothing to the simulation's per-step
//    loops.

namespace platform {

namespace {

// Collision groups of the body world.
constexpr int kDynamicGroup = 1;
constexpr int kKinematicGroup = 2;
constexpr int kStaticGroup = 4;

constexpr float kMaxRayDistance = 1.0e4f;
constexpr float kMaxSubStep = 1.0f / 60.0f;
constexpr int kMaxSubSteps = 8;
constexpr float kMinExtent = 1.0e-3f;
constexpr float kBoxMargin = 0.01f;
constexpr float kFriction = 0.6f;
// A lent static collider leaves the body world after this many steps without a body near it.
constexpr std::int64_t kLentSteps = 30;

btVector3 ToBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
Vector3 FromBt(const btVector3& v) {
  return Vector3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

btTransform ObjectTransform(const SceneObject& o) {
  return btTransform(ToBt(o.Rotation()), ToBt(o.Position()));
}

bool Overlaps(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin,
              const btVector3& bMax) {
  return aMin.x() <= bMax.x() && aMax.x() >= bMin.x() && aMin.y() <= bMax.y() &&
         aMax.y() >= bMin.y() && aMin.z() <= bMax.z() && aMax.z() >= bMin.z();
}

// The nearest enabled rigid body on the object or a parent.
Rigidbody* FindLiveBody(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsDestroyed()) continue;
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->InWorld()) return rb;
    }
  }
  return nullptr;
}

// True when the two objects touch or overlap.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) touching = true;
    return 0;
  }
};

// The deepest penetration of another object into self, with the direction pushing self out.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCallback(const btCollisionObject* s) : self(s) {}
  const btCollisionObject* self;
  btScalar deepest = 0;
  btVector3 push{0, 0, 0};
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar d = cp.getDistance();
    if (d < deepest) {
      deepest = d;
      // The normal points from the second object towards the first.
      push = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

// One ray against one object: the nearest hit closer than the starting fraction.
struct SingleRayCallback : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 0, 0};
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

// --- records -----------------------------------------------------------------------------------

struct BodyRecord;

// The physics world's view of a registered collider.
struct ColliderRecord {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  std::uint64_t id = 0;
  ColliderShape desc;
  Vector3 builtScale{1, 1, 1};
  std::unique_ptr<btCollisionShape> shape;
  // The scaled shape, for point-inside tests.
  btVector3 halfExtents{0, 0, 0};
  float radius = 0.0f;
  float halfCylinder = 0.0f;
  int axis = 1;
  btCollisionObject query;
  std::unique_ptr<btCollisionObject> lent;
  std::int64_t lentUsedStep = 0;
  int lentSlot = -1;
  BodyRecord* body = nullptr;
  btTransform bodyLocal = btTransform::getIdentity();  // pose in the body's object frame
  bool character = false;
  bool trigger = false;
  std::uint64_t version = 0;  // transform version last pushed
  int staticSlot = -1;
  int moverSlot = -1;
  ColliderRecord* nextOnObject = nullptr;  // other statics of the same object
  bool dirtyQueued = false;                // reported moved, not yet pushed
};

// The physics world's view of a registered rigid body.
struct BodyRecord {
  Rigidbody* rb = nullptr;
  SceneObject* object = nullptr;
  btCompoundShape compound{false, 0};
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> colliders;
  btVector3 com{0, 0, 0};  // centre of mass in the object's frame
  btVector3 pendingForce{0, 0, 0};
  btTransform previous = btTransform::getIdentity();  // kinematic: pose at the last step
  std::uint64_t version = 0;
  int slot = -1;
  bool inWorld = false;
  bool solid = false;
  bool dirty = false;
};

struct PhysicsWorld::Impl {
  Impl() {
    queryBroadphase.m_deferedcollide = true;  // no pairs: the query world is never stepped
    bodyWorld.setForceUpdateAllAabbs(false);
  }
  ~Impl();

  // Bullet objects (declaration order is construction order).
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher queryDispatcher{&config};
  btDbvtBroadphase queryBroadphase;
  btCollisionWorld queryWorld{&queryDispatcher, &queryBroadphase, &config};
  btCollisionDispatcher bodyDispatcher{&config};
  btDbvtBroadphase bodyBroadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld bodyWorld{&bodyDispatcher, &bodyBroadphase, &solver, &config};

  std::vector<ColliderRecord*> statics;  // colliders without a body
  std::vector<ColliderRecord*> movers;   // colliders of bodies and character controllers
  std::vector<BodyRecord*> bodies;
  std::vector<ColliderRecord*> lentList;
  std::vector<BodyRecord*> dirtyBodies;
  std::vector<ColliderRecord*> changed;  // scratch
  // The statics of each object, and those whose object reported a transform change.
  std::unordered_map<const SceneObject*, ColliderRecord*> staticsByObject;
  std::vector<ColliderRecord*> dirtyStatics;
  std::vector<std::pair<float, ColliderRecord*>> rayCandidates;
  std::vector<ColliderRecord*> candidates;

  // Trigger contacts, keyed by the two records' ids (smaller first).
  struct TriggerPair {
    ColliderRecord* a;
    ColliderRecord* b;
    std::int64_t seenStep;
  };
  std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerPair> pairs;
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
  };
  std::vector<Event> pendingExits;

  std::uint64_t nextId = 0;
  std::int64_t stepIndex = 0;
  std::size_t insertsSinceOptimize = 0;
  btVector3 gravity{0, -9.81f, 0};

  // Colliders.
  void BuildShape(ColliderRecord& r);
  btTransform ColliderTransform(const ColliderRecord& r) const;
  void PushTransform(ColliderRecord& r);
  void RebuildShape(ColliderRecord& r);
  void OnMoved(ColliderRecord& r);
  bool Contains(const ColliderRecord& r, const btVector3& point) const;
  void AddStatic(ColliderRecord* r);
  void RemoveStatic(ColliderRecord* r);
  void AddMover(ColliderRecord* r);
  void RemoveMover(ColliderRecord* r);
  void Classify(ColliderRecord* r);
  void SetBody(ColliderRecord* r, BodyRecord* body);
  BodyRecord* FindBody(const ColliderRecord& r) const;
  void Lend(ColliderRecord* r);
  void ReturnLent(ColliderRecord* r, bool wakeBodies);
  void WakeBodiesNear(const btVector3& aabbMin, const btVector3& aabbMax);
  void DropPairs(ColliderRecord* r, bool deliverExit);

  // Bodies.
  void MarkDirty(BodyRecord* b);
  void FlushDirtyBodies();
  void RebuildBody(BodyRecord* b);
  void ApplySettings(BodyRecord* b);
  void Reinsert(BodyRecord* b);
  void Teleport(BodyRecord* b);

  // Syncing.
  void OptimizeIfNeeded();
  void Refresh(ColliderRecord& r);
  void PollMovers();
  void PushReportedStatics();
  void SyncForQuery();
  void SyncForStep();

  // Stepping.
  void LendStaticsNearBodies(float dt);
  void Simulate(float dt);
  void WriteBack();
  std::vector<Event> FindTriggerEvents();
  void Deliver(const std::vector<Event>& events);

  // Query helpers.
  void CollectAabb(const btVector3& aabbMin, const btVector3& aabbMax);
  bool Accepts(const ColliderRecord& r, LayerMask mask, bool hitTriggers) const {
    return (hitTriggers || !r.trigger) && mask.Contains(r.object->Layer());
  }
};

// --- collider records --------------------------------------------------------------------------

void PhysicsWorld::Impl::BuildShape(ColliderRecord& r) {
  const Vector3 s = glm::abs(r.builtScale);
  const ColliderShape& d = r.desc;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 half = glm::max(glm::abs(d.size) * s * 0.5f, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      box->setMargin(std::min(box->getMargin(), kBoxMargin));
      r.halfExtents = ToBt(half);
      r.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      r.radius = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
      r.shape = std::make_unique<btSphereShape>(r.radius);
      break;
    }
    case ColliderShape::Kind::Capsule: {
      r.axis = std::clamp(d.direction, 0, 2);
      const float radial = r.axis == 0   ? std::max(s.y, s.z)
                           : r.axis == 1 ? std::max(s.x, s.z)
                                         : std::max(s.x, s.y);
      r.radius = std::max(std::abs(d.radius) * radial, kMinExtent);
      const float height = std::abs(d.height) * s[r.axis];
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
  const btVector3 origin = ToBt(r.object->TransformPoint(r.desc.center));
  // A character controller stands upright whatever its object's rotation.
  if (r.character) return btTransform(btQuaternion::getIdentity(), origin);
  return btTransform(ToBt(r.object->Rotation()), origin);
}

// Pushes the object's transform to the query copy (rebuilding the shape if the scale changed).
void PhysicsWorld::Impl::PushTransform(ColliderRecord& r) {
  if (r.object->LossyScale() != r.builtScale) {
    RebuildShape(r);
    return;
  }
  r.query.setWorldTransform(ColliderTransform(r));
  queryWorld.updateSingleAabb(&r.query);
  if (r.lent) {
    btVector3 oldMin, oldMax, newMin, newMax;
    r.lent->getCollisionShape()->getAabb(r.lent->getWorldTransform(), oldMin, oldMax);
    r.lent->setWorldTransform(r.query.getWorldTransform());
    bodyWorld.updateSingleAabb(r.lent.get());
    r.lent->getCollisionShape()->getAabb(r.lent->getWorldTransform(), newMin, newMax);
    WakeBodiesNear(oldMin, oldMax);
    WakeBodiesNear(newMin, newMax);
  }
}

void PhysicsWorld::Impl::RebuildShape(ColliderRecord& r) {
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
    r.body->compound.removeChildShape(old.get());
    MarkDirty(r.body);
  }
}

// A collider's object moved in code (or was re-parented).
void PhysicsWorld::Impl::OnMoved(ColliderRecord& r) {
  PushTransform(r);
  if (BodyRecord* b = FindBody(r); b != r.body) {
    SetBody(&r, b);
  } else if (b && r.object != b->object) {
    // A child collider moved relative to its body: the compound needs the new pose.
    const btTransform local = ObjectTransform(*b->object).inverse() * r.query.getWorldTransform();
    if (local.getOrigin().distance2(r.bodyLocal.getOrigin()) > 1e-10f ||
        local.getRotation().angleShortestPath(r.bodyLocal.getRotation()) > 1e-5f) {
      MarkDirty(b);
    }
  }
}

bool PhysicsWorld::Impl::Contains(const ColliderRecord& r, const btVector3& point) const {
  const btVector3 p = r.query.getWorldTransform().invXform(point);
  switch (r.desc.kind) {
    case ColliderShape::Kind::Box:
      return std::abs(p.x()) < r.halfExtents.x() && std::abs(p.y()) < r.halfExtents.y() &&
             std::abs(p.z()) < r.halfExtents.z();
    case ColliderShape::Kind::Sphere:
      return p.length2() < r.radius * r.radius;
    case ColliderShape::Kind::Capsule: {
      btVector3 onAxis(0, 0, 0);
      onAxis[r.axis] = std::clamp(p[r.axis], -r.halfCylinder, r.halfCylinder);
      return p.distance2(onAxis) < r.radius * r.radius;
    }
  }
  return false;
}

void PhysicsWorld::Impl::AddStatic(ColliderRecord* r) {
  r->staticSlot = static_cast<int>(statics.size());
  statics.push_back(r);
  ColliderRecord*& head = staticsByObject[r->object];
  r->nextOnObject = head;
  head = r;
}

void PhysicsWorld::Impl::RemoveStatic(ColliderRecord* r) {
  auto it = staticsByObject.find(r->object);
  for (ColliderRecord** link = &it->second; *link; link = &(*link)->nextOnObject) {
    if (*link == r) {
      *link = r->nextOnObject;
      break;
    }
  }
  if (!it->second) staticsByObject.erase(it);
  r->nextOnObject = nullptr;
  if (r->dirtyQueued) {
    dirtyStatics.erase(std::find(dirtyStatics.begin(), dirtyStatics.end(), r));
    r->dirtyQueued = false;
  }
  const auto slot = static_cast<std::size_t>(r->staticSlot);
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
  const auto slot = static_cast<std::size_t>(r->moverSlot);
  movers[slot] = movers.back();
  movers[slot]->moverSlot = static_cast<int>(slot);
  movers.pop_back();
  r->moverSlot = -1;
}

// Colliders of bodies and character controllers are movers; the rest are statics.
void PhysicsWorld::Impl::Classify(ColliderRecord* r) {
  const bool mover = r->body != nullptr || r->character;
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
      old->compound.removeChildShape(r->shape.get());
      old->colliders.erase(std::find(old->colliders.begin(), old->colliders.end(), r));
      MarkDirty(old);
      r->body = nullptr;
    }
    if (b) {
      ReturnLent(r, false);
      r->body = b;
      b->colliders.push_back(r);
      MarkDirty(b);
    }
  }
  Classify(r);
}

PhysicsWorld::Impl::~Impl() {
  for (ColliderRecord* r : lentList) bodyWorld.removeCollisionObject(r->lent.get());
  for (BodyRecord* b : bodies) {
    if (b->inWorld) bodyWorld.removeRigidBody(b->body.get());
    delete b;
  }
  std::vector<ColliderRecord*> all = statics;
  all.insert(all.end(), movers.begin(), movers.end());
  for (ColliderRecord* r : all) {
    queryWorld.removeCollisionObject(&r->query);
    delete r;
  }
}

BodyRecord* PhysicsWorld::Impl::FindBody(const ColliderRecord& r) const {
  if (r.character) return nullptr;
  Rigidbody* rb = FindLiveBody(*r.object);
  return rb ? rb->record_ : nullptr;
}

// Puts a copy of a static solid collider into the body world while a dynamic body is near.
void PhysicsWorld::Impl::Lend(ColliderRecord* r) {
  r->lentUsedStep = stepIndex;
  if (r->lent) return;
  r->lent = std::make_unique<btCollisionObject>();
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
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  for (BodyRecord* b : bodies) {
    if (!b->inWorld || b->rb->IsKinematic()) continue;
    btVector3 bMin, bMax;
    b->body->getAabb(bMin, bMax);
    if (Overlaps(aabbMin - pad, aabbMax + pad, bMin, bMax)) b->body->activate(true);
  }
}

void PhysicsWorld::Impl::DropPairs(ColliderRecord* r, bool deliverExit) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.a == r || it->second.b == r) {
      if (deliverExit) {
        pendingExits.push_back({EventKind::Exit, Ref<Collider>(it->second.a->collider),
                                Ref<Collider>(it->second.b->collider)});
      }
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
}

// --- body records ------------------------------------------------------------------------------

void PhysicsWorld::Impl::MarkDirty(BodyRecord* b) {
  if (b->dirty) return;
  b->dirty = true;
  dirtyBodies.push_back(b);
}

void PhysicsWorld::Impl::FlushDirtyBodies() {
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
    r->bodyLocal = toLocal * r->query.getWorldTransform();
    if (r->trigger) continue;
    btVector3 lo, hi;
    r->shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
    com += r->bodyLocal.getOrigin() * volume;
    total += volume;
  }
  b->com = total > 0 ? com / total : btVector3(0, 0, 0);
  for (ColliderRecord* r : b->colliders) {
    if (r->trigger) continue;
    btTransform child = r->bodyLocal;
    child.setOrigin(child.getOrigin() - b->com);
    b->compound.addChildShape(child, r->shape.get());
  }
  b->solid = b->compound.getNumChildShapes() > 0;
  const btTransform bodyT = objectT * btTransform(btQuaternion::getIdentity(), b->com);
  b->body->setWorldTransform(bodyT);
  b->body->setInterpolationWorldTransform(bodyT);
  b->previous = bodyT;
  b->version = b->object->TransformVersion();
  Reinsert(b);
}

void PhysicsWorld::Impl::ApplySettings(BodyRecord* b) {
  const Rigidbody& rb = *b->rb;
  btRigidBody& body = *b->body;
  if (rb.IsKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    const btScalar mass = std::max(rb.Mass(), 1e-4f);
    btVector3 inertia(1, 1, 1);
    inertia *= mass * 0.1f;
    if (b->solid) b->compound.calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
  // Drag in "per second" units, as a fraction of velocity kept each second.
  const auto damping = [](float drag) { return drag <= 0 ? 0.0f : drag / (1.0f + drag); };
  body.setDamping(damping(rb.Drag()), damping(rb.AngularDrag()));
  body.setAngularFactor(rb.FreezeRotation() ? 0.0f : 1.0f);
  body.setFriction(kFriction);
  if (rb.UseGravity()) {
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
  if (b->inWorld) bodyWorld.removeRigidBody(&body);
  const bool kinematic = b->rb->IsKinematic();
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  ApplySettings(b);
  if (kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  const int group = kinematic ? kKinematicGroup : kDynamicGroup;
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
  if (!b->rb->IsKinematic()) {
    b->body->setInterpolationWorldTransform(t);
    b->body->activate(true);
  }
  if (b->inWorld) bodyWorld.updateSingleAabb(b->body.get());
}

// --- syncing -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::OptimizeIfNeeded() {
  // Many insertions leave the tree lopsided; rebuild it top-down once they settle.
  const std::size_t count = statics.size() + movers.size();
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

namespace {

// Collects the query world's records whose boxes overlap a box.
struct AabbCollector : btBroadphaseAabbCallback {
  explicit AabbCollector(std::vector<ColliderRecord*>& o) : out(o) {}
  std::vector<ColliderRecord*>& out;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    out.push_back(static_cast<ColliderRecord*>(object->getUserPointer()));
    return true;
  }
};

}  // namespace

void PhysicsWorld::Impl::CollectAabb(const btVector3& aabbMin, const btVector3& aabbMax) {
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
    const btVector3 reach =
        btVector3(std::abs(v.x()), std::abs(v.y()), std::abs(v.z())) * dt * 1.5f +
        btVector3(0.25f, 0.25f, 0.25f) + btVector3(0, std::abs(gravity.y()) * dt * dt, 0);
    CollectAabb(lo - reach, hi + reach);
    for (ColliderRecord* r : candidates) {
      if (!r->body && !r->trigger) Lend(r);
    }
  }
  for (std::size_t i = lentList.size(); i-- > 0;) {
    ColliderRecord* r = lentList[i];
    if (stepIndex - r->lentUsedStep > kLentSteps) ReturnLent(r, false);
  }
}

void PhysicsWorld::Impl::Simulate(float dt) {
  const int steps =
      std::clamp(static_cast<int>(std::ceil(dt / kMaxSubStep - 1e-3f)), 1, kMaxSubSteps);
  const float sub = dt / static_cast<float>(steps);
  // Kinematic bodies move from their last pose to the object's pose across the sub-steps, so
  // Bullet sees their velocity and carries what they push.
  std::vector<std::pair<BodyRecord*, btTransform>> kinematic;
  for (BodyRecord* b : bodies) {
    if (b->inWorld && b->rb->IsKinematic()) {
      kinematic.emplace_back(b, b->body->getWorldTransform());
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
      if (b->inWorld && !b->pendingForce.isZero()) b->body->applyCentralForce(b->pendingForce);
    }
    bodyWorld.stepSimulation(sub, 0);
  }
  for (auto& [b, target] : kinematic) {
    b->body->setWorldTransform(target);
    b->previous = target;
  }
  for (BodyRecord* b : bodies) b->pendingForce.setZero();
}

void PhysicsWorld::Impl::WriteBack() {
  for (BodyRecord* b : bodies) {
    if (!b->inWorld || b->rb->IsKinematic() || !b->body->isActive()) continue;
    const btTransform t =
        b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->com);
    b->object->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    b->version = b->object->TransformVersion();
    for (ColliderRecord* r : b->colliders) {
      r->query.setWorldTransform(ColliderTransform(*r));
      queryWorld.updateSingleAabb(&r->query);
      r->version = r->object->TransformVersion();
    }
  }
}

// Trigger contacts need a trigger on one side and a body or character controller on at least
// one side; only movers can start such a contact, so only their neighbourhoods are searched.
std::vector<PhysicsWorld::Impl::Event> PhysicsWorld::Impl::FindTriggerEvents() {
  std::vector<Event> contacts;
  std::vector<ColliderRecord*> near;
  for (ColliderRecord* r : movers) {
    const btBroadphaseProxy* proxy = r->query.getBroadphaseHandle();
    CollectAabb(proxy->m_aabbMin, proxy->m_aabbMax);
    near.swap(candidates);
    for (ColliderRecord* other : near) {
      if (other == r || (!r->trigger && !other->trigger)) continue;
      if (other->object == r->object || (r->body && r->body == other->body)) continue;
      const auto key =
          r->id < other->id ? std::make_pair(r->id, other->id) : std::make_pair(other->id, r->id);
      auto it = pairs.find(key);
      if (it != pairs.end() && it->second.seenStep == stepIndex)
        continue;  // found from the other side
      TouchCallback touch;
      queryWorld.contactPairTest(&r->query, &other->query, touch);
      if (!touch.touching) continue;
      // The trigger hears of a contact first (with two triggers, the older one).
      ColliderRecord* a = r->trigger != other->trigger ? (r->trigger ? r : other)
                          : r->id < other->id          ? r
                                                       : other;
      ColliderRecord* b = a == r ? other : r;
      if (it != pairs.end()) {
        it->second.seenStep = stepIndex;
        contacts.push_back(
            {EventKind::Stay, Ref<Collider>(a->collider), Ref<Collider>(b->collider)});
      } else {
        pairs.emplace(key, TriggerPair{a, b, stepIndex});
        contacts.push_back(
            {EventKind::Enter, Ref<Collider>(a->collider), Ref<Collider>(b->collider)});
      }
    }
    near.swap(candidates);
  }
  std::vector<Event> events;
  events.swap(pendingExits);
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.seenStep != stepIndex) {
      events.push_back({EventKind::Exit, Ref<Collider>(it->second.a->collider),
                        Ref<Collider>(it->second.b->collider)});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  events.insert(events.end(), contacts.begin(), contacts.end());
  return events;
}

namespace {

// Calls the trigger hook on every component of self's object (and of its body's object), with
// other as the argument. Stops as soon as either collider dies.
void DeliverTo(int kind, const Ref<Collider>& self, const Ref<Collider>& other) {
  Collider* s = self.Get();
  if (!s || !other) return;
  Ref<SceneObject> targets[2] = {Ref<SceneObject>(&s->Object()), nullptr};
  if (Rigidbody* rb = s->AttachedRigidbody(); rb && &rb->Object() != &s->Object()) {
    targets[1] = Ref<SceneObject>(&rb->Object());
  }
  for (const Ref<SceneObject>& target : targets) {
    SceneObject* object = target.Get();
    if (!object || !object->ActiveInHierarchy()) continue;
    const std::size_t count = object->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!self || !other || !target) return;
      if (i >= object->Components().size()) break;
      Component* c = object->Components()[i].get();
      if (c->IsDestroyed()) continue;
      Collider& o = *other.Get();
      if (kind == 0) {
        c->OnTriggerEnter(o);
      } else if (kind == 1) {
        c->OnTriggerStay(o);
      } else {
        c->OnTriggerExit(o);
      }
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::Deliver(const std::vector<Event>& events) {
  for (const Event& e : events) {
    if (!e.a || !e.b) continue;  // a side was destroyed: its contacts are dropped
    const int kind = e.kind == EventKind::Enter ? 0 : e.kind == EventKind::Stay ? 1 : 2;
    DeliverTo(kind, e.a, e.b);
    DeliverTo(kind, e.b, e.a);
  }
}

// --- PhysicsWorld --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  impl_->bodyWorld.setGravity(ToBt(gravity_));
  impl_->gravity = ToBt(gravity_);
}

PhysicsWorld::~PhysicsWorld() = default;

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

// --- queries -----------------------------------------------------------------------------------

namespace {

// Collects the records whose boxes the ray crosses, with the distance it enters each box.
struct RayCollector : btBroadphaseRayCallback {
  RayCollector(std::vector<std::pair<float, ColliderRecord*>>& o, const btVector3& f,
               const btVector3& dir, float length, LayerMask m, bool t)
      : out(o), from(f), mask(m), triggers(t) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = length;
  }
  std::vector<std::pair<float, ColliderRecord*>>& out;
  btVector3 from;
  LayerMask mask;
  bool triggers;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* r = static_cast<ColliderRecord*>(object->getUserPointer());
    if ((!triggers && r->trigger) || !mask.Contains(r->object->Layer())) return true;
    const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
    btScalar enter = 0;
    if (!btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max))
      return true;
    out.emplace_back(std::max(enter, btScalar(0)), r);
    return true;
  }
};

RaycastHit MakeHit(ColliderRecord* r, const btVector3& from, const btVector3& to,
                   const SingleRayCallback& cb, float length) {
  RaycastHit hit;
  hit.collider = r->collider;
  hit.object = r->object;
  hit.rigidbody = r->body ? r->body->rb : nullptr;
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = FromBt(from.lerp(to, cb.m_closestHitFraction));
  const btScalar n = cb.normal.length();
  hit.normal = n > 0 ? FromBt(cb.normal / n) : Vector3(0, 0, 0);
  return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                bool hitTriggers) {
  Impl& w = *impl_;
  const float dirLength = glm::length(ray.direction);
  if (!(maxDistance > 0) || !(dirLength > 0)) return std::nullopt;
  w.SyncForQuery();
  const float length = std::min(maxDistance, kMaxRayDistance);
  const btVector3 dir = ToBt(ray.direction / dirLength);
  const btVector3 from = ToBt(ray.origin);
  const btVector3 to = from + dir * length;
  w.rayCandidates.clear();
  RayCollector collector(w.rayCandidates, from, dir, length, mask, hitTriggers);
  w.queryBroadphase.rayTest(from, to, collector);
  // Nearest boxes first; stop once a hit is nearer than the next box.
  std::sort(w.rayCandidates.begin(), w.rayCandidates.end(), [](const auto& a, const auto& b) {
    return a.first < b.first || (a.first == b.first && a.second->id < b.second->id);
  });
  const btTransform fromT(btQuaternion::getIdentity(), from);
  const btTransform toT(btQuaternion::getIdentity(), to);
  std::optional<RaycastHit> best;
  btScalar bestFraction = 1;
  for (const auto& [enter, r] : w.rayCandidates) {
    if (best && enter > best->distance) break;
    if (w.Contains(*r, from)) continue;
    SingleRayCallback cb;
    cb.m_closestHitFraction = bestFraction;
    btCollisionWorld::rayTestSingle(fromT, toT, &r->query, r->shape.get(),
                                    r->query.getWorldTransform(), cb);
    if (cb.hasHit() && cb.m_closestHitFraction <= bestFraction) {
      bestFraction = cb.m_closestHitFraction;
      best = MakeHit(r, from, to, cb, length);
    }
  }
  return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 bool hitTriggers) {
  Impl& w = *impl_;
  std::vector<RaycastHit> hits;
  const float dirLength = glm::length(ray.direction);
  if (!(maxDistance > 0) || !(dirLength > 0)) return hits;
  w.SyncForQuery();
  const float length = std::min(maxDistance, kMaxRayDistance);
  const btVector3 dir = ToBt(ray.direction / dirLength);
  const btVector3 from = ToBt(ray.origin);
  const btVector3 to = from + dir * length;
  w.rayCandidates.clear();
  RayCollector collector(w.rayCandidates, from, dir, length, mask, hitTriggers);
  w.queryBroadphase.rayTest(from, to, collector);
  const btTransform fromT(btQuaternion::getIdentity(), from);
  const btTransform toT(btQuaternion::getIdentity(), to);
  for (const auto& [enter, r] : w.rayCandidates) {
    if (w.Contains(*r, from)) continue;
    SingleRayCallback cb;
    btCollisionWorld::rayTestSingle(fromT, toT, &r->query, r->shape.get(),
                                    r->query.getWorldTransform(), cb);
    if (cb.hasHit()) hits.push_back(MakeHit(r, from, to, cb, length));
  }
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   LayerMask mask, bool hitTriggers) {
  Impl& w = *impl_;
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  w.SyncForQuery();
  btSphereShape sphere(std::max(radius, kMinExtent));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  const btVector3 reach(radius, radius, radius);
  w.CollectAabb(ToBt(center) - reach, ToBt(center) + reach);
  for (ColliderRecord* r : w.candidates) {
    if (!w.Accepts(*r, mask, hitTriggers)) continue;
    TouchCallback touch;
    w.queryWorld.contactPairTest(&probe, &r->query, touch);
    if (touch.touching) out.push_back(r->collider);
  }
  return out;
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
    b->compound.removeChildShape(r->shape.get());
    b->colliders.erase(std::find(b->colliders.begin(), b->colliders.end(), r));
    w.MarkDirty(b);
    r->body = nullptr;
  }
  w.ReturnLent(r, true);
  w.queryWorld.removeCollisionObject(&r->query);
  if (r->staticSlot >= 0) w.RemoveStatic(r);
  if (r->moverSlot >= 0) w.RemoveMover(r);
  c.record_ = nullptr;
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
  if (trigger) impl_->ReturnLent(r, true);
  if (r->body) impl_->MarkDirty(r->body);
  impl_->FlushDirtyBodies();
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return Bounds{};
  impl_->Refresh(*r);
  btVector3 lo, hi;
  r->shape->getAabb(r->query.getWorldTransform(), lo, hi);
  return Bounds{FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
  if (ColliderRecord* r = c.record_) return r->body ? r->body->rb : nullptr;
  if (dynamic_cast<const CharacterController*>(&c)) return nullptr;
  return FindLiveBody(c.Object());
}

// --- rigid bodies ------------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.record_) return;
  Impl& w = *impl_;
  auto* b = new BodyRecord;
  b->rb = &rb;
  b->object = &rb.Object();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &b->compound, btVector3(1, 1, 1));
  info.m_friction = kFriction;
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b);
  b->slot = static_cast<int>(w.bodies.size());
  w.bodies.push_back(b);
  rb.record_ = b;
  // Colliders of the object and of children without a nearer body now move with it.
  std::vector<SceneObject*> stack{b->object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (const auto& comp : o->Components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (c && c->record_ && w.FindBody(*c->record_) == b) w.SetBody(c->record_, b);
    }
    for (SceneObject* child : o->Children()) stack.push_back(child);
  }
  w.RebuildBody(b);
  if (b->dirty) {
    w.dirtyBodies.erase(std::find(w.dirtyBodies.begin(), w.dirtyBodies.end(), b));
    b->dirty = false;
  }
  if (!rb.IsKinematic()) {
    b->body->setLinearVelocity(ToBt(rb.velocity_));
    b->body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  w.FlushDirtyBodies();
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  Impl& w = *impl_;
  rb.velocity_ = FromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  if (b->inWorld) w.bodyWorld.removeRigidBody(b->body.get());
  if (b->dirty) w.dirtyBodies.erase(std::find(w.dirtyBodies.begin(), w.dirtyBodies.end(), b));
  const std::vector<ColliderRecord*> colliders = b->colliders;
  for (ColliderRecord* r : colliders) r->body = nullptr;
  const auto slot = static_cast<std::size_t>(b->slot);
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
    if (!rb.IsKinematic()) b->body->activate(true);
  }
}

void PhysicsWorld::KinematicChanged(Rigidbody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  // Start from where the object is now, at rest.
  const btTransform t =
      ObjectTransform(*b->object) * btTransform(btQuaternion::getIdentity(), b->com);
  b->body->setWorldTransform(t);
  b->body->setInterpolationWorldTransform(t);
  b->previous = t;
  b->version = b->object->TransformVersion();
  impl_->Reinsert(b);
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
      b->pendingForce += f * std::max(rb.Mass(), 1e-4f);
      break;
    case ForceMode::Impulse:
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
  return b && !rb.IsKinematic() && !b->body->isActive();
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rb, bool sleeping) {
  BodyRecord* b = rb.record_;
  if (!b || rb.IsKinematic()) return;
  if (sleeping) {
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
  } else {
    b->body->activate(true);
  }
}

// --- character controllers ----------------------------------------------------------------------

namespace {

// The nearest solid collider a swept capsule runs into, ignoring surfaces it moves along or
// away from.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const ColliderRecord* s, const btVector3& d) : self(s), dir(d) {}
  const ColliderRecord* self;
  btVector3 dir;
  btVector3 normal{0, 0, 0};
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* r = static_cast<const ColliderRecord*>(object->getUserPointer());
    return r != self && !r->trigger && r->object != self->object;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
    if (n.dot(dir) > -1e-4f) return 1;  // sliding along or leaving the surface
    if (result.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = result.m_hitFraction;
      normal = n.normalized();
    }
    return result.m_hitFraction;
  }
};

}  // namespace

Vector3 PhysicsWorld::CharacterCenter(const CharacterController& cc) const {
  return cc.Object().TransformPoint(cc.Center());
}

void PhysicsWorld::PrepareCharacterMove() {
  impl_->SyncForQuery();
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::SweepCharacter(CharacterController& cc,
                                                                   const Vector3& center,
                                                                   const Vector3& motion) {
  ColliderRecord* r = cc.record_;
  const float length = glm::length(motion);
  if (!r || length < 1e-6f) return std::nullopt;
  const btVector3 from = ToBt(center);
  const btVector3 to = ToBt(center + motion);
  SweepCallback cb(r, (to - from) / length);
  impl_->queryWorld.convexSweepTest(static_cast<const btConvexShape*>(r->shape.get()),
                                    btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), cb);
  if (!cb.hasHit()) return std::nullopt;
  return SweepHit{cb.m_closestHitFraction * length, FromBt(cb.normal)};
}

Vector3 PhysicsWorld::CharacterPenetration(CharacterController& cc, const Vector3& center) {
  ColliderRecord* r = cc.record_;
  if (!r) return Vector3(0, 0, 0);
  Impl& w = *impl_;
  const btTransform saved = r->query.getWorldTransform();
  const btTransform at(btQuaternion::getIdentity(), ToBt(center));
  r->query.setWorldTransform(at);
  btVector3 lo, hi;
  r->shape->getAabb(at, lo, hi);
  w.CollectAabb(lo, hi);
  btVector3 push(0, 0, 0);
  for (ColliderRecord* other : w.candidates) {
    if (other == r || other->trigger || other->object == r->object) continue;
    PenetrationCallback cb(&r->query);
    w.queryWorld.contactPairTest(&r->query, &other->query, cb);
    if (cb.deepest < -1e-4f) push += cb.push * -cb.deepest;
  }
  r->query.setWorldTransform(saved);
  return FromBt(push);
}

void PhysicsWorld::CharacterMoved(CharacterController& cc) {
  ColliderRecord* r = cc.record_;
  if (!r) return;
  impl_->PushTransform(*r);
  r->version = r->object->TransformVersion();
}

}  // namespace platform
