/*
 * Limits an image's fill and sizes its rectangle to the sprite.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/render/assets.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform& rt = Rect();
  // Bringing the anchors together lets the size delta alone set the size.
  rt.SetAnchorMax(rt.AnchorMin());
  rt.SetSizeDelta(sprite->sizePixels);
}

}  // namespace platform
