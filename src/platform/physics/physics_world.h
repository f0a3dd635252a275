// PhysicsWorld: colliders, rigid bodies, ray casts and trigger contacts (Bullet behind it).
#pragma once

namespace platform {

class Engine;

// The engine's collision and rigid-body world.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Frame step: push transforms, step bodies, deliver trigger contacts, write back bodies.
  void Step(float dt);

 private:
  Engine& engine_;
};

}  // namespace platform
