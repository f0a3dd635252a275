/*
 * Turns a pointer's x into a value in a range and shows it through the anchors of the fill and the
 * handle. Pointer input and the public setters all end in Set, which stores the constrained value
 * and updates the visuals before it emits, so listeners find the slider already in its new state.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Slider::Constrain(float value) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  if (wholeNumbers) value = std::round(value);
  return value;
}

void Slider::Set(float value, bool notify) {
  const float v = Constrain(value);
  const bool changed = v != value_;
  value_ = v;
  // Done even for an unchanged value, because minValue and maxValue are plain fields and may have
  // changed since.
  RefreshVisuals();
  if (changed && notify) onValueChanged.Emit(v);
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also holds for a reversed range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Awake() {
  Selectable::Awake();
  RectTransformOf(Object());
  RefreshVisuals();
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base leaves pressed_ false when the control is not interactable, so such a press sets no
  // value.
  if (pressed_) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (pressed_ && IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 position) {
  const Rect r = RectTransformOf(Object()).ScreenRect();
  if (r.width <= 0) return;
  SetNormalizedValue((position.x - r.x) / r.width);
}

void Slider::RefreshVisuals() {
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->SetAnchors(Vector2(0, fill->AnchorMin().y), Vector2(t, fill->AnchorMax().y));
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->SetAnchors(Vector2(t, handle->AnchorMin().y), Vector2(t, handle->AnchorMax().y));
  }
}

}  // namespace platform
