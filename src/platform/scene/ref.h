// Ref<T>: a weak reference to a scene object or component that reads as null once its target is
// destroyed.
#pragma once

#include <memory>

namespace platform {

// Shared between a target and the refs that point at it; expires when the target is destroyed.
using LifeToken = std::shared_ptr<const bool>;

// Anything a Ref can point at: scene objects and components.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<const bool>(true)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  // True once the target has been destroyed (refs read null from then on).
  bool IsDestroyed() const { return life_ == nullptr; }
  std::weak_ptr<const bool> Life() const { return life_; }

 protected:
  void Expire() { life_.reset(); }

 private:
  LifeToken life_;
};

// A weak reference to a Tracked target (a SceneObject or a Component type).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}             // NOLINT(google-explicit-constructor)
  Ref(T* target) { Reset(target); }  // NOLINT(google-explicit-constructor)
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Tracked*>(target)->Life() : std::weak_ptr<const bool>();
  }

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<const bool> life_;
};

}  // namespace platform
