// PhysicsFixture: a test world with helpers to place colliders and record trigger contacts.
#pragma once

#include <functional>
#include <string>

#include "common/test_world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace crewtest {

// Runs a callback from Update (where the game's probes run).
class UpdateHook : public platform::Component {
 public:
  explicit UpdateHook(std::function<void()> fn) : onUpdate(std::move(fn)) {}
  void Update() override {
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;
};

// Records trigger contacts as "<tag>.Enter(<other object>)" and so on; an optional reaction runs
// after each enter.
class TriggerRecorder : public platform::Component {
 public:
  TriggerRecorder(Trace& t, std::string tag) : trace(t), tag(std::move(tag)) {}
  void OnTriggerEnter(platform::Collider& other) override {
    trace.Add(tag + ".Enter(" + other.Object().Name() + ")");
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(platform::Collider& other) override {
    trace.Add(tag + ".Stay(" + other.Object().Name() + ")");
  }
  void OnTriggerExit(platform::Collider& other) override {
    trace.Add(tag + ".Exit(" + other.Object().Name() + ")");
  }
  Trace& trace;
  std::string tag;
  std::function<void(platform::Collider&)> onEnter;
};

class PhysicsFixture : public TestWorld {
 protected:
  // Long enough for what was placed at start to have come to rest.
  static constexpr int kSettleFrames = 90;

  platform::PhysicsWorld& Physics() { return engine.Physics(); }

  platform::SceneObject& Box(const std::string& name, const platform::Vector3& position,
                             const platform::Vector3& size = platform::Vector3(1, 1, 1)) {
    platform::SceneObject& o = Make(name);
    o.SetPosition(position);
    o.AddComponent<platform::BoxCollider>(size);
    return o;
  }

  // A ray from origin along +z.
  static platform::Ray AlongZ(const platform::Vector3& origin = platform::Vector3(0, 0, 0)) {
    return platform::Ray{origin, platform::Vector3(0, 0, 1)};
  }

  // The name of the object the ray hits first, or "" for none.
  std::string FirstHit(const platform::Ray& ray, float maxDistance = 100.0f,
                       platform::LayerMask mask = platform::LayerMask::Everything(),
                       bool hitTriggers = false) {
    const auto hit = Physics().Raycast(ray, maxDistance, mask, hitTriggers);
    return hit ? hit->object->Name() : std::string();
  }
};

}  // namespace crewtest
