#include "game/ads/app_open_requests.h"

#include <optional>
#include <string>

#include "game/ads/ads_calling_manager.h"
#include "platform/engine.h"

namespace {

// When the last timed app-open request of the engine went through, in real seconds.
struct TimedAppOpenGate {
  std::optional<double> lastRequest;
};

constexpr double kRepeatWindowSeconds = 1.0;

}  // namespace

bool RequestTimedAppOpen(platform::Engine& engine, std::string_view trigger) {
  TimedAppOpenGate& gate = engine.Context<TimedAppOpenGate>();
  const double now = engine.GetTime().realtimeSinceStartup;
  // A dropped request does not move the window: only requests that went through count.
  if (gate.lastRequest && now - *gate.lastRequest < kRepeatWindowSeconds) {
    engine.GetLog().Info("App open already requested less than a second ago: the " +
                         std::string(trigger) + " request is dropped");
    return false;
  }
  gate.lastRequest = now;
  Ads_Calling_Manager::showAppOpen(engine);
  return true;
}
