#include "game/analytics/fb_analytics.h"

#include <algorithm>

#include "platform/engine.h"

void FbAnalytics::LogEvent(platform::Engine& engine, const std::string& info) {
  engine.GetLog().Info("analytics event not sent: " + info);
}

std::string FbAnalytics::EventName(const std::string& prefix, const std::string& missionName) {
  std::string name = missionName;
  std::replace(name.begin(), name.end(), ' ', '_');
  return prefix + name;
}
