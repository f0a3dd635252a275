/*
 * Lets a test raise push events: each method logs a line at once and hands the event to deliver_,
 * to run now or from the queue.
 */
#include "platform/services/fake_push.h"

#include <utility>

namespace platform::services {

void FakePush::RaiseToken(std::string token) {
  // The token stays out of the log line.
  calls_.Add("RaiseToken");
  deliver_([this, token = PushToken{std::move(token)}] { onTokenReceived.Emit(token); });
}

void FakePush::RaiseMessage(PushMessage message) {
  // Builds the line before message is moved into the closure.
  calls_.Add(CallLine("RaiseMessage", message.from));
  deliver_([this, message = std::move(message)] { onMessageReceived.Emit(message); });
}

}  // namespace platform::services
