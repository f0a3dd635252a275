// The Bullet side of the physics world: the records kept for colliders and bodies and the world's
// private state. Only the physics world's own sources include this; Bullet is not on the game's
// include path.
#pragma once

#if !__has_include(<btBulletCollisionCommon.h>)
#error "physics_world_impl.h is private to the engine library"
#endif

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

// Two Bullet worlds sit behind the physics world:
//  - the query world holds one collision object per collider (statics, triggers, the colliders
//    of bodies and character controllers). It is never stepped: ray casts, sweeps, overlaps and
//    trigger tests run against its broadphase, and only moved colliders update their boxes.
//  - the body world simulates rigid bodies. Static colliders enter it only while a dynamic body
//    is near them ("lent"), so thousands of statics add nothing to the simulation's per-step
//    loops.

namespace platform {

// Collision groups of the body world.
inline constexpr int kDynamicGroup = 1;
inline constexpr int kKinematicGroup = 2;
inline constexpr int kStaticGroup = 4;

inline constexpr float kMinExtent = 1.0e-3f;
inline constexpr float kFriction = 0.6f;

inline btVector3 ToBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
  return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

inline btTransform ObjectTransform(const SceneObject& o) {
  return btTransform(ToBt(o.Rotation()), ToBt(o.Position()));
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

  // Query helpers: candidates whose boxes overlap a box, or that a ray crosses (with the
  // distance it enters each box).
  void CollectAabb(const btVector3& aabbMin, const btVector3& aabbMax);
  void CollectRay(const btVector3& from, const btVector3& dir, float length, LayerMask mask,
                  bool hitTriggers);
  bool Accepts(const ColliderRecord& r, LayerMask mask, bool hitTriggers) const {
    return (hitTriggers || !r.trigger) && mask.Contains(r.object->Layer());
  }
};

}  // namespace platform
