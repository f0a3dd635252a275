// What the ad controllers report to analytics: the "ad_impression" revenue event in the primary
// network's or the mediation service's form (FbAnalytics builds and sends both), and the
// "user_watched_..." events.
#pragma once

#include <string>

#include "platform/fwd.h"

namespace platform::services {
struct AdValue;
struct MediationAdInfo;
}  // namespace platform::services

// Static only.
class AdRevenue {
 public:
  // "ad_impression" with "valuemicros", "currency", "precision", "adunitid" and "network" (the
  // class name of the adapter that served the ad).
  static void SendPrimaryImpression(platform::Engine& engine,
                                    const platform::services::AdValue& value,
                                    const std::string& adUnitId, const std::string& adapter);
  // "ad_impression" with "ad_platform", "ad_source", "ad_unit_name", "ad_format", "value" and
  // "currency" ("USD").
  static void SendMediationImpression(platform::Engine& engine,
                                      const platform::services::MediationAdInfo& info);
  // One of the "user_watched_..." events, through the analytics wrapper.
  static void Watched(platform::Engine& engine, const std::string& event);
};
