/*
 * Passes game events to the analytics service through a queue of cleaned-up names. Awake starts a
 * dependency check, and its answer leads through OnDependencies to InitializeFirebase, which sets
 * firebaseInitialized; until then LogEvent only adds to the queue. After that a lone event goes
 * out at once, while a backlog is drained by a single routine with a pause before each event. The
 * login event and the ad impressions skip the queue and reach the service directly.
 */
#include "game/analytics/fb_analytics.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "game/analytics/logger.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/services/ad_network.h"
#include "platform/services/mediation.h"
#include "platform/services/service_set.h"

namespace {

using platform::services::AnalyticsParameter;
using platform::services::DependencyStatus;

// Plain range tests keep this independent of the locale, and bytes of multi-byte UTF-8 characters
// never match.
bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameChar(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

void FbAnalytics::Awake() {
  // A later copy stops here, before it can clear a queue or ask the service a second time.
  if (!RegisterSingleton()) return;
  logEvents.clear();
  platform::services::AnalyticsService* service = Service();
  if (service == nullptr) {
    // Events wait in the queue (within its cap) for the rest of the run.
    GetLog().Info("There is no analytics service in this run: events are kept, not sent");
    return;
  }
  // The answer may come after this wrapper is gone (the engine shutting down).
  platform::Ref<FbAnalytics> self(this);
  service->CheckAndFixDependencies([self](DependencyStatus status) {
    if (FbAnalytics* live = self.Get()) live->OnDependencies(status);
  });
}

// Any status but Available returns before InitializeFirebase, so firebaseInitialized is not set
// here and LogEvent goes on queueing.
void FbAnalytics::OnDependencies(DependencyStatus status) {
  dependencyStatus = status;
  if (status != DependencyStatus::Available) {
    GetLog().Info("dependencyStatus not Available");
    GetLog().Error("Could not resolve all analytics dependencies: " +
                   std::string(platform::services::ToString(status)));
    return;
  }
  GetLog().Info("dependencyStatus Available");
  InitializeFirebase();
  if (platform::services::AnalyticsService* service = Service()) (void)service->DefaultApp();
}

// Order matters: collection is enabled before the first event, and the login goes straight to the
// service, ahead of whatever DequeueLog then releases from the queue.
void FbAnalytics::InitializeFirebase() {
  DebugLog("Enabling data collection.");
  if (platform::services::AnalyticsService* service = Service()) {
    service->SetCollectionEnabled(true);
  }
  InitSuccessful = true;
  GetLog().Info("InitSuccessfulTrue");
  DebugLog("Set user properties.");
  firebaseInitialized = true;
  AnalyticsLogin();
  DequeueLog();
}

void FbAnalytics::AnalyticsLogin() {
  DebugLog("Logging a login event.");
  if (platform::services::AnalyticsService* service = Service()) {
    service->LogEvent(std::string(platform::services::AnalyticsService::kLoginEvent));
  }
}

void FbAnalytics::LogEvent(const std::string& info) {
  std::string name = SanitizeEventName(info);
  // Makes room before adding, so the size never passes the cap: with 1000 events waiting, the next
  // one drops the oldest and the size is 1000 again. The warning is given once per wrapper, not
  // per dropped event.
  if (logEvents.size() >= kQueueCapacity) {
    logEvents.pop_front();
    if (!warnedQueueFull_) {
      warnedQueueFull_ = true;
      GetLog().Warning("The analytics queue is full (" + std::to_string(kQueueCapacity) +
                       " events waiting for the service): the oldest events are dropped");
    }
  }
  logEvents.push_back(name);
  DebugLog(name);
  GetLog().Info(name);
  if (firebaseInitialized) DequeueLog();
}

// Two switches must be on for a line to be written: IsLogEnabled here and the engine's own switch,
// which Logger::Log checks.
void FbAnalytics::DebugLog(std::string_view s) {
  if (IsLogEnabled) Logger::Log(*this, s);
}

// With three events waiting, the routine sends them after about 0.1, 0.2 and 0.3 real seconds;
// with one waiting and no more, it is sent within this call.
void FbAnalytics::DequeueLog() {
  if (logEvents.size() < 2) {
    if (!logEvents.empty()) {
      std::string name = std::move(logEvents.front());
      logEvents.pop_front();
      Send(name);
    }
    return;
  }
  // One drain at a time keeps a backlog to one event per interval; the running one also takes
  // every event queued after it started.
  if (drain_ && GetEngine().Routines().IsRunning(drain_)) return;
  drain_ = StartRoutine(DrainQueue());
}

platform::Routine FbAnalytics::DrainQueue() {
  while (!logEvents.empty()) {
    co_await platform::WaitRealSeconds{kDrainInterval};
    // The queue can be emptied during the wait, for instance by a direct DequeueLog call that
    // sends the last event, and front() on an empty deque is undefined.
    if (logEvents.empty()) break;
    std::string name = std::move(logEvents.front());
    logEvents.pop_front();
    Send(name);
  }
}

void FbAnalytics::Send(const std::string& name) {
  if (platform::services::AnalyticsService* service = Service()) service->LogEvent(name);
}

platform::services::AnalyticsService* FbAnalytics::Service() const {
  return GetEngine().Context<platform::services::ServiceSet>().analytics.get();
}

void FbAnalytics::LogEvent(platform::Engine& engine, const std::string& info) {
  if (FbAnalytics* analytics = Instance(engine)) analytics->LogEvent(info);
}

// Only blanks are replaced here: "Start_" with "Night Run 2" gives "Start_Night_Run_2". Other
// unfit characters are left for SanitizeEventName when the event is logged.
std::string FbAnalytics::EventName(const std::string& prefix, const std::string& missionName) {
  std::string name = missionName;
  std::replace(name.begin(), name.end(), ' ', '_');
  return prefix + name;
}

// Works byte by byte: "2nd Try!" becomes "e_2nd_Try_", and an empty name becomes "e_".
std::string FbAnalytics::SanitizeEventName(std::string_view name) {
  std::string out;
  out.reserve(std::min(name.size() + 2, kMaxEventNameLength));
  for (const char c : name) {
    // A character of several UTF-8 bytes becomes one "_": its continuation bytes are skipped.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    // Holds only for the first character kept, since out is no longer empty afterwards; the prefix
    // counts towards the 40 characters.
    if (out.empty() && !IsAsciiLetter(c)) out = "e_";
    out.push_back(IsNameChar(c) ? c : '_');
    if (out.size() >= kMaxEventNameLength) break;
  }
  if (out.empty()) out = "e_";
  out.resize(std::min(out.size(), kMaxEventNameLength));
  return out;
}

std::vector<AnalyticsParameter> FbAnalytics::PrimaryAdImpression(
    const platform::services::AdValue& value, const std::string& adUnitId,
    const platform::services::ResponseInfo& response) {
  return {
      {"valuemicros", value.valueMicros},
      {"currency", value.currencyCode},
      {"precision", static_cast<std::int64_t>(value.precision)},
      {"adunitid", adUnitId},
      {"network", response.mediationAdapterClassName},
  };
}

std::vector<AnalyticsParameter> FbAnalytics::MediationAdImpression(
    const platform::services::MediationAdInfo& info) {
  return {
      {"ad_platform", std::string(kMediationPlatform)},
      {"ad_source", info.networkName},
      {"ad_unit_name", info.adUnitId},
      {"ad_format", info.adFormat},
      {"value", info.revenue},
      {"currency", std::string("USD")},
  };
}

void FbAnalytics::LogAdImpression(platform::Engine& engine,
                                  const std::vector<AnalyticsParameter>& params) {
  // Neither the wrapper nor firebaseInitialized is consulted, so an impression is never held back
  // in the queue.
  const auto* services = engine.FindContext<platform::services::ServiceSet>();
  if (services != nullptr && services->analytics) {
    services->analytics->LogEvent(kAdImpressionEvent, params);
  }
}

void FbAnalytics::Describe(platform::ClassBuilder<FbAnalytics>& b) {
  b.Field("IsLogEnabled", &FbAnalytics::IsLogEnabled);
}
