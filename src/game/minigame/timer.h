// Timer: the evidence hunt's countdown, shown as m:ss.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// Counts the seconds left down while the hunt can be played; at zero the hunt is over (time
// up) and the timer switches itself off. It holds while the hunt has not started or is won.
class Timer : public platform::Component {
 public:
  platform::Ref<platform::Text> m_TimerText;
  float m_ReverceTimeInSeconds = 150.0f;  // seconds left

  void Update() override;

  // Whole seconds, rounded up while time is left: "2:30" for 150, "0:01" for 0.2, "0:00" for 0.
  static std::string Format(float seconds);

  static void Describe(platform::ClassBuilder<Timer>& b);
};
