// The physics world's side of character controllers: capsule sweeps and penetration.
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world_impl.h"

namespace platform {

namespace {

// The deepest penetration of another object into self, with the direction pushing self out.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCallback(const btCollisionObject* s) : self(s) {}
  const btCollisionObject* self;
  // Starting at 0 lets only negative distances, which are real overlaps, count; without one, push
  // stays zero.
  btScalar deepest = 0;
  btVector3 push{0, 0, 0};
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar d = cp.getDistance();
    // Of contacts at -0.02, -0.05 and -0.01 the second wins. Bullet may pass the pair in either
    // order, so the normal is flipped when self is the second object.
    if (d < deepest) {
      deepest = d;
      // The normal points from the second object towards the first.
      push = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

// The nearest solid collider a swept capsule runs into, ignoring surfaces it moves along or
// away from.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  // The direction must have unit length, because the test on the normal below treats the dot
  // product as a cosine.
  SweepCallback(const ColliderRecord* s, const btVector3& d) : self(s), dir(d) {}
  const ColliderRecord* self;
  btVector3 dir;
  btVector3 normal{0, 0, 0};
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* r = static_cast<const ColliderRecord*>(object->getUserPointer());
    // This replaces Bullet's group and mask test, which would reject everything here because query
    // objects are added with mask 0. Colliders on the character's own object are skipped, but
    // those on its children are not.
    return r != self && !r->trigger && r->object != self->object;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
    // Walking along a floor gives a dot product of 0 and is ignored, while running straight into a
    // wall gives -1. The closest fraction is left alone, so hits farther along still count.
    if (n.dot(dir) > -1e-4f) return 1;  // sliding along or leaving the surface
    // Hits do not arrive sorted by distance, so each is compared with the nearest so far.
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
  // SweepCharacter and CharacterPenetration do not sync the query world themselves, so this has to
  // run before them.
  impl_->SyncForQuery();
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::SweepCharacter(CharacterController& cc,
                                                                   const Vector3& center,
                                                                   const Vector3& motion) {
  ColliderRecord* r = cc.record_;
  const float length = glm::length(motion);
  // A motion this short has no usable direction, and dividing by its length would be unstable.
  if (!r || length < 1e-6f) return std::nullopt;
  const btVector3 from = ToBt(center);
  const btVector3 to = ToBt(center + motion);
  SweepCallback cb(r, (to - from) / length);
  // The cast holds because every shape BuildShape makes is convex. Both ends use the identity
  // rotation, matching the upright pose from ColliderTransform.
  impl_->queryWorld.convexSweepTest(static_cast<const btConvexShape*>(r->shape.get()),
                                    btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), cb);
  if (!cb.hasHit()) return std::nullopt;
  // The fraction becomes a distance: a hit at 0.25 of a motion 2 long is 0.5 away.
  return SweepHit{cb.m_closestHitFraction * length, FromBt(cb.normal)};
}

Vector3 PhysicsWorld::CharacterPenetration(CharacterController& cc, const Vector3& center) {
  ColliderRecord* r = cc.record_;
  if (!r) return Vector3(0, 0, 0);
  Impl& w = *impl_;
  const btTransform saved = r->query.getWorldTransform();
  const btTransform at(btQuaternion::getIdentity(), ToBt(center));
  // The query object is moved to the tested centre only for the contact tests and put back before
  // returning. Its broadphase box is not updated, so candidates are gathered from bounds computed
  // here.
  r->query.setWorldTransform(at);
  btVector3 lo, hi;
  r->shape->getAabb(at, lo, hi);
  w.CollectAabb(lo, hi);
  btVector3 push(0, 0, 0);
  for (ColliderRecord* other : w.candidates) {
    if (other == r || other->trigger || other->object == r->object) continue;
    PenetrationCallback cb(&r->query);
    w.queryWorld.contactPairTest(&r->query, &other->query, cb);
    // Each collider adds its deepest contact, and the pushes are summed: 0.1 up from a floor and
    // 0.05 sideways from a wall give both at once. Overlaps up to 1e-4 are tolerated.
    if (cb.deepest < -1e-4f) push += cb.push * -cb.deepest;
  }
  r->query.setWorldTransform(saved);
  return FromBt(push);
}

void PhysicsWorld::CharacterMoved(CharacterController& cc) {
  ColliderRecord* r = cc.record_;
  if (!r) return;
  impl_->PushTransform(*r);
  // The version is recorded after the push, so it stands for the pose the query copy now has.
  r->version = r->object->TransformVersion();
}

}  // namespace platform
