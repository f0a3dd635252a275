// VerticalLayoutGroup: stacks children from the top down.
#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace platform {

// A column of children, first child on top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace platform
