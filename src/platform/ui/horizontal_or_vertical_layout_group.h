// HorizontalOrVerticalLayoutGroup: the shared part of the row and column layouts.
#pragma once

#include "platform/ui/layout_group.h"

namespace platform {

// Places children one after another along one axis with spacing between them. A child keeps
// its own size unless the group controls it: on the main axis the controlled children share the
// free length equally; on the cross axis they fill the free width (or height).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Arrange(const Frame& frame, const std::vector<RectTransform*>& children) override;

 private:
  bool vertical_;
};

}  // namespace platform
