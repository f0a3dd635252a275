// Slider: a UI control that picks a value in a range by dragging.
#pragma once

#include "platform/scene/ref.h"
#include "platform/scene/signal.h"
#include "platform/ui/selectable.h"

namespace platform {

class RectTransform;

// A horizontal slider, left = minValue. A press or drag sets the value from the pointer's x
// within the slider's rectangle. The optional fill rectangle is stretched to the value and the
// handle placed at it (through their anchors).
class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Signal<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); fires onValueChanged on a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as 0..1 of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(Vector2 position);
  void RefreshVisuals();
  float value_ = 0.0f;
};

}  // namespace platform
