// FbAnalytics: the wrapper through which gameplay and ad events reach the analytics service. It
// starts the service, keeps the events that come before the service is ready in a queue, and
// sends them in order once it is; the ad controllers' revenue events go straight to the service.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/services/analytics.h"
#include "platform/time/routine.h"

namespace platform::services {
struct AdValue;
struct ResponseInfo;
struct MediationAdInfo;
}  // namespace platform::services

// Persistent singleton, reached through FbAnalytics::Instance(engine) (made on a new object named
// "FbAnalytics" when no scene holds one). Its service is the engine's ServiceSet analytics.
class FbAnalytics : public SingletonDoNotDestroy<FbAnalytics> {
 public:
  // Events the queue keeps while the service is not ready; a further one drops the oldest.
  static constexpr std::size_t kQueueCapacity = 1000;
  // The longest event name the service takes.
  static constexpr std::size_t kMaxEventNameLength = 40;
  // Real seconds between two events of a backlog.
  static constexpr float kDrainInterval = 0.1f;
  // "ad_platform" of the mediation service's revenue events: the service's own name.
  static constexpr const char* kMediationPlatform = "AppLovin";
  static constexpr const char* kAdImpressionEvent = "ad_impression";

  platform::services::DependencyStatus dependencyStatus =
      platform::services::DependencyStatus::UnavailableOther;
  bool firebaseInitialized = false;
  std::deque<std::string> logEvents;
  bool IsLogEnabled = true;
  bool InitSuccessful = false;

  // Registers (or destroys a later copy), then asks the service to check its dependencies.
  void Awake() override;

  // Queues the event (its name made fit for the service) and sends it now or later.
  void LogEvent(const std::string& info);
  // Writes s to the event log while IsLogEnabled.
  void DebugLog(std::string_view s);
  void InitializeFirebase();
  // The service's login event, sent at once (not through the queue).
  void AnalyticsLogin();
  // Sends one waiting event now, or starts draining a backlog of two or more.
  void DequeueLog();

  // The engine's wrapper (made when there is none) logs the event.
  static void LogEvent(platform::Engine& engine, const std::string& info);
  // prefix + the mission name with every blank replaced by "_".
  static std::string EventName(const std::string& prefix, const std::string& missionName);
  // The name as the service takes it: letters, digits and "_" (anything else becomes "_"),
  // starting with a letter ("e_" put in front otherwise), at most 40 characters.
  static std::string SanitizeEventName(std::string_view name);

  // "ad_impression" of the primary ad network, in this order: "valuemicros", "currency",
  // "precision", "adunitid" (the unit the ad was requested with), "network" (the adapter).
  static std::vector<platform::services::AnalyticsParameter> PrimaryAdImpression(
      const platform::services::AdValue& value, const std::string& adUnitId,
      const platform::services::ResponseInfo& response);
  // "ad_impression" of the mediation service, in this order: "ad_platform", "ad_source",
  // "ad_unit_name", "ad_format", "value", "currency" ("USD").
  static std::vector<platform::services::AnalyticsParameter> MediationAdImpression(
      const platform::services::MediationAdInfo& info);
  // Sends "ad_impression" with its parameters straight to the engine's analytics service;
  // nothing when the run has none.
  static void LogAdImpression(platform::Engine& engine,
                              const std::vector<platform::services::AnalyticsParameter>& params);

  static void Describe(platform::ClassBuilder<FbAnalytics>& b);

 private:
  void OnDependencies(platform::services::DependencyStatus status);
  void Send(const std::string& name);
  platform::Routine DrainQueue();
  platform::services::AnalyticsService* Service() const;

  platform::RoutineHandle drain_;
  bool warnedQueueFull_ = false;
};
