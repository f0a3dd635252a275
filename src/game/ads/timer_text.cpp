#include "game/ads/timer_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/io/format.h"

std::string TimerText(float seconds) {
  // Not a number reads as 0; the minutes stay within an int whatever a scene set.
  constexpr double kLongest = 60.0 * std::numeric_limits<int>::max();
  const double t = std::min(std::max(0.0, static_cast<double>(seconds)), kLongest);
  const int minutes = static_cast<int>(std::floor(t / 60.0));
  const int wholeSeconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
  return platform::FormatMinutesSeconds(minutes, wholeSeconds);
}
