// A stand-in for the push messaging service whose token and messages the test raises.
#pragma once

#include <string>

#include "platform/services/fake_service_app.h"
#include "platform/services/push.h"

namespace platform::services {

// A push service whose token and messages the test raises.
class FakePush : public FakeServiceApp<PushService> {
 public:
  explicit FakePush(MainThreadQueue* queue = nullptr) : FakeServiceApp(queue) {}

  void RaiseToken(std::string token);
  void RaiseMessage(PushMessage message);
};

}  // namespace platform::services
