// FbAnalytics: the wrapper through which gameplay events reach the analytics service.
//
// Until the analytics service is wired in, LogEvent only records the event name in the engine
// log ("analytics event not sent: " + name); nothing is sent or queued.
#pragma once

#include <string>

#include "platform/fwd.h"

// Static facade over the engine's analytics.
class FbAnalytics {
 public:
  static void LogEvent(platform::Engine& engine, const std::string& info);
  // A mission name as it appears in event names: every blank replaced by "_".
  static std::string EventName(const std::string& prefix, const std::string& missionName);
};
