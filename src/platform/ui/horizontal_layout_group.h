// HorizontalLayoutGroup: lines children up from left to right.
#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace platform {

// A row of children, first child on the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace platform
