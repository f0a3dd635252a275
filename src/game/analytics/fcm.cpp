/*
 * Attaches one FCM per engine to the push service and logs what arrives. The PushHandlers context,
 * shared by the engine's FCMs, records which of them holds the subscriptions. Start and OnDestroy
 * both go through AttachHandlers, which does nothing while a living owner is recorded.
 */
#include "game/analytics/fcm.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/services/push.h"
#include "platform/services/service_set.h"

namespace {

// The FCM whose handlers are attached (one per engine); reads null once it is destroyed, and its
// subscriptions go with it.
struct PushHandlers {
  platform::Ref<FCM> owner;
  // Kept per engine rather than per component, so several FCMs report the missing service once
  // between them.
  bool toldNoService = false;
};

}  // namespace

void FCM::Start() {
  platform::Engine& engine = GetEngine();
  platform::services::PushService* push =
      engine.Context<platform::services::ServiceSet>().push.get();
  PushHandlers& handlers = engine.Context<PushHandlers>();
  if (push == nullptr) {
    if (!handlers.toldNoService) {
      handlers.toldNoService = true;
      GetLog().Info("There is no push messaging service in this run: no messages are received");
    }
    return;
  }
  platform::Ref<FCM> self(this);
  push->CheckAndFixDependencies([self, push](platform::services::DependencyStatus status) {
    FCM* live = self.Get();
    // The answer may arrive after this component is destroyed; the Ref then reads null and nothing
    // is logged.
    if (live == nullptr) return;
    if (status == platform::services::DependencyStatus::Available) {
      (void)push->DefaultApp();
    } else {
      live->GetLog().Error("Could not resolve all push messaging dependencies: " +
                           std::string(platform::services::ToString(status)));
    }
  });
  AttachHandlers();  // at once, without waiting for the check
}

void FCM::AttachHandlers() {
  platform::Engine& engine = GetEngine();
  platform::services::PushService* push =
      engine.Context<platform::services::ServiceSet>().push.get();
  PushHandlers& handlers = engine.Context<PushHandlers>();
  // A destroyed owner reads as null, so the place counts as free again even if nobody reset it.
  if (push == nullptr || handlers.owner) return;
  handlers.owner.Reset(this);
  push->onTokenReceived.Connect(*this, &FCM::OnTokenReceived);
  push->onMessageReceived.Connect(*this, &FCM::OnMessageReceived);
}

// Only the holder of the handlers has anything to pass on; the destruction of any other FCM
// changes nothing.
void FCM::OnDestroy() {
  platform::Engine& engine = GetEngine();
  PushHandlers* handlers = engine.FindContext<PushHandlers>();
  if (handlers == nullptr || handlers->owner.Get() != this) return;
  // Must come before the search, because AttachHandlers returns early while an owner is set.
  handlers->owner.Reset();
  for (FCM* other : engine.FindObjectsOfType<FCM>(true)) {
    // An FCM that has not started is passed over, as its own Start will attach it, and one already
    // being destroyed would lose the handlers again.
    if (other != this && other->HasStarted() && !other->Object().IsDestroyQueued() &&
        !other->IsDestroyed()) {
      other->AttachHandlers();
      return;
    }
  }
}

void FCM::OnTokenReceived(const platform::services::PushToken&) {
  GetLog().Info("Received Registration Token: ");
}

void FCM::OnMessageReceived(const platform::services::PushMessage& e) {
  GetLog().Info("Received a new message from: " + e.from);
}

// No fields: the scene sets nothing on it.
void FCM::Describe(platform::ClassBuilder<FCM>& b) {
  (void)b;
}
