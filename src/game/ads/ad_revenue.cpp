#include "game/ads/ad_revenue.h"

#include <cstdint>
#include <vector>

#include "game/analytics/fb_analytics.h"
#include "platform/engine.h"
#include "platform/services/service_set.h"

namespace {

using platform::services::AnalyticsParameter;

// Remembers that the run's missing analytics service was reported.
struct AdRevenueLog {
  bool toldNoService = false;
};

void Send(platform::Engine& engine, const std::vector<AnalyticsParameter>& parameters) {
  auto& analytics = engine.Context<platform::services::ServiceSet>().analytics;
  if (!analytics) {
    AdRevenueLog& log = engine.Context<AdRevenueLog>();
    if (!log.toldNoService) {
      log.toldNoService = true;
      engine.GetLog().Info("No analytics service in this run: ad revenue is not reported");
    }
    return;
  }
  analytics->LogEvent("ad_impression", parameters);
}

}  // namespace

void AdRevenue::SendPrimaryImpression(platform::Engine& engine,
                                      const platform::services::AdValue& value,
                                      const std::string& adUnitId, const std::string& adapter) {
  Send(engine, {
                   {"valuemicros", value.valueMicros},
                   {"currency", value.currencyCode},
                   {"precision", static_cast<std::int64_t>(value.precision)},
                   {"adunitid", adUnitId},
                   {"network", adapter},
               });
}

void AdRevenue::SendMediationImpression(platform::Engine& engine,
                                        const platform::services::MediationAdInfo& info) {
  Send(engine, {
                   {"ad_platform", std::string(kMediationPlatform)},
                   {"ad_source", info.networkName},
                   {"ad_unit_name", info.adUnitId},
                   {"ad_format", info.adFormat},
                   {"value", info.revenue},
                   {"currency", std::string("USD")},
               });
}

void AdRevenue::Watched(platform::Engine& engine, const std::string& event) {
  FbAnalytics::LogEvent(engine, event);
}
