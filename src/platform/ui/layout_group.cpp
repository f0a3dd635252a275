/*
 * Works out where a rectangle's children go and writes the result into their anchors, size and
 * local position. Rebuild or a caller of ArrangeWithin supplies the rectangle and its size,
 * LayoutChildren gathers the children, the subclass's Arrange computes an offset and a size for
 * each, and Place applies them. Offsets run right and down from the padded top-left corner, while
 * rectangle coordinates run up, so Place flips y.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// --- LayoutGroup -------------------------------------------------------------------------------

void LayoutGroup::Rebuild() {
  if (!IsActiveAndEnabled()) return;
  const RectTransform& rt = RectTransformOf(Object());
  ArrangeWithin(rt, rt.Size());
}

void LayoutGroup::ArrangeWithin(const RectTransform& rect, Vector2 size) {
  Arrange(Frame{&rect, size}, LayoutChildren());
}

void LayoutGroup::Awake() {
  RectTransformOf(Object()).groups_.push_back(this);
}

void LayoutGroup::OnEnable() {
  Rebuild();
}

void LayoutGroup::OnDestroy() {
  // The rectangle's list holds raw pointers, so the group has to leave it before it goes.
  // FindRectTransform is used because RectTransformOf could add a component during teardown.
  if (RectTransform* rt = FindRectTransform(Object())) std::erase(rt->groups_, this);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (SceneObject* child : Object().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyQueued()) continue;
    if (RectTransform* rt = FindRectTransform(*child)) out.push_back(rt);
  }
  return out;
}

Vector2 LayoutGroup::InnerSize(Vector2 size) const {
  // Padding wider than the rectangle gives 0, not a negative size: width 100 with 60 left and 50
  // right leaves 0.
  return {std::max(0.0f, size.x - padding.left - padding.right),
          std::max(0.0f, size.y - padding.top - padding.bottom)};
}

Vector2 LayoutGroup::ChildSize(const Frame& frame, const RectTransform& child) {
  return child.SizeWithin(frame.size);
}

void LayoutGroup::Place(const Frame& frame, RectTransform& child, Vector2 offset,
                        Vector2 size) const {
  const Vector2 corner(0, 1);
  const Vector2 pivot = child.pivot_;
  const float x = padding.left + offset.x;
  const float y = padding.top + offset.y;
  // Distance from the parent's top-left corner to the child's pivot, y negative going down. With
  // padding 10, offset (0, 0), size 100 by 40 and a centred pivot, x = 10 + 50 = 60 and y = -(10 +
  // 20) = -30.
  const Vector2 anchored(x + pivot.x * size.x, -(y + (1.0f - pivot.y) * size.y));
  // Bring the child's own bookkeeping up to date, then touch it only when it has to move.
  child.SyncTo(child.AnchorReference(frame.rect, frame.size));
  if (child.anchorMin_ == corner && child.anchorMax_ == corner && child.sizeDelta_ == size &&
      child.anchoredPosition_ == anchored) {
    return;
  }
  child.anchorMin_ = child.anchorMax_ = corner;
  child.sizeDelta_ = size;
  child.anchoredPosition_ = anchored;
  // The reference point is worked out again because it depends on the anchors just changed.
  child.WriteLocalTo(child.AnchorReference(frame.rect, frame.size));
}

// --- HorizontalOrVerticalLayoutGroup -----------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Arrange(const Frame& frame,
                                              const std::vector<RectTransform*>& children) {
  if (children.empty()) return;
  const Vector2 inner = InnerSize(frame.size);
  const int main = vertical_ ? 1 : 0;
  const int cross = 1 - main;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const float n = static_cast<float>(children.size());
  // What is left after the gaps, split evenly: 320 inside with 3 children and spacing 10 gives
  // (320 - 20) / 3 = 100 each.
  const float share = std::max(0.0f, (inner[main] - spacing * (n - 1)) / n);

  std::vector<Vector2> sizes;
  sizes.reserve(children.size());
  float total = 0;
  for (RectTransform* c : children) {
    Vector2 s = ChildSize(frame, *c);
    if (controlMain) s[main] = share;
    if (controlCross) s[cross] = inner[cross];
    sizes.push_back(s);
    total += s[main];
  }
  total += spacing * (n - 1);

  // Alignment fractions along x (from the left) and y (from the top).
  const Vector2 align(AnchorFractionX(childAlignment), AnchorFractionFromTop(childAlignment));
  // The free space is shared out by the alignment fraction: 320 inside, 200 used and a fraction of
  // 0.5 start at 60. If the children overflow, the start is negative and the block sticks out on
  // both sides.
  float cursor = (inner[main] - total) * align[main];
  for (std::size_t i = 0; i < children.size(); ++i) {
    Vector2 offset(0, 0);
    offset[main] = cursor;
    offset[cross] = (inner[cross] - sizes[i][cross]) * align[cross];
    Place(frame, *children[i], offset, sizes[i]);
    cursor += sizes[i][main] + spacing;
  }
}

// --- GridLayoutGroup ---------------------------------------------------------------------------

int GridLayoutGroup::ColumnCount(int childCount) const {
  return ColumnCount(childCount, InnerSize(RectTransformOf(Object()).Size()).x);
}

int GridLayoutGroup::ColumnCount(int childCount, float innerWidth) const {
  const int n = std::max(childCount, 1);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case GridConstraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounded up so that the rows suffice: 7 children in 3 rows need 3 columns. Filling still
      // goes row by row, so fewer rows can result: 5 children in 4 rows give 2 columns and thus 3
      // rows.
      return (n + rows - 1) / rows;
    }
    case GridConstraint::Flexible:
      break;
  }
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return n;
  // The last column needs no gap after it, so one spacing is added to the width: 320 inside, cells
  // of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps an exact fit from losing a
  // column to float rounding.
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::Arrange(const Frame& frame, const std::vector<RectTransform*>& children) {
  if (children.empty()) return;
  const Vector2 inner = InnerSize(frame.size);
  const int n = static_cast<int>(children.size());
  const int columns = ColumnCount(n, inner.x);
  // Alignment measures only the columns in use, so 2 children in a 5-column grid are centred as a
  // block of 2.
  const int usedColumns = std::min(columns, n);
  const int rows = (n + columns - 1) / columns;
  const Vector2 block(
      static_cast<float>(usedColumns) * cellSize.x +
          static_cast<float>(usedColumns - 1) * spacing.x,
      static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
  const Vector2 start((inner.x - block.x) * AnchorFractionX(childAlignment),
                      (inner.y - block.y) * AnchorFractionFromTop(childAlignment));
  for (int i = 0; i < n; ++i) {
    const int col = i % columns;
    const int row = i / columns;
    const Vector2 offset(start.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                         start.y + static_cast<float>(row) * (cellSize.y + spacing.y));
    Place(frame, *children[static_cast<std::size_t>(i)], offset, cellSize);
  }
}

}  // namespace platform
