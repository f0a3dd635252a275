#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

// The outcome of one try at a move.
struct CharacterController::Attempt {
  Vector3 center{0, 0, 0};
  CollisionFlags flags = CollisionFlags::None;
  bool grounded = false;
  bool steepLanding = false;  // came down on a slope too steep to stand on
};

void CharacterController::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

ColliderShape CharacterController::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = 1;
  return s;
}

bool CharacterController::Walkable(const Vector3& normal) const {
  return normal.y >= std::cos(glm::radians(slopeLimit_)) - 1e-4f;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!InWorld()) return CollisionFlags::None;
  PhysicsWorld& world = GetEngine().Physics();
  world.PrepareCharacterMove();
  const Vector3 start = world.CharacterCenter(*this);
  // Get out of anything that moved into the capsule first.
  Vector3 from = start;
  for (int i = 0; i < 4; ++i) {
    const Vector3 push = world.CharacterPenetration(*this, from);
    if (glm::length(push) < 1e-4f) break;
    from += push;
  }
  const bool step =
      grounded_ && stepOffset_ > 0 && glm::length(Vector3(motion.x, 0, motion.z)) > 1e-6f;
  Attempt a = TryMove(world, from, motion, step);
  // Stepping up must not carry the character onto a slope it could not walk up.
  if (step && a.steepLanding) a = TryMove(world, from, motion, false);

  const Vector3 delta = a.center - start;
  Object().SetPosition(Object().Position() + delta);
  world.CharacterMoved(*this);
  flags_ = a.flags;
  grounded_ = a.grounded;
  const float dt = GetEngine().GetTime().deltaTime;
  velocity_ = dt > 0 ? delta / dt : Vector3(0, 0, 0);
  return flags_;
}

// Up (the rise of the motion plus the step offset), across with sliding, then down (the step
// back plus the fall of the motion, with a short probe for the ground).
CharacterController::Attempt CharacterController::TryMove(PhysicsWorld& world, const Vector3& start,
                                                          const Vector3& motion, bool step) {
  Attempt a;
  Vector3 c = start;
  const float skin = std::max(skinWidth_, 1e-4f);
  const float stepUp = step ? stepOffset_ : 0.0f;
  const float rise = std::max(motion.y, 0.0f) + stepUp;
  float risen = 0.0f;
  if (rise > 1e-6f) {
    const auto hit = world.SweepCharacter(*this, c, Vector3(0, rise, 0));
    risen = hit ? std::max(0.0f, hit->distance - skin) : rise;
    if (hit && motion.y > 0) a.flags |= CollisionFlags::Above;
    c.y += risen;
  }

  c = Slide(world, c, Vector3(motion.x, 0, motion.z), true, a.flags);

  const float stepBack = std::min(risen, stepUp);
  const float drop = stepBack + std::max(-motion.y, 0.0f);
  const float probe = 2.0f * skin;
  if (const auto hit = world.SweepCharacter(*this, c, Vector3(0, -(drop + probe), 0))) {
    c.y -= std::clamp(hit->distance - skin, 0.0f, drop);
    if (Walkable(hit->normal)) {
      a.flags |= CollisionFlags::Below;
      a.grounded = true;
    } else {
      a.flags |= CollisionFlags::Sides;
      a.steepLanding = stepBack > 0;
    }
  } else {
    c.y -= drop;
  }
  a.center = c;
  return a;
}

// Sweeps along motion; on a hit, stops a skin short and carries on with what is left of the
// motion along the surface (walls count as vertical when sliding across).
Vector3 CharacterController::Slide(PhysicsWorld& world, Vector3 c, const Vector3& motion,
                                   bool horizontal, CollisionFlags& flags) {
  const float skin = std::max(skinWidth_, 1e-4f);
  Vector3 remaining = motion;
  for (int i = 0; i < 4; ++i) {
    const float length = glm::length(remaining);
    if (length < 1e-6f) break;
    const Vector3 dir = remaining / length;
    const auto hit = world.SweepCharacter(*this, c, remaining);
    if (!hit) {
      c += remaining;
      break;
    }
    const float facing = std::max(-glm::dot(dir, hit->normal), 1e-3f);
    const float travel = std::max(0.0f, hit->distance - skin / facing);
    c += dir * travel;
    Vector3 n = hit->normal;
    if (Walkable(n)) {
      flags |= CollisionFlags::Below;
    } else {
      flags |= n.y < -0.5f ? CollisionFlags::Above : CollisionFlags::Sides;
      if (horizontal) {
        n.y = 0;
        const float l = glm::length(n);
        if (l < 1e-4f) break;
        n /= l;
      }
    }
    Vector3 rest = dir * (length - travel);
    rest -= n * glm::dot(rest, n);
    if (glm::dot(rest, motion) <= 1e-9f) break;  // never turn back against the motion
    remaining = rest;
  }
  return c;
}

}  // namespace platform
