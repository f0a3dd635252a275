/*
 * Passes ad impressions and watched events on to FbAnalytics. Both impression forms are first
 * built into a parameter list and then go through Send, which drops them when the engine's
 * ServiceSet has no analytics service; Watched skips that check and calls FbAnalytics directly.
 */
#include "game/ads/ad_revenue.h"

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

// Sends through the analytics wrapper; a run without the service says so once.
void Send(platform::Engine& engine, const std::vector<AnalyticsParameter>& parameters) {
  if (!engine.Context<platform::services::ServiceSet>().analytics) {
    // The flag lives in the engine's context, so the note is logged once per engine; later
    // impressions are dropped silently.
    AdRevenueLog& log = engine.Context<AdRevenueLog>();
    if (!log.toldNoService) {
      log.toldNoService = true;
      engine.GetLog().Info("No analytics service in this run: ad revenue is not reported");
    }
    return;
  }
  FbAnalytics::LogAdImpression(engine, parameters);
}

}  // namespace

void AdRevenue::SendPrimaryImpression(platform::Engine& engine,
                                      const platform::services::AdValue& value,
                                      const std::string& adUnitId, const std::string& adapter) {
  platform::services::ResponseInfo response;
  // Only the adapter's class name is set here; the other fields of the response keep their
  // defaults.
  response.mediationAdapterClassName = adapter;
  Send(engine, FbAnalytics::PrimaryAdImpression(value, adUnitId, response));
}

void AdRevenue::SendMediationImpression(platform::Engine& engine,
                                        const platform::services::MediationAdInfo& info) {
  Send(engine, FbAnalytics::MediationAdImpression(info));
}

void AdRevenue::Watched(platform::Engine& engine, const std::string& event) {
  FbAnalytics::LogEvent(engine, event);
}
