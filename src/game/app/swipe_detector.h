// SwipeDetector: completes the look-around step of the first-run panels when the player swipes.
#pragma once

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/scene/component.h"

// Evaluates one press-and-release of the primary pointer at a time.
class SwipeDetector : public platform::Component {
 public:
  platform::Vector2 startTouchPosition{0.0f, 0.0f};
  platform::Vector2 endTouchPosition{0.0f, 0.0f};
  bool swipeDetected = false;
  float minimumSwipeDistance = 100.0f;  // pixels

  void Update() override;  // DetectSwipe

  void DetectSwipe();
  void CheckSwipeDirection();

  static void Describe(platform::ClassBuilder<SwipeDetector>& b);
};
