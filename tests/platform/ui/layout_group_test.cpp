// Layout groups: grid rows and columns, stacked columns, and freezing by disabling the group.
#include <gtest/gtest.h>

#include "common/ui_test_world.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

using platform::GridConstraint;
using platform::GridLayoutGroup;
using platform::Rect;
using platform::RectTransform;
using platform::SceneObject;
using platform::Vector2;
using platform::VerticalLayoutGroup;

class LayoutGroupTest : public crewtest::UiTestWorld {
 protected:
  // A 600x400 container centred on the screen: x 660..1260, y 340..740 (top edge 740).
  SceneObject& Container() { return MakeRect("Grid", nullptr, {0, 0}, {600, 400}); }
  std::vector<SceneObject*> Children(SceneObject& parent, int n, Vector2 size = {10, 10}) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(&MakeRect("Item" + std::to_string(i), &parent, {0, 0}, size));
    return out;
  }
  static Rect RectOf(SceneObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }
};

TEST_F(LayoutGroupTest, GridPlacesChildrenInRowsOfTheColumnCount) {
  SceneObject& grid = Container();
  auto items = Children(grid, 5);
  items[3]->SetActive(false);  // inactive children take no cell
  GridLayoutGroup& g = grid.AddComponent<GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.spacing = {10, 5};
  g.padding = {.left = 20, .right = 0, .top = 10, .bottom = 0};
  g.constraint = GridConstraint::FixedColumnCount;
  g.constraintCount = 2;
  g.Rebuild();
  // Row 0: items 0, 1; row 1: items 2, 4. Top-left of the free area: (680, 730).
  EXPECT_EQ(RectOf(items[0]), (Rect{680, 680, 100, 50}));
  EXPECT_EQ(RectOf(items[1]), (Rect{790, 680, 100, 50}));
  EXPECT_EQ(RectOf(items[2]), (Rect{680, 625, 100, 50}));
  EXPECT_EQ(RectOf(items[4]), (Rect{790, 625, 100, 50}));

  // Flexible: as many columns as fit in 580 units of free width.
  g.constraint = GridConstraint::Flexible;
  EXPECT_EQ(g.ColumnCount(4), 5);
  g.cellSize = {290, 50};
  g.spacing = {0, 0};
  EXPECT_EQ(g.ColumnCount(4), 2);
}

TEST_F(LayoutGroupTest, EnabledGroupFollowsChangesAndADisabledOneFreezes) {
  SceneObject& grid = Container();
  auto items = Children(grid, 3);
  GridLayoutGroup& g = grid.AddComponent<GridLayoutGroup>();
  g.cellSize = {100, 100};
  Frames(1);
  EXPECT_FLOAT_EQ(RectOf(items[2]).x, 860);
  items[0]->SetActive(false);
  Frames(1);  // re-laid out by the frame's layout pass
  EXPECT_FLOAT_EQ(RectOf(items[2]).x, 760);

  g.SetEnabled(false);
  items[0]->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(RectOf(items[2]).x, 760);  // frozen where it was
  EXPECT_FLOAT_EQ(RectOf(items[0]).x, 660);  // back in its old cell, not re-laid out
}

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTop) {
  SceneObject& list = Container();
  auto rows = Children(list, 3, {200, 40});
  rows[1]->GetComponent<RectTransform>()->SetSizeDelta({200, 80});
  VerticalLayoutGroup& v = list.AddComponent<VerticalLayoutGroup>();
  v.spacing = 10;
  v.childControlWidth = true;
  v.childAlignment = platform::TextAnchor::UpperCenter;
  v.Rebuild();
  EXPECT_EQ(RectOf(rows[0]), (Rect{660, 700, 600, 40}));
  EXPECT_EQ(RectOf(rows[1]), (Rect{660, 610, 600, 80}));
  EXPECT_EQ(RectOf(rows[2]), (Rect{660, 560, 600, 40}));
}

}  // namespace
