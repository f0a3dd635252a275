// CharacterController: an upright capsule moved by explicit motions (the first-person player).
#pragma once

#include <cstdint>

#include "platform/physics/collider.h"

namespace platform {

// Which sides of a character controller touched something during its last Move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
  return a = a | b;
}
// True when flags holds any of the bits of which.
constexpr bool HasAny(CollisionFlags flags, CollisionFlags which) {
  return (flags & which) != CollisionFlags::None;
}

// A capsule always standing upright along the world's y axis. Move slides it along walls, steps
// it over ledges up to stepOffset high and never lets it pass through solid colliders (triggers
// are not solid). Gravity is the caller's job: add it to the motion.
class CharacterController : public Collider {
 public:
  CharacterController() = default;

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }  // end to end
  void SetHeight(float height);
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float stepOffset) { stepOffset_ = stepOffset; }
  // The steepest walkable slope, in degrees.
  float SlopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  // The gap kept between the capsule and what it touches.
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float skin) { skinWidth_ = skin; }

  // Moves the object by motion (world space), as far as the world lets it.
  CollisionFlags Move(const Vector3& motion);
  // True when the last Move ended standing on walkable ground.
  bool IsGrounded() const { return grounded_; }
  CollisionFlags Flags() const { return flags_; }
  // The displacement of the last Move divided by the frame's delta time.
  const Vector3& Velocity() const { return velocity_; }

  ColliderShape Shape() const override;

 private:
  struct Attempt;
  Attempt TryMove(PhysicsWorld& world, const Vector3& start, const Vector3& motion, bool step);
  Vector3 Slide(PhysicsWorld& world, Vector3 center, const Vector3& motion, bool horizontal,
                CollisionFlags& flags);
  bool Walkable(const Vector3& normal) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vector3 center_{0, 0, 0};
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.0f;
  float skinWidth_ = 0.02f;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0, 0, 0};
};

}  // namespace platform
