// FCM: starts push messaging and writes the registration tokens and messages it receives to the
// log (never a token's value).
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"

namespace platform::services {
struct PushToken;
struct PushMessage;
}  // namespace platform::services

// Scene component; acts on its first frame. Its service is the engine's ServiceSet push. The
// handlers are attached once per run: a second FCM while the first lives attaches none, and when
// the one that holds them is destroyed, another started FCM (or the next to start) takes over.
class FCM : public platform::Component {
 public:
  // Asks the service to check its dependencies and attaches the two handlers.
  void Start() override;
  // Hands the handlers over to another started FCM, if there is one.
  void OnDestroy() override;

  // Logs "Received Registration Token: " (the value stays out of the log).
  void OnTokenReceived(const platform::services::PushToken& token);
  // Logs "Received a new message from: " and the sender.
  void OnMessageReceived(const platform::services::PushMessage& e);

  static void Describe(platform::ClassBuilder<FCM>& b);

 private:
  // Connects the two handlers, owned by this component, unless another FCM holds them.
  void AttachHandlers();
};
