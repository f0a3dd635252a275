// Ray casts and overlap queries against the query world.
#include <algorithm>

#include "platform/physics/physics_world_impl.h"

namespace platform {

namespace {

// Caps the span so that an unbounded maxDistance, even infinity, still gives a finite end point.
constexpr float kMaxRayDistance = 1.0e4f;

// One ray against one object: the nearest hit closer than the starting fraction.
struct SingleRayCallback : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 0, 0};
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    // Must be set before the normal is turned, which reads it; it is also what makes hasHit()
    // true.
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Collects the records whose boxes the ray crosses, with the distance it enters each box.
struct RayCollector : btBroadphaseRayCallback {
  RayCollector(std::vector<std::pair<float, ColliderRecord*>>& o, const btVector3& f,
               const btVector3& dir, float length, LayerMask m, bool t)
      : out(o), from(f), mask(m), triggers(t) {
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse instead of a division by zero. For dir (0, -1, 0)
      // only the y sign is 1, so the box test enters through the top face on that axis.
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // Bounds the box test in world units, which holds only because dir has unit length.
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
    // The broadphase does not hand over an entry distance, so the box is tested again here to get
    // it.
    if (!btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max))
      return true;
    // A ray starting inside the box enters it behind the origin, for example at -1; that counts as
    // 0.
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
  // The fraction runs from 0 at from to 1 at to, so 0.25 of a 40-unit span is a distance of 10.
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = FromBt(from.lerp(to, cb.m_closestHitFraction));
  const btScalar n = cb.normal.length();
  // A zero normal stays zero instead of being divided by its length.
  hit.normal = n > 0 ? FromBt(cb.normal / n) : Vector3(0, 0, 0);
  return hit;
}

// A ray cut to its length, from a query's arguments; nullopt when it can hit nothing.
struct RaySpan {
  btVector3 from;
  btVector3 dir;
  btVector3 to;
  float length;
};

std::optional<RaySpan> SpanOf(const Ray& ray, float maxDistance) {
  const float dirLength = glm::length(ray.direction);
  // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
  if (!(maxDistance > 0) || !(dirLength > 0)) return std::nullopt;
  const float length = std::min(maxDistance, kMaxRayDistance);
  const btVector3 from = ToBt(ray.origin);
  // Normalising keeps distances independent of the direction's length: direction (0, 0, 2) with
  // maxDistance 5 ends 5 units away, not 10.
  const btVector3 dir = ToBt(ray.direction / dirLength);
  return RaySpan{from, dir, from + dir * length, length};
}

}  // namespace

void PhysicsWorld::Impl::CollectRay(const btVector3& from, const btVector3& dir, float length,
                                    LayerMask mask, bool hitTriggers) {
  // The list is scratch shared by the ray queries: each call overwrites the last result, and
  // entries arrive in no useful order.
  rayCandidates.clear();
  RayCollector collector(rayCandidates, from, dir, length, mask, hitTriggers);
  queryBroadphase.rayTest(from, from + dir * length, collector);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                bool hitTriggers) {
  Impl& w = *impl_;
  const std::optional<RaySpan> span = SpanOf(ray, maxDistance);
  if (!span) return std::nullopt;
  // Must come before CollectRay, which reads the boxes this brings up to date. Rays that can hit
  // nothing have already returned and skip the cost.
  w.SyncForQuery();
  const auto& [from, dir, to, length] = *span;
  w.CollectRay(from, dir, length, mask, hitTriggers);
  // Nearest boxes first; stop once a hit is nearer than the next box.
  std::sort(w.rayCandidates.begin(), w.rayCandidates.end(), [](const auto& a, const auto& b) {
    // Equal entry distances are common, since each box around the origin has 0; the id makes their
    // order repeatable.
    return a.first < b.first || (a.first == b.first && a.second->id < b.second->id);
  });
  const btTransform fromT(btQuaternion::getIdentity(), from);
  const btTransform toT(btQuaternion::getIdentity(), to);
  std::optional<RaycastHit> best;
  btScalar bestFraction = 1;
  for (const auto& [enter, r] : w.rayCandidates) {
    // A shape cannot be hit before its box is entered, so with a hit at 4 a box entered at 5 ends
    // the search, while one entered at 3 must still be tested.
    if (best && enter > best->distance) break;
    // Skips the whole collider, so the ray does not report its far side either.
    if (w.Contains(*r, from)) continue;
    SingleRayCallback cb;
    // Starting from the best fraction so far lets Bullet discard farther hits on this shape.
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
  const std::optional<RaySpan> span = SpanOf(ray, maxDistance);
  if (!span) return hits;
  w.SyncForQuery();
  const auto& [from, dir, to, length] = *span;
  w.CollectRay(from, dir, length, mask, hitTriggers);
  const btTransform fromT(btQuaternion::getIdentity(), from);
  const btTransform toT(btQuaternion::getIdentity(), to);
  for (const auto& [enter, r] : w.rayCandidates) {
    if (w.Contains(*r, from)) continue;
    // A fresh callback starts at fraction 1, so each collider is tested over the full span and a
    // near hit does not hide those behind it.
    SingleRayCallback cb;
    btCollisionWorld::rayTestSingle(fromT, toT, &r->query, r->shape.get(),
                                    r->query.getWorldTransform(), cb);
    if (cb.hasHit()) hits.push_back(MakeHit(r, from, to, cb, length));
  }
  // Candidates come unsorted, and box order need not match hit order. Hits at the same distance
  // have no fixed order.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   LayerMask mask, bool hitTriggers) {
  Impl& w = *impl_;
  std::vector<Collider*> out;
  // Rejects negative and NaN radii; zero goes on as a point-like probe.
  if (!(radius >= 0)) return out;
  w.SyncForQuery();
  // Keeps the shape from degenerating: radius 0 becomes a sphere of 0.001.
  btSphereShape sphere(std::max(radius, kMinExtent));
  // The probe lives only for this call and is never added to the query world; contactPairTest
  // needs just its shape and transform.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  const btVector3 reach(radius, radius, radius);
  w.CollectAabb(ToBt(center) - reach, ToBt(center) + reach);
  for (ColliderRecord* r : w.candidates) {
    if (!w.Accepts(*r, mask, hitTriggers)) continue;
    TouchCallback touch;
    w.queryWorld.contactPairTest(&probe, &r->query, touch);
    // Overlapping boxes are not enough: a collider near a corner of the sphere's box may miss the
    // sphere, so the contact test decides.
    if (touch.touching) out.push_back(r->collider);
  }
  return out;
}

}  // namespace platform
