// The push messaging service: a registration token and incoming messages.
#pragma once

#include <map>
#include <string>

#include "platform/scene/signal.h"
#include "platform/services/analytics.h"

namespace platform::services {

// A new registration token. The token is a secret: never write it to a log.
struct PushToken {
  std::string token;
};

// An incoming push message.
struct PushMessage {
  std::string from;
  std::string messageId;
  std::string title;
  std::string body;
  std::map<std::string, std::string> data;
};

// The push messaging service (shares its start-up with analytics). Events arrive on the main
// thread.
class PushService : public ServiceApp {
 public:
  Signal<const PushToken&> onTokenReceived;
  Signal<const PushMessage&> onMessageReceived;
};

}  // namespace platform::services
