/*
 * Keeps the interstitial and app-open timers of each engine behind route interfaces, so callers
 * need not know the classes that run them. A timer registers through a Set call, which stores its
 * routes with a Ref to the owning component. The getters hand the routes back only while that Ref
 * is set. A later Set call replaces the earlier timer.
 */
#include "game/ads/timed_ad_routes.h"

#include "platform/engine.h"
#include "platform/scene/component.h"

namespace {

// The two timers of one engine, as they registered.
struct TimedAdSlots {
  platform::Ref<const platform::Component> interstitialOwner;
  // Not owned: read it only after testing the owner's Ref.
  InterstitialTimerRoutes* interstitial = nullptr;
  platform::Ref<const platform::Component> appOpenOwner;
  AppOpenTimerRoutes* appOpen = nullptr;
};

}  // namespace

void TimedAdRoutes::SetInterstitialTimer(platform::Engine& engine, const platform::Component& owner,
                                         InterstitialTimerRoutes& routes) {
  TimedAdSlots& slots = engine.Context<TimedAdSlots>();
  slots.interstitialOwner.Reset(&owner);
  slots.interstitial = &routes;
}

void TimedAdRoutes::SetAppOpenTimer(platform::Engine& engine, const platform::Component& owner,
                                    AppOpenTimerRoutes& routes) {
  TimedAdSlots& slots = engine.Context<TimedAdSlots>();
  slots.appOpenOwner.Reset(&owner);
  slots.appOpen = &routes;
}

InterstitialTimerRoutes* TimedAdRoutes::InterstitialTimer(platform::Engine& engine) {
  const TimedAdSlots* slots = engine.FindContext<TimedAdSlots>();
  // Null before the first registration too.
  return slots != nullptr && slots->interstitialOwner ? slots->interstitial : nullptr;
}

AppOpenTimerRoutes* TimedAdRoutes::AppOpenTimer(platform::Engine& engine) {
  const TimedAdSlots* slots = engine.FindContext<TimedAdSlots>();
  return slots != nullptr && slots->appOpenOwner ? slots->appOpen : nullptr;
}
