/*
 * Keeps an element's anchored position and its object's local position in agreement, and derives
 * its size from its ancestors. SyncTo compares the object with the local position, parent and
 * reference point noted at the last sync to decide which view wins, and WriteLocalTo carries the
 * anchored position back to the object. The setters sync before changing a field, so a move made
 * on the object is taken in before it could be overwritten. Reading can therefore move the object,
 * which is why the bookkeeping is mutable.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace platform {

RectTransform& RectTransformOf(SceneObject& object) {
  if (auto* rt = FindRectTransform(object)) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform* FindRectTransform(const SceneObject& object) {
  // Awake rectangles are known to the UI system; others (not yet woken) are looked up.
  if (RectTransform* rt = object.GetEngine().Ui().FindRect(object)) return rt;
  return object.GetComponent<RectTransform>();
}

void RectTransform::Awake() {
  GetEngine().Ui().RegisterRect(*this);
}
void RectTransform::OnDestroy() {
  GetEngine().Ui().UnregisterRect(*this);
}

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = Object().Parent();
  return parent ? FindRectTransform(*parent) : nullptr;
}

bool RectTransform::IsCanvasRoot() const {
  const Canvas* c = canvas_.Get();
  return c && c->IsRootCanvas();
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  for (SceneObject* o = &Object(); o; o = o->Parent()) {
    // The walk does not stop at the first canvas, so the outermost one wins.
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  }
  return found;
}

Vector2 RectTransform::Size() const {
  if (IsCanvasRoot()) return canvas_->CanvasSize();
  const RectTransform* parent = ParentRect();
  // Asks each ancestor in turn up to a root canvas. Without a parent rectangle the anchors count
  // for nothing and the size is sizeDelta_ alone.
  return SizeWithin(parent ? parent->Size() : Vector2(0, 0));
}

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const RectTransform* parent, Vector2 parentSize) const {
  if (!parent) return {0, 0};
  // For a 200 by 100 parent with a centred pivot this is (-100, -50); a child anchored at (0, 1)
  // then gets the reference (-100, 50), the parent's top-left corner.
  const Vector2 parentMin = -parent->pivot_ * parentSize;
  const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentMin + parentSize * anchor;
}

void RectTransform::Sync() const {
  if (IsCanvasRoot()) {
    canvas_->Drive();
    return;
  }
  const RectTransform* parent = ParentRect();
  SyncTo(AnchorReference(parent, parent ? parent->Size() : Vector2(0, 0)));
}

void RectTransform::SyncTo(Vector2 reference) const {
  const SceneObject& o = Object();
  const Vector2 local(o.LocalPosition().x, o.LocalPosition().y);
  // Moves are tested before the reference, so when both have changed since the last sync, the
  // object stays where it was put and the anchored position adapts.
  if (!synced_ || local != lastLocal_ || o.Parent() != lastParent_) {
    // First sight, or the object was moved or re-parented: its position is the truth.
    anchoredPosition_ = local - reference;
    synced_ = true;
    lastLocal_ = local;
    lastReference_ = reference;
    lastParent_ = o.Parent();
  } else if (reference != lastReference_) {
    // The parent's rectangle changed: keep the anchored position.
    WriteLocalTo(reference);
  }
}

void RectTransform::WriteLocal() const {
  // A root canvas places its own object, so the anchors must not write to it.
  if (IsCanvasRoot()) return;
  const RectTransform* parent = ParentRect();
  WriteLocalTo(AnchorReference(parent, parent ? parent->Size() : Vector2(0, 0)));
}

void RectTransform::WriteLocalTo(Vector2 reference) const {
  SceneObject& o = Object();
  const Vector2 want = anchoredPosition_ + reference;
  const Vector3 local = o.LocalPosition();
  if (local.x != want.x || local.y != want.y) o.SetLocalPosition(Vector3(want, local.z));
  // Noting the value written keeps the next SyncTo from taking it for a move made on the object.
  lastLocal_ = want;
  lastReference_ = reference;
  lastParent_ = o.Parent();
  synced_ = true;
}

void RectTransform::SyncChain() const {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* rt = this; rt; rt = rt->ParentRect()) {
    chain.push_back(rt);
    if (rt->IsCanvasRoot()) break;
  }
  // Top down, each with its parent's size worked out once.
  Vector2 parentSize(0, 0);
  const RectTransform* parent = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform* rt = *it;
    Vector2 size;
    if (rt->IsCanvasRoot()) {
      rt->canvas_->Drive();
      size = rt->canvas_->CanvasSize();
    } else {
      if (it == chain.rbegin()) {
        parent = rt->ParentRect();
        parentSize = parent ? parent->Size() : Vector2(0, 0);
      }
      rt->SyncTo(rt->AnchorReference(parent, parentSize));
      size = rt->SizeWithin(parentSize);
    }
    parent = rt;
    parentSize = size;
  }
}

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  anchoredPosition_ = v;
  WriteLocal();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Sync();
  anchorMin_ = v;
  WriteLocal();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  anchorMax_ = v;
  WriteLocal();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  WriteLocal();
}

void RectTransform::SetPivot(Vector2 v) {
  Sync();
  pivot_ = v;
  WriteLocal();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  // Nothing is written back, since an element's own reference point does not depend on its size.
  // Children whose reference point shifts with it follow at their next sync.
  sizeDelta_ = v;
}

Rect RectTransform::WorldRect() const {
  // The corners go through the transforms of the ancestors too, so the whole chain is brought up
  // to date, not just this element.
  SyncChain();
  const Rect local = LocalRect();
  const SceneObject& o = Object();
  const Vector3 corners[4] = {
      o.TransformPoint(Vector3(local.x, local.y, 0)),
      o.TransformPoint(Vector3(local.XMax(), local.y, 0)),
      o.TransformPoint(Vector3(local.x, local.YMax(), 0)),
      o.TransformPoint(Vector3(local.XMax(), local.YMax(), 0)),
  };
  // With rotation the box is larger than the rectangle: a 100 by 100 square turned 45 degrees
  // gives about 141 by 141.
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform
