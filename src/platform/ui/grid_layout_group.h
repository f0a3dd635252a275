// GridLayoutGroup: places children in equal cells, row by row.
#pragma once

#include "platform/ui/layout_group.h"

namespace platform {

// Fixes the number of columns or rows of a grid (or lets the width decide).
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// A grid of equal cells filled left to right, then top to bottom. Every child is sized to the
// cell. Flexible fits as many columns as the free width holds.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  // Columns used for n children under the current constraint and size.
  int ColumnCount(int childCount) const;

 protected:
  int ColumnCount(int childCount, float innerWidth) const;
  void Arrange(const Frame& frame, const std::vector<RectTransform*>& children) override;
};

}  // namespace platform
