// Touch: one finger on the screen during the current frame.
#pragma once

#include "platform/math.h"

namespace platform {

// The phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen: its id, position in pixels (bottom-left origin), movement this frame.
struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace platform
