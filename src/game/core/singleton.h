// The two single-instance rules of the game's controllers: scene singletons and persistent
// singletons.
#pragma once

#include "game/core/type_name.h"
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

// The registered T of one engine (an engine context; reads null once the component is gone).
template <class T>
struct SingletonSlot {
  platform::Ref<T> instance;
};

// Base of a controller that exists once per scene: reached through Instance(engine), rebuilt
// with every load of its scene (the reference reads null once the old scene's component is
// destroyed, and the next Instance(engine) finds the new one). Nothing registers on creation.
// Each engine keeps its own registration.
template <class T>
class Singleton : public platform::Component {
 public:
  // The engine's registered T, or null. Looks nothing up: use Instance(engine) for that.
  static T* Find(const platform::Engine& engine) {
    const SingletonSlot<T>* slot = engine.FindContext<SingletonSlot<T>>();
    return slot != nullptr ? slot->instance.Get() : nullptr;
  }
  // The registered T; else the first live T in the engine's loaded scenes; else a new object
  // named after T with a T on it. The result is registered.
  static T* Instance(platform::Engine& engine) {
    platform::Ref<T>& instance = Slot(engine);
    if (T* live = instance.Get()) return live;
    T* found = nullptr;
    for (T* candidate : engine.FindObjectsOfType<T>()) {
      if (!candidate->Object().IsDestroyQueued()) {  // a copy on its way out does not count
        found = candidate;
        break;
      }
    }
    if (found == nullptr) found = &engine.CreateObject(ClassNameOf(typeid(T))).AddComponent<T>();
    if (!instance) instance.Reset(found);  // a persistent T may have registered itself
    return instance.Get();
  }

 protected:
  // The engine's one live T (null when unset or destroyed).
  static platform::Ref<T>& Slot(platform::Engine& engine) {
    return engine.Context<SingletonSlot<T>>().instance;
  }
};

// Base of a controller that lives for the whole run: its creation hook registers the first one
// and marks its object persistent across scene loads; a later copy (for example in a scene that
// is loaded again) destroys its own object. Subclasses that override Awake call
// RegisterSingleton() first and stop when it returns false.
template <class T>
class SingletonDoNotDestroy : public Singleton<T> {
 public:
  void Awake() override { RegisterSingleton(); }

 protected:
  // The creation hook. True when this component is the live instance (registered now, or
  // already registered by an Instance lookup that found it before it woke); false for a later
  // copy, whose object is then destroyed.
  bool RegisterSingleton() {
    T* self = static_cast<T*>(this);
    platform::Engine& engine = this->GetEngine();
    platform::Ref<T>& instance = Singleton<T>::Slot(engine);
    T* live = instance.Get();
    if (live != nullptr && live != self) {
      engine.Destroy(&this->Object());
      return false;
    }
    instance.Reset(self);
    engine.DontDestroyOnLoad(&this->Object());
    return true;
  }
};
