/*
 * Turns a count of failed loads into a doubling delay and keeps at most one retry waiting per
 * AdRetry.
 */
#include "game/ads/ad_retry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/component.h"

namespace {

constexpr int kLongestWaitPower = 6;  // 2^6 = 64 seconds

}  // namespace

float AdRetryDelaySeconds(int failures) {
  // Clamped to 1..6: 3 failures give 2^3 = 8 s, 9 give 2^6 = 64 s.
  const int power = std::clamp(failures, 1, kLongestWaitPower);
  return std::ldexp(1.0f, power);
}

void AdRetry::Schedule(platform::Component& owner, int& failures, std::function<void()> retry) {
  ++failures;
  owner.CancelInvoke(pending_);
  pending_ = owner.Invoke(
      [this, retry = std::move(retry)] {
        // Cleared first, so that retry may call Schedule again without its new handle being wiped.
        pending_ = {};
        retry();
      },
      AdRetryDelaySeconds(failures));
}
