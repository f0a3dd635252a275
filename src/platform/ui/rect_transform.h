// RectTransform: the rectangle of a UI element, laid out against its parent's rectangle.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/screen.h"

namespace platform {

class Canvas;
class Graphic;
class LayoutGroup;
class SceneObject;

// The rectangle of a UI element: anchors (fractions of the parent's rectangle), pivot (fraction
// of its own), anchored position and size delta, all in canvas units.
//
// How it relates to the scene object's transform:
// - A root canvas drives its own object: world position = the screen centre in pixels, rotation
//   none, world scale = the canvas scale factor. Its rectangle is the screen in canvas units.
// - Every other UI element keeps its pivot at its object's local position, in the parent's local
//   units: localPosition.xy = anchoredPosition + the anchor reference point, where the reference
//   point is the point of the parent's rectangle at lerp(anchorMin, anchorMax, pivot), measured
//   from the parent's pivot. Hence Position() of a UI element reads as its pivot in screen pixels,
//   and local scale scales its rectangle (and children) around the pivot.
// - Both views stay consistent: the setters here write the object's local position at once; a
//   move made on the object itself (SetPosition, a tween, re-parenting) is picked up as a new
//   anchored position the next time the rectangle is read or synced; a change of the parent's
//   size (screen resize, new anchors) moves the pivot so the anchored position is kept. The UI
//   system syncs every element once per frame before routing input.
// Fields are private so that every change goes through that bookkeeping.
class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 AnchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);

  // Size of the rectangle in its own local units: parent size * (anchorMax - anchorMin) +
  // sizeDelta (for a root canvas: the screen in canvas units).
  Vector2 Size() const;
  // The rectangle in local units, relative to the pivot.
  Rect LocalRect() const;
  // The rectangle in world units (screen pixels for the overlay canvas), after local scale and
  // rotation (the bounding box of the four corners).
  Rect WorldRect() const;
  // The rectangle in screen pixels from the bottom-left corner (equal to WorldRect for an overlay
  // canvas).
  Rect ScreenRect() const { return WorldRect(); }

  // The parent's RectTransform, if any.
  RectTransform* ParentRect() const;
  // The root canvas this element belongs to (null when it is not under one).
  Canvas* RootCanvas() const;
  // True when this is the RectTransform of a root canvas (driven by the canvas).
  bool IsCanvasRoot() const;

  // Brings the anchored position and the object's local position in line (see above).
  void Sync() const;
  // Sync of the chain from the root canvas down to this element.
  void SyncChain() const;

  // Registers with the UI system (which finds an object's rectangle through it).
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Canvas;
  friend class Graphic;
  friend class LayoutGroup;
  friend class UiSystem;
  // The anchor reference point in the parent's local units for a parent rectangle of that size.
  Vector2 AnchorReference(const RectTransform* parent, Vector2 parentSize) const;
  // Sync and write-back against a known anchor reference point (the layout pass passes sizes
  // down the tree instead of asking each parent).
  void SyncTo(Vector2 reference) const;
  void WriteLocalTo(Vector2 reference) const;
  void WriteLocal() const;
  // Size for a known parent size (not for a root canvas).
  Vector2 SizeWithin(Vector2 parentSize) const {
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // Sync bookkeeping: the anchored position is the truth for layout changes, the object's local
  // position for moves made on the object.
  mutable Vector2 anchoredPosition_{0, 0};
  mutable Vector2 lastLocal_{0, 0};
  mutable Vector2 lastReference_{0, 0};
  mutable const SceneObject* lastParent_ = nullptr;
  mutable bool synced_ = false;
  // The UI parts on the same object, registered by themselves when they wake.
  Ref<Canvas> canvas_;
  std::vector<Graphic*> graphics_;
  std::vector<LayoutGroup*> groups_;
};

// The object's RectTransform, added when it has none.
RectTransform& RectTransformOf(SceneObject& object);
// The object's RectTransform, or null.
RectTransform* FindRectTransform(const SceneObject& object);

}  // namespace platform
