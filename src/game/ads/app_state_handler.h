// AppStateHandler: asks for an app-open ad whenever the app comes back to the foreground, as the
// primary ad network reports it.
#pragma once

#include <memory>

#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/scene/signal.h"
#include "platform/services/ad_network.h"

// Persistent singleton, registered on its first frame; a later copy destroys its object, so the
// notification has one subscriber. Subscribed while enabled; a run without the primary ad
// network has no notifications (logged once).
class AppStateHandler : public SingletonDoNotDestroy<AppStateHandler> {
 public:
  void Awake() override {}  // registers on the first frame, not on creation
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void OnAppStateChanged(platform::services::AppState state);

  static void Describe(platform::ClassBuilder<AppStateHandler>& b);

 private:
  // False for a copy while another handler is the registered one.
  bool MayAnswer() const;
  void Unsubscribe();

  std::weak_ptr<platform::services::AdNetwork> network_;
  platform::Connection connection_;
};
