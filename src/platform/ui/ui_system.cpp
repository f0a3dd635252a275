/*
 * Turns pointer input into calls on UI handlers or scene objects, and lays out the canvases that
 * it hit-tests. Route runs UpdateLayout first, then feeds the touches or the mouse through
 * PointerDown, PointerDrag and PointerUp. These share one PointerState per pointer id: the press
 * picks the handler, and later events of that pointer go to it wherever the pointer has moved. The
 * automation calls test their target with the same raycast, then queue input for Route to pick up
 * instead of calling handlers themselves.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

// The nearest enabled component taking the pointer on the object or its parents.
Component* FindHandler(SceneObject& from) {
  for (SceneObject* o = &from; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      // A disabled handler is passed over and the search goes on upwards, so a press on it can
      // reach an enabled handler further up. On one object the first match in component order
      // wins.
      if (c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

PointerEventData EventData(int id, Vector2 position, Vector2 delta, Vector2 pressPosition) {
  PointerEventData e;
  e.pointerId = id;
  e.position = position;
  e.delta = delta;
  e.pressPosition = pressPosition;
  return e;
}

// Checked again for each event, since a handler picked at the press may have been disabled or
// destroyed before the drag or release arrives.
PointerHandler* AsHandler(Component* c) {
  return c && c->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

std::string Point(Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x),
                static_cast<double>(p.y));
  return buf;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

// --- canvases ----------------------------------------------------------------------------------

void UiSystem::RegisterCanvas(Canvas& canvas) {
  for (const auto& c : canvases_) {
    // Registering twice changes nothing; a second entry would lay out and list the canvas twice.
    if (c.Get() == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
  // Entries whose canvas no longer exists are swept out in the same pass.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::RegisterRect(RectTransform& rect) {
  // emplace leaves an existing entry alone, so the first rectangle registered for an object stays
  // the one FindRect returns.
  rects_.emplace(&rect.Object(), &rect);
}

void UiSystem::UnregisterRect(RectTransform& rect) {
  auto it = rects_.find(&rect.Object());
  // Only the rectangle that holds the entry may remove it; another one on the same object leaves
  // the map as it is.
  if (it != rects_.end() && it->second == &rect) rects_.erase(it);
}

RectTransform* UiSystem::FindRect(const SceneObject& object) const {
  auto it = rects_.find(&object);
  return it == rects_.end() ? nullptr : it->second;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (const auto& ref : canvases_) {
    Canvas* c = ref.Get();
    if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // Equal orders fall back to the object id, which keeps the draw order fixed between calls.
    // Orders 1, 0, 1 with ids 5, 9, 3 come out as ids 9, 3, 5.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->Object().Id() < b->Object().Id();
  });
  return out;
}

// Visits the active objects of a canvas tree depth first, parents before children; a nested
// canvas whose component is disabled hides its subtree.
template <class Fn>
void UiSystem::Visit(SceneObject& o, bool root, const Fn& fn) const {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  RectTransform* rt = FindRect(o);
  // The root is exempt because RootCanvases has already checked that its canvas is enabled.
  if (!root && rt && rt->canvas_ && !rt->canvas_->Enabled()) return;
  fn(o, rt);
  const auto& kids = o.Children();
  for (std::size_t i = 0; i < kids.size(); ++i) Visit(*kids[i], false, fn);
}

// --- layout ------------------------------------------------------------------------------------

void UiSystem::UpdateLayout() {
  for (Canvas* canvas : RootCanvases()) {
    // Drive comes first because LayoutTree takes the root's Size() as it stands, and the sizes
    // below are worked out from it.
    canvas->Drive();
    LayoutTree(canvas->Object(), nullptr, {0, 0}, true);
  }
}

void UiSystem::LayoutTree(SceneObject& o, const RectTransform* parent, Vector2 parentSize,
                          bool root) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  RectTransform* rt = FindRect(o);
  Vector2 size(0, 0);
  if (rt) {
    if (root) {
      size = rt->Size();
    } else {
      if (rt->canvas_ && !rt->canvas_->Enabled()) return;
      // The order matters: the rectangle is synced, its size is worked out, and its groups run
      // before the recursion below, so whatever a group changes on the children is in place when
      // each child is synced in turn.
      rt->SyncTo(rt->AnchorReference(parent, parentSize));
      size = rt->SizeWithin(parentSize);
    }
    for (std::size_t i = 0; i < rt->groups_.size(); ++i) {
      LayoutGroup* group = rt->groups_[i];
      if (group->IsActiveAndEnabled()) group->ArrangeWithin(*rt, size);
    }
  }
  const auto& kids = o.Children();
  // An object without a rectangle hands its children a null parent and a zero size.
  for (std::size_t i = 0; i < kids.size(); ++i) LayoutTree(*kids[i], rt, size, false);
}

std::vector<Graphic*> UiSystem::Graphics() const {
  std::vector<Graphic*> out;
  for (Canvas* canvas : RootCanvases()) {
    Visit(canvas->Object(), true, [&](SceneObject&, RectTransform* rt) {
      if (!rt) return;
      for (Graphic* g : rt->graphics_) {
        if (g->IsActiveAndEnabled()) out.push_back(g);
      }
    });
  }
  return out;
}

Graphic* UiSystem::RaycastGraphic(Vector2 pixels) const {
  const std::vector<Canvas*> canvases = RootCanvases();
  // Canvases are listed in draw order, so the last one is on top and is asked first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    SceneObject& root = (*it)->Object();
    const Matrix4 parentToWorld = root.Parent() ? root.Parent()->LocalToWorldMatrix() : Matrix4(1);
    if (Graphic* g = RaycastTree(root, parentToWorld, {0, 0}, true, pixels)) return g;
  }
  return nullptr;
}

// Walks a tree in reverse draw order (last child first, a parent after its children), so the
// first graphic containing the point is the topmost one.
Graphic* UiSystem::RaycastTree(SceneObject& o, const Matrix4& parentToWorld, Vector2 parentSize,
                               bool root, Vector2 pixels) const {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return nullptr;
  RectTransform* rt = FindRect(o);
  if (!root && rt && rt->canvas_ && !rt->canvas_->Enabled()) return nullptr;
  // The matrix is built up on the way down the tree, from the local transforms, so no object has
  // to walk back up through its parents.
  const Matrix4 toWorld = parentToWorld * glm::translate(Matrix4(1), o.LocalPosition()) *
                          glm::mat4_cast(o.LocalRotation()) *
                          glm::scale(Matrix4(1), o.LocalScale());
  // The size is derived from the parent's, as in LayoutTree, so both walks agree on it.
  const Vector2 size = rt ? (root ? rt->Size() : rt->SizeWithin(parentSize)) : Vector2(0, 0);
  const auto& kids = o.Children();
  // The index is tested before it is decremented: three children are visited as 2, 1, 0, and an
  // empty list is skipped without the unsigned index wrapping.
  for (std::size_t i = kids.size(); i-- > 0;) {
    if (Graphic* g = RaycastTree(*kids[i], toWorld, size, false, pixels)) return g;
  }
  if (!rt) return nullptr;
  for (auto it = rt->graphics_.rbegin(); it != rt->graphics_.rend(); ++it) {
    Graphic* g = *it;
    // A skipped graphic lets the point through to whatever lies beneath it.
    if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
    // The pivot is the local origin. A 200 by 100 rectangle with pivot (0.5, 0.5) runs from (-100,
    // -50) to (100, 50).
    const Vector2 lo = -rt->pivot_ * size;
    const Vector2 hi = lo + size;
    Vector2 min(0, 0), max(0, 0);
    bool first = true;
    // The test uses the upright box around the four transformed corners, so a rotated rectangle is
    // also hit in the empty corners of that box: a 100 by 100 square turned by 45 degrees takes
    // points over a box about 141 wide. Taking min and max also keeps the box positive under a
    // negative scale.
    for (const Vector2 corner : {lo, Vector2(hi.x, lo.y), Vector2(lo.x, hi.y), hi}) {
      const Vector4 w = toWorld * Vector4(corner, 0, 1);
      const Vector2 p(w.x, w.y);
      min = first ? p : glm::min(min, p);
      max = first ? p : glm::max(max, p);
      first = false;
    }
    const Rect r{min.x, min.y, max.x - min.x, max.y - min.y};
    // An element scaled or sized to zero on either axis cannot be hit.
    if (r.width > 0 && r.height > 0 && r.Contains(pixels)) return g;
  }
  return nullptr;
}

// --- routing -----------------------------------------------------------------------------------

void UiSystem::Route() {
  // Layout runs before any hit test, so presses are matched against this frame's rectangles.
  UpdateLayout();
  Input& input = engine_.GetInput();
  if (input.TouchCount() > 0) {
    // Held as a local copy, so the list stays the same while handlers run.
    const std::vector<Touch> touches = input.Touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
      const Touch& t = touches[i];
      switch (t.phase) {
        case TouchPhase::Began:
          // Only the first touch in the list counts as primary, the one allowed to press scene
          // objects.
          PointerDown(t.fingerId, t.position, i == 0);
          break;
        case TouchPhase::Moved:
          PointerDrag(t.fingerId, t.position, t.deltaPosition);
          break;
        case TouchPhase::Stationary:
          break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          // Movement that came with the release still counts as a drag.
          if (t.deltaPosition != Vector2(0, 0))
            PointerDrag(t.fingerId, t.position, t.deltaPosition);
          // A cancelled touch still delivers OnPointerUp, so a control can let go, but never a
          // click.
          PointerUp(t.fingerId, t.position, t.phase == TouchPhase::Ended);
          break;
      }
    }
    // Fingers that vanished without an end.
    std::erase_if(pointers_, [&](const auto& entry) {
      // An entry dropped here gets no OnPointerUp; later drags or releases with its id find
      // nothing and return.
      return std::none_of(touches.begin(), touches.end(),
                          [&](const Touch& t) { return t.fingerId == entry.first; });
    });
    return;
  }
  const Vector2 position = input.MousePosition();
  if (input.GetMouseButtonDown(0)) {
    PointerDown(-1, position, true);
  } else if ((input.GetMouseButton(0) || input.GetMouseButtonUp(0)) &&
             input.PointerDelta() != Vector2(0, 0)) {
    // Movement that came with the release still counts as a drag.
    PointerDrag(-1, position, input.PointerDelta());
  }
  // Stands apart from the chain above so that a press and release within one frame are both
  // routed, in that order.
  if (input.GetMouseButtonUp(0)) PointerUp(-1, position, true);
  // No fingers now; the mouse keeps its state only while held.
  const bool held = input.GetMouseButton(0);
  // The mouse uses id -1 and fingers count from 0 up, so the sign tells them apart.
  std::erase_if(pointers_, [&](const auto& e) { return e.first >= 0 || !held; });
}

void UiSystem::PointerDown(int id, Vector2 position, bool primary) {
  PointerState state;
  state.pressPosition = position;
  Graphic* hit = RaycastGraphic(position);
  Component* handler = hit ? FindHandler(hit->Object()) : nullptr;
  state.onUi = hit != nullptr;
  state.handler = handler;
  // Stored before any handler runs, so the pointer is already known during OnPointerDown.
  pointers_[id] = state;
  if (PointerHandler* h = AsHandler(handler)) {
    h->OnPointerDown(EventData(id, position, {0, 0}, position));
  } else if (!hit && primary) {
    if (SceneObject* target = WorldHit(position)) {
      // Recorded before the hooks run, because a hook may destroy the object; the reference then
      // reads as null at the release.
      pointers_[id].worldPress.Reset(target);
      NotifyWorld(*target, &Component::OnMouseDown);
    }
  }
}

void UiSystem::PointerDrag(int id, Vector2 position, Vector2 delta) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  const PointerState state = it->second;
  // This depends on whether a graphic was hit, not on a handler: a drag begun on a plain panel
  // does not turn the view.
  if (!state.onUi) engine_.GetInput().AddViewDrag(delta);
  if (PointerHandler* h = AsHandler(state.handler.Get())) {
    h->OnDrag(EventData(id, position, delta, state.pressPosition));
  }
}

void UiSystem::PointerUp(int id, Vector2 position, bool click) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  const PointerState state = it->second;
  // Erased before the callbacks, which work from the local copy of the state.
  pointers_.erase(it);
  Component* handler = state.handler.Get();
  const PointerEventData e = EventData(id, position, {0, 0}, state.pressPosition);
  if (PointerHandler* h = AsHandler(handler)) h->OnPointerUp(e);
  if (!click) return;
  if (SceneObject* pressed = state.worldPress.Get()) {
    // The ray is cast again at the release point, so sliding off the object before letting go
    // gives no OnMouseUpAsButton.
    if (WorldHit(position) == pressed) NotifyWorld(*pressed, &Component::OnMouseUpAsButton);
    return;
  }
  // A click when the release lands on the same handler again.
  if (PointerHandler* h = AsHandler(state.handler.Get())) {
    // The handler was fetched through its reference again because OnPointerUp may have disabled or
    // destroyed it. The release may land on another graphic, as long as that one leads to the same
    // handler.
    Graphic* hit = RaycastGraphic(position);
    if (hit && FindHandler(hit->Object()) == handler) h->OnPointerClick(e);
  }
}

SceneObject* UiSystem::WorldHit(Vector2 position) {
  Camera* camera = Camera::Main(engine_);
  if (!camera) return nullptr;
  // Starting from the camera's culling mask means layers the main camera leaves out cannot be
  // pressed.
  LayerMask mask{static_cast<std::uint32_t>(camera->cullingMask)};
  if (const int ignore = engine_.GetLayers().NameToLayer("Ignore Raycast"); ignore >= 0) {
    // Clears that layer's single bit: an index of 2 removes bit 2 and keeps the rest. A negative
    // index means there is no such layer, and must not reach the shift.
    mask.bits &= ~(1u << ignore);
  }
  const auto hit = engine_.Physics().Raycast(camera->ScreenPointToRay(position),
                                             camera->farClipPlane, mask, /*hitTriggers=*/true);
  return hit ? hit->object : nullptr;
}

void UiSystem::NotifyWorld(SceneObject& object, void (Component::*hook)()) {
  // Handlers may add, remove or destroy components: call the ones present now that still live.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.Components()) targets.emplace_back(c.get());
  for (const auto& ref : targets) {
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) (c->*hook)();
  }
}

// --- automation --------------------------------------------------------------------------------

bool UiSystem::TapPoint(SceneObject& o, Vector2& point, std::string& why) {
  // The first check to fail gives the reason, phrased to follow the object's path. The point is
  // written only on success.
  if (o.IsDestroyed() || o.IsDestroyQueued()) {
    why = "is destroyed";
    return false;
  }
  if (!o.ActiveInHierarchy()) {
    why = "is inactive";
    // Climbs to the nearest object that is itself switched off and names it, unless that is the
    // element itself.
    for (SceneObject* p = &o; p; p = p->Parent()) {
      if (!p->ActiveSelf()) {
        if (p != &o) why += " (" + p->Path() + " is inactive)";
        break;
      }
    }
    return false;
  }
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (!rt) {
    why = "is not a UI element (no RectTransform)";
    return false;
  }
  Canvas* root = rt->RootCanvas();
  if (!root || !root->IsActiveAndEnabled()) {
    why = "is not on an enabled canvas";
    return false;
  }
  // Nested canvases between the element and the root are checked here because the raycast skips
  // their subtrees; the root was checked above.
  for (SceneObject* p = &o; p && p != &root->Object(); p = p->Parent()) {
    if (const Canvas* c = p->GetComponent<Canvas>(); c && !c->Enabled()) {
      why = "is under a disabled canvas (" + p->Path() + ")";
      return false;
    }
  }
  // Objects may have changed since the last Route, and both the rectangle and the raycast below
  // need current layout.
  UpdateLayout();
  const Rect r = rt->ScreenRect();
  if (r.width <= 0 || r.height <= 0) {
    why = "has no area (zero size or scale)";
    return false;
  }
  const Vector2 centre = r.Center();
  const Screen& screen = engine_.GetScreen();
  if (!Rect{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}.Contains(
          centre)) {
    why = "is off screen (centre at " + Point(centre) + ")";
    return false;
  }
  Graphic* hit = RaycastGraphic(centre);
  if (!hit) {
    why = "has no raycast target at its centre " + Point(centre);
    return false;
  }
  SceneObject& hitObject = hit->Object();
  // A hit on a descendant counts, such as the label drawn over a button.
  bool reaches = &hitObject == &o || hitObject.IsChildOf(o);
  if (!reaches) {
    Component* mine = FindHandler(o);
    // Otherwise both must lead to the same handler, as when a label is tapped but its button's
    // background takes the hit. Without the null test, an element with no handler would match any
    // other that has none.
    reaches = mine && FindHandler(hitObject) == mine;
  }
  if (!reaches) {
    why = "is covered by " + hitObject.Path() + " at " + Point(centre);
    return false;
  }
  point = centre;
  return true;
}

bool UiSystem::Tap(SceneObject& o, std::string* why) {
  Vector2 point;
  std::string reason;
  if (!TapPoint(o, point, reason)) {
    if (why) *why = o.Path() + " " + reason;
    return false;
  }
  lastAutomationPoint_ = point;
  engine_.GetInput().InjectPointerDown(point);
  engine_.GetInput().InjectPointerUp(point);
  return true;
}

bool UiSystem::Press(SceneObject& o, std::string* why) {
  Vector2 point;
  std::string reason;
  if (!TapPoint(o, point, reason)) {
    if (why) *why = o.Path() + " " + reason;
    return false;
  }
  lastAutomationPoint_ = point;
  engine_.GetInput().InjectPointerDown(point);
  return true;
}

bool UiSystem::Release(SceneObject& o, std::string* why) {
  Vector2 point;
  std::string reason;
  const bool ok = TapPoint(o, point, reason);
  if (!ok) {
    if (why) *why = o.Path() + " " + reason;
    // Falls back to the point left by the last Tap, Press or Release, which is (0, 0) if there was
    // none.
    point = lastAutomationPoint_;
  }
  lastAutomationPoint_ = point;
  engine_.GetInput().InjectPointerUp(point);
  return ok;
}

std::vector<SceneObject*> UiSystem::ActiveUiObjects() const {
  std::vector<SceneObject*> out;
  for (Canvas* canvas : RootCanvases()) {
    Visit(canvas->Object(), true, [&](SceneObject& o, RectTransform* rt) {
      // Objects without a registered rectangle are left out, though their children are still
      // visited.
      if (rt) out.push_back(&o);
    });
  }
  return out;
}

std::vector<UiObjectState> UiSystem::DumpState() const {
  std::vector<UiObjectState> out;
  for (SceneObject* o : ActiveUiObjects()) {
    UiObjectState s;
    s.object = o;
    s.path = o->Path();
    if (const Text* t = o->GetComponent<Text>()) {
      s.hasText = true;
      s.text = t->text;
    }
    // FindRect cannot return null here, since ActiveUiObjects lists only objects it found a
    // rectangle for. No layout pass runs first, so call UpdateLayout beforehand if objects have
    // changed.
    s.screenRect = FindRect(*o)->ScreenRect();
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace platform
