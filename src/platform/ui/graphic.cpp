/*
 * Ties a drawn element to its object's rectangle: Awake joins the rectangle's list of graphics and
 * OnDestroy leaves it.
 */
#include "platform/ui/graphic.h"

#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

Color Graphic::DrawColor() const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

RectTransform& Graphic::Rect() const {
  // While the link is empty, as before Awake, the rectangle is looked up through the object.
  if (RectTransform* rt = rect_.Get()) return *rt;
  return RectTransformOf(Object());
}

Canvas* Graphic::GetCanvas() const {
  return Rect().RootCanvas();
}

void Graphic::Awake() {
  RectTransform& rt = RectTransformOf(Object());
  rect_ = &rt;
  rt.graphics_.push_back(this);
}

void Graphic::OnDestroy() {
  if (RectTransform* rt = rect_.Get()) std::erase(rt->graphics_, this);
}

}  // namespace platform
