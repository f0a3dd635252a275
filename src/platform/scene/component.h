// Component: a behaviour attached to a scene object, called by the engine through its lifecycle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/scene/ref.h"
#include "platform/time/delayed_calls.h"
#include "platform/time/routine.h"

namespace platform {

class SceneObject;
class Engine;
class Collider;
class Log;

// Base of every engine and game component. The engine calls the virtual hooks in the order
// Awake, OnEnable, Start, Update (each frame), OnDisable, OnDestroy.
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  Engine& GetEngine() const;
  Log& GetLog() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True while the component is enabled on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }
  bool HasStarted() const { return started_; }
  // Increases with every component added to the engine (creation order).
  std::uint64_t CreationOrder() const { return order_; }

  // Component lookup on the owning object and its parents.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed routines owned by this component. They stop when the object deactivates or the
  // component is destroyed; disabling only the component keeps them running.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed and repeated calls owned by this component (dropped when it is destroyed).
  CallHandle Invoke(std::function<void()> fn, float delaySeconds);
  CallHandle InvokeRepeating(std::function<void()> fn, float delaySeconds, float repeatRate);
  CallHandle InvokeUnscaled(std::function<void()> fn, float delaySeconds);
  void CancelInvoke(CallHandle handle);
  void CancelInvokes();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Trigger contacts: other is the collider of the other object.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  // A press on this object's collider through the main camera.
  virtual void OnMouseDown() {}
  // The release of that press, when it lands on the same collider again (a click on it).
  virtual void OnMouseUpAsButton() {}
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }

  // The registered type name, for logs and dumps (set when added through the registry or
  // AddComponent).
  const std::string& TypeName() const { return typeName_; }

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool hasUpdate_ = true;
  bool destroyQueued_ = false;
  std::uint64_t order_ = 0;
};

// True when T declares its own Update (so the engine needs to call it every frame).
template <class T>
constexpr bool DeclaresUpdate() {
  return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}

}  // namespace platform
