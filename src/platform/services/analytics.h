// The analytics service and the start-up it shares with push messaging (dependency check and
// default app object).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::services {

// Result of the services' dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther
};

constexpr std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

// The default app object of the services (fetching it completes their set-up).
struct ServiceAppInfo {
  std::string name;
};

// Start-up shared by the analytics and push services.
class ServiceApp {
 public:
  virtual ~ServiceApp() = default;
  // Checks and tries to fix what the services need; the status arrives on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) = 0;
  virtual const ServiceAppInfo& DefaultApp() = 0;
};

// One typed parameter of an analytics event.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
  bool operator==(const AnalyticsParameter&) const = default;
};

// The analytics service.
class AnalyticsService : public ServiceApp {
 public:
  // The service's predefined login event.
  static constexpr std::string_view kLoginEvent = "login";

  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void ResetAnalyticsData() = 0;
};

}  // namespace platform::services
