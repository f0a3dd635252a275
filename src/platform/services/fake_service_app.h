// The scriptable dependency check and default app that the analytics and push fakes share.
#pragma once

#include <functional>
#include <utility>

#include "platform/app/main_thread.h"
#include "platform/services/analytics.h"
#include "platform/services/fake_support.h"

namespace platform::services {

// The scriptable dependency check and default app shared by the analytics and push fakes.
template <class Service>
class FakeServiceApp : public Service {
 public:
  explicit FakeServiceApp(MainThreadQueue* queue) : deliver_(queue) {}

  DependencyStatus dependencyStatus = DependencyStatus::Available;
  bool answersDependencyCheck = true;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override {
    calls_.Add("CheckAndFixDependencies");
    if (!answersDependencyCheck) return;
    deliver_([onResult = std::move(onResult), status = dependencyStatus] {
      if (onResult) onResult(status);
    });
  }
  const ServiceAppInfo& DefaultApp() override {
    calls_.Add("DefaultApp");
    return app_;
  }
  const CallLog& Calls() const { return calls_; }

 protected:
  FakeDelivery deliver_;
  CallLog calls_;
  ServiceAppInfo app_{"[DEFAULT]"};
};

}  // namespace platform::services
