// LayoutGroup: the base of the components that place their children's rectangles.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/ui/text_anchor.h"

namespace platform {

class RectTransform;

// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the rectangles of its object's active children (anchoring each to the parent's top-left
// corner and setting its size). It lays out when it becomes enabled, on Rebuild, and every frame
// in the UI system's layout pass while enabled; a disabled layout group leaves the children where
// they are.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  // Where the block of children sits in the free space.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Lays the children out now (only while enabled on an active object).
  void Rebuild();
  // Joins the object's rectangle (the layout pass finds the group through it).
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  // The rectangle being laid out and its size.
  struct Frame {
    const RectTransform* rect;
    Vector2 size;
  };
  // The children to place, in sibling order: active ones with a rectangle.
  std::vector<RectTransform*> LayoutChildren() const;
  // The free inner size of a rectangle of this size.
  Vector2 InnerSize(Vector2 size) const;
  // Puts a child with its top-left corner at offset (x right, y down from the inner top-left
  // corner) with the given size; leaves it alone when it is already there.
  void Place(const Frame& frame, RectTransform& child, Vector2 offset, Vector2 size) const;
  // A child's size inside the frame.
  static Vector2 ChildSize(const Frame& frame, const RectTransform& child);
  virtual void Arrange(const Frame& frame, const std::vector<RectTransform*>& children) = 0;

 private:
  friend class UiSystem;
  void ArrangeWithin(const RectTransform& rect, Vector2 size);
};

}  // namespace platform
