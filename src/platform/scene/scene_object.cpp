/*
 * Keeps a tree of objects in which each one stores its transform relative to its parent and works
 * out world values by walking up the parents on request. Transform setters end in
 * MarkTransformChanged, which notifies physics for the whole subtree. Activity is cached instead:
 * SetActive and SetParent push it down through RefreshActiveInHierarchy, which awakens, activates
 * or deactivates components. Those callbacks may change the tree or the flags again, so state is
 * rechecked after they return. While constructing_ is set, activity callbacks are held back.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

// activeInHierarchy_ starts false although activeSelf_ starts true, so the first refresh under an
// active parent counts as a change and awakens the components.
SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), id_(engine.NextObjectId()), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

// --- activity ----------------------------------------------------------------------------------

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The flag is already stored, so a later refresh takes it into account; only the callbacks are
  // skipped here.
  if (constructing_ || destroyQueued_ || IsDestroyed()) return;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops when the cached value stays the same, because the children depend on nothing else above
// them. Example: with its own flag off, an object stays false when its parent turns active, and
// its subtree is not visited.
void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  // Stored before any callback runs, so a nested SetActive compares against the new state.
  activeInHierarchy_ = now;
  if (now) {
    // Indexed, with the size read again on each pass, because Awake may add components and
    // reallocate the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.IsDestroyed() || c.destroyQueued_) continue;
      // Marked before the call so that a nested refresh cannot run Awake twice. A disabled
      // component is awoken too, but not activated.
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!activeInHierarchy_) return;  // the component deactivated its own object
      }
      if (c.enabled_ && !c.live_) engine_->ActivateComponent(c);
      // The nested refresh that cleared the flag has already deactivated the live components, so
      // going on would activate some again.
      if (!activeInHierarchy_) return;
    }
    // Children may be re-parented by the callbacks: walk a copy.
    const std::vector<SceneObject*> kids = children_;
    for (SceneObject* child : kids) {
      // A child moved away by a callback was refreshed by its own SetParent. The flag is read
      // afresh for each child, since an earlier child's callback may have changed it.
      if (child->parent_ == this && !child->constructing_)
        child->RefreshActiveInHierarchy(activeInHierarchy_);
    }
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.live_) engine_->DeactivateComponent(c);
      if (activeInHierarchy_) return;  // re-activated by a callback
    }
    const std::vector<SceneObject*> kids = children_;
    for (SceneObject* child : kids) {
      if (child->parent_ == this && !child->constructing_)
        child->RefreshActiveInHierarchy(activeInHierarchy_);
    }
  }
}

// --- hierarchy ---------------------------------------------------------------------------------

SceneObject* SceneObject::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

// Matches one path segment per pass among direct children. The first living sibling with the name
// wins and there is no backtracking: with two children "A", "A/B" is looked up only under the
// first. An empty path gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : at->children_) {
      if (c->name_ == part && !c->IsDestroyed()) {
        next = c;
        break;
      }
    }
    at = next;
    // npos + 1 wraps to 0, so without this break the last name would be searched again below its
    // own match.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

std::size_t SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<std::size_t>(it - parent_->children_.begin());
}

// The index counts positions after removal and is clamped to the end. Moving A to 2 in [A, B, C]
// leaves [B, C], then gives [B, C, A].
void SceneObject::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  index = std::min(index, v.size());
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void SceneObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size());
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

std::string SceneObject::Path() const {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name_;
  }
  return out;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

// The child must already be detached, or its old parent would still list it.
void SceneObject::AttachChild(SceneObject* child, std::size_t index) {
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
}

void SceneObject::DetachFromParent() {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent_ = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents endless.
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    engine_->GetLog().Error("Cannot parent " + name_ + " under its own descendant " +
                            parent->name_);
    return;
  }
  // Read before detaching, because world values are computed through the old parent.
  const Vector3 wp = Position();
  const Quaternion wr = Rotation();
  const Vector3 ws = LossyScale();
  DetachFromParent();
  if (parent) {
    parent->AttachChild(this, parent->children_.size());
    // Children belong to their parent's scene (persistent or not).
    std::function<void(SceneObject&)> adopt = [&](SceneObject& o) {
      o.sceneHandle_ = parent->sceneHandle_;
      for (SceneObject* c : o.children_) adopt(*c);
    };
    // Moving to the root skips this, so the subtree keeps its scene handle.
    adopt(*this);
  }
  if (worldPositionStays) SetWorldFromMatrixKeeping(wp, wr, ws);
  // Needed even when the local values stay the same, since a new parent moves the object in the
  // world.
  MarkTransformChanged();
  // Runs last so that callbacks see the final parent and transform.
  if (!constructing_ && !destroyQueued_)
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Expects parent_ to be the new parent already. Scale is divided per axis: world 6 under a parent
// scale of 2 stores 3. A zero parent axis keeps the world value, avoiding a division by zero.
void SceneObject::SetWorldFromMatrixKeeping(const Vector3& wp, const Quaternion& wr,
                                            const Vector3& ws) {
  if (!parent_) {
    localPosition_ = wp;
    localRotation_ = wr;
    localScale_ = ws;
    return;
  }
  localPosition_ = parent_->InverseTransformPoint(wp);
  localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * wr);
  const Vector3 ps = parent_->LossyScale();
  localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                        ps.z != 0 ? ws.z / ps.z : ws.z);
}

// --- transform ---------------------------------------------------------------------------------

void SceneObject::MarkTransformChanged() {
  ++transformVersion_;
  // Static colliders are only re-synced when told that they moved.
  engine_->Physics().OnTransformChanged(*this);
  // Descendants count the change too, so TransformVersion can return a stored number without
  // walking up the parents.
  for (SceneObject* c : children_) c->MarkTransformChanged();
}

std::uint64_t SceneObject::TransformVersion() const {
  return transformVersion_;
}

void SceneObject::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkTransformChanged();
}

void SceneObject::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkTransformChanged();
}

void SceneObject::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkTransformChanged();
}

Vector3 SceneObject::LocalEulerAngles() const {
  return QuaternionToEuler(localRotation_);
}
void SceneObject::SetLocalEulerAngles(const Vector3& e) {
  SetLocalRotation(EulerToQuaternion(e));
}

Matrix4 SceneObject::LocalToWorldMatrix() const {
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.0f), localScale_);
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4 SceneObject::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

// Applies scale, then rotation, then translation, as LocalToWorldMatrix does. Unrotated, with
// scale 2 and position 5, local 1 becomes 7.
Vector3 SceneObject::TransformPoint(const Vector3& local) const {
  const Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: 7 becomes (7 - 5) / 2 = 1. An axis with zero scale
// cannot be inverted and yields 0.
Vector3 SceneObject::InverseTransformPoint(const Vector3& world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  return Vector3(localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
                 localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
                 localScale_.z != 0 ? unrotated.z / localScale_.z : 0);
}

Vector3 SceneObject::TransformDirection(const Vector3& local) const {
  return Rotation() * local;
}

// localPosition_ is in the parent's space, so the object's own rotation and scale play no part.
Vector3 SceneObject::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion SceneObject::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void SceneObject::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

Vector3 SceneObject::EulerAngles() const {
  return QuaternionToEuler(Rotation());
}
void SceneObject::SetEulerAngles(const Vector3& e) {
  SetRotation(EulerToQuaternion(e));
}

// Multiplies scales per axis and ignores the rotations between them.
Vector3 SceneObject::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void SceneObject::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 SceneObject::Forward() const {
  return Rotation() * Vector3(0, 0, 1);
}
Vector3 SceneObject::Right() const {
  return Rotation() * Vector3(1, 0, 0);
}
Vector3 SceneObject::Up() const {
  return Rotation() * Vector3(0, 1, 0);
}

void SceneObject::Translate(const Vector3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void SceneObject::Rotate(const Vector3& euler, Space space) {
  const Quaternion q = EulerToQuaternion(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void SceneObject::LookAt(const Vector3& target, const Vector3& up) {
  const Vector3 dir = target - Position();
  // Too short to give a direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  // The left-handed variant points +Z at the target, matching Forward.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

// --- components --------------------------------------------------------------------------------

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, std::string typeName,
                                     bool hasUpdate) {
  // Taken before the move below; the component itself stays at the same address.
  Component& c = *component;
  c.object_ = this;
  if (!typeName.empty()) c.typeName_ = std::move(typeName);
  components_.push_back(std::move(component));
  engine_->OnComponentAdded(c, hasUpdate);
  // Otherwise Awake waits for the refresh that makes the object active.
  if (activeInHierarchy_ && !constructing_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have deactivated the object, or disabled, destroyed or already activated the
    // component.
    if (activeInHierarchy_ && c.enabled_ && !c.live_ && !c.IsDestroyed())
      engine_->ActivateComponent(c);
  }
  return c;
}

}  // namespace platform
