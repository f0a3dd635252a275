/*
 * Holds a one-way flag and its signal in the engine's context, so a listener that connects after
 * Settle must check CanRequestAds instead of waiting.
 */
#include "game/ads/ad_consent.h"

#include "platform/engine.h"

namespace {

// The run's consent state.
struct AdConsentState {
  bool settled = false;
  platform::Signal<> onSettled;
};

}  // namespace

bool AdConsent::CanRequestAds(platform::Engine& engine) {
  return engine.Context<AdConsentState>().settled;
}

void AdConsent::Settle(platform::Engine& engine) {
  AdConsentState& state = engine.Context<AdConsentState>();
  if (state.settled) return;
  // Set before Emit, so listeners already see true.
  state.settled = true;
  state.onSettled.Emit();
}

platform::Signal<>& AdConsent::OnSettled(platform::Engine& engine) {
  return engine.Context<AdConsentState>().onSettled;
}
