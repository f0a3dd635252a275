// ServiceSet: the outside services a game run talks to (the primary ad network, the mediation
// service, analytics, push messaging), one set per engine.
#pragma once

#include <memory>

#include "platform/services/ad_network.h"
#include "platform/services/analytics.h"
#include "platform/services/mediation.h"
#include "platform/services/push.h"

namespace platform::services {

// The services of one engine, as engine.Context<ServiceSet>(). The host sets the local
// implementations when the game starts; a test sets its fakes. A service left null is one the
// run does not have: the game classes that need it log that once and go on without it.
struct ServiceSet {
  std::shared_ptr<AdNetwork> ads;
  std::shared_ptr<MediationService> mediation;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<PushService> push;
};

}  // namespace platform::services
