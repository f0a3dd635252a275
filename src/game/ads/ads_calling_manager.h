// Ads_Calling_Manager: the one facade through which the game asks for ads, and the dispatch of a
// watched rewarded video's reward to the subsystem that owns its key.
#pragma once

#include <string>

#include "platform/fwd.h"

class MediationAdRoutes;
class PrimaryAdRoutes;

// The facade's flags (one set per engine; never saved).
struct AdFlags {
  bool Is_Rewarded_Showing = false;
  bool Is_Interstitial_Showing = false;
  bool StopInterstitialAds = false;
};

// Static only: every operation takes the engine whose game asks. Slot 1 and app-open ads go to
// the primary ad network's controller, slot 2, interstitials and rewarded videos to the
// mediation controller. A request whose controller is not there shows nothing, as for a service
// that is not initialised; rewards dispatch whoever calls GiveRewardedAd_Reward.
class Ads_Calling_Manager {
 public:
  static AdFlags& Flags(platform::Engine& engine);

  // Where the controllers plug in: each registers itself with its engine when it wakes. The
  // facade forgets one once its component is destroyed (and a later registration replaces an
  // earlier one).
  static void SetPrimaryController(platform::Engine& engine, const platform::Component& owner,
                                   PrimaryAdRoutes& routes);
  static void SetMediationController(platform::Engine& engine, const platform::Component& owner,
                                     MediationAdRoutes& routes);

  static void ShowBanner1(platform::Engine& engine);
  static void HideBanner1(platform::Engine& engine);
  static void ShowBanner2(platform::Engine& engine);
  static void HideBanner2(platform::Engine& engine);
  static void ShowMediumBanner1(platform::Engine& engine);
  static void HideMediumBanner1(platform::Engine& engine);
  // Hides both banner slots first, whether or not the rectangle can be shown.
  static void ShowMediumBanner2(platform::Engine& engine);
  static void HideMediumBanner2(platform::Engine& engine);
  static void ShowInterstitial(platform::Engine& engine);
  // Asks the primary controller for its app-open ad one second later, in real time (so also while
  // the game is paused). Each call is one pending request; scene changes do not cancel them.
  static void showAppOpen(platform::Engine& engine);
  static void ShowRewardedVideo(platform::Engine& engine, const std::string& Reward);
  // Grants the reward of rewardType (see the dispatch table in the source).
  static void GiveRewardedAd_Reward(platform::Engine& engine, const std::string& rewardType);
};
