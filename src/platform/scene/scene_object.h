// SceneObject: an entity of a scene with a name, tag, layer, active flag, transform, parent,
// children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

class Engine;

// Which frame of reference a rotation or translation is given in.
enum class Space { Self, World };

// An object of a scene. Created and destroyed through the Engine; owns its components.
class SceneObject : public Tracked {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  Engine& GetEngine() const { return *engine_; }
  std::uint64_t Id() const { return id_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Own active flag, and whether this object and all its parents are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  // Re-parents (null = scene root). With worldPositionStays the world transform is kept.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* GetChild(std::size_t index) const;
  const std::vector<SceneObject*>& Children() const { return children_; }
  // A direct child by name, or a descendant by a path "A/B/C".
  SceneObject* Find(std::string_view path) const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  SceneObject& Root();
  // Names from the root, joined by '/'.
  std::string Path() const;
  bool IsChildOf(const SceneObject& ancestor) const;

  // Local transform (relative to the parent).
  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& euler);

  // World transform.
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& euler);
  Vector3 LossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;
  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));
  // Counts changes to this object's transform or any parent's (renderers and physics poll it).
  std::uint64_t TransformVersion() const;

  // Components. Lookups never return a component that is destroyed or whose object is, even
  // while the destroy queue that removed it is still being flushed; a destroy that was only
  // requested takes effect at the end of the frame.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // Adds an already constructed component (used by the content registry).
  Component& AddComponent(std::unique_ptr<Component> component, std::string typeName,
                          bool hasUpdate);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object or the nearest parent with a T.
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Scene membership: the handle of the scene it belongs to (persistent objects: -1).
  int SceneHandle() const { return sceneHandle_; }
  bool IsPersistent() const { return sceneHandle_ == kPersistentScene; }
  static constexpr int kPersistentScene = -1;

  bool IsDestroyQueued() const { return destroyQueued_; }

 private:
  friend class Engine;
  void RefreshActiveInHierarchy(bool parentActive);
  void MarkTransformChanged();
  void AttachChild(SceneObject* child, std::size_t index);
  void DetachFromParent();
  void SetWorldFromMatrixKeeping(const Vector3& worldPos, const Quaternion& worldRot,
                                 const Vector3& worldScale);
  // The component as a T when lookups may return it (the one place that decides).
  template <class T>
  T* Findable(Component& c) const;

  Engine* engine_;
  std::uint64_t id_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;
  bool destroyQueued_ = false;
  int sceneHandle_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  std::uint64_t transformVersion_ = 1;
  std::vector<std::unique_ptr<Component>> components_;
};

// --- templates ---------------------------------------------------------------------------------

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  AddComponent(std::move(c), std::string(), DeclaresUpdate<T>());
  return ref;
}

template <class T>
T* SceneObject::Findable(Component& c) const {
  if (c.IsDestroyed() || IsDestroyed()) return nullptr;
  return dynamic_cast<T*>(&c);
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (T* t = Findable<T>(*c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (T* t = Findable<T>(*c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (SceneObject* child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (SceneObject* child : children_) {
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace platform
