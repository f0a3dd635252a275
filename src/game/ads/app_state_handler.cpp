#include "game/ads/app_state_handler.h"

#include <string>

#include "game/ads/app_open_requests.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/services/service_set.h"

namespace {

// Set once the run was told that it has no app-state notifications.
struct NoAppStateNotice {
  bool logged = false;
};

}  // namespace

bool AppStateHandler::MayAnswer() const {
  const AppStateHandler* live = Find(GetEngine());
  return live == nullptr || live == this;
}

void AppStateHandler::OnEnable() {
  if (!MayAnswer() || connection_) return;
  platform::Engine& engine = GetEngine();
  const std::shared_ptr<platform::services::AdNetwork> ads =
      engine.Context<platform::services::ServiceSet>().ads;
  if (!ads) {
    NoAppStateNotice& notice = engine.Context<NoAppStateNotice>();
    if (!notice.logged) {
      GetLog().Info("No primary ad network in this run: no app state notifications");
      notice.logged = true;
    }
    return;
  }
  network_ = ads;
  connection_ = ads->onAppStateChanged.Connect(*this, &AppStateHandler::OnAppStateChanged);
}

void AppStateHandler::Start() {
  if (!RegisterSingleton()) Unsubscribe();  // a later copy: its object is on its way out
}

void AppStateHandler::OnDisable() {
  Unsubscribe();
}

void AppStateHandler::Unsubscribe() {
  if (const std::shared_ptr<platform::services::AdNetwork> ads = network_.lock()) {
    ads->onAppStateChanged.Disconnect(connection_);
  }
  network_.reset();
  connection_ = {};
}

// Foreground asks for an app-open ad whatever is on screen. Coming back to the game also raises
// the focus rule: whichever of the two asks second is dropped as a repeat.
void AppStateHandler::OnAppStateChanged(platform::services::AppState state) {
  if (!MayAnswer()) return;
  GetLog().Info("App State changed to : " + std::string(platform::services::ToString(state)));
  if (state == platform::services::AppState::Background) {
    GetLog().Info("App in Background.");
    return;
  }
  GetLog().Info("App in Foreground.");
  RequestTimedAppOpen(GetEngine(), "foreground");
}

// Nothing for a scene to set: it listens to the primary ad network.
void AppStateHandler::Describe(platform::ClassBuilder<AppStateHandler>& b) {
  (void)b;
}
