// AdConsent: whether this run may request ads yet. The primary ad network's controller settles it
// once the player's consent is known (the consent information is up to date and, where consent
// is required, the player has answered the form); both ad controllers wait for it.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/signal.h"

// Static only; the state lives in the engine (one per run).
class AdConsent {
 public:
  static bool CanRequestAds(platform::Engine& engine);
  // Ads may be requested from now on; raises OnSettled the first time.
  static void Settle(platform::Engine& engine);
  // Raised once, when the consent is settled.
  static platform::Signal<>& OnSettled(platform::Engine& engine);
};
