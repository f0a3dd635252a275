// Ads_Calling_Manager: the one facade through which the game asks for ads, and the dispatch of a
// watched rewarded video's reward to the subsystem that owns its key.
#pragma once

#include <string>

#include "platform/fwd.h"

// The facade's flags (one set per engine; never saved).
struct AdFlags {
  bool Is_Rewarded_Showing = false;
  bool Is_Interstitial_Showing = false;
  bool StopInterstitialAds = false;
};

// Static only: every operation takes the engine whose game asks. Until the ad controllers exist,
// requests show nothing (as for a service that is not initialised); rewards still dispatch.
class Ads_Calling_Manager {
 public:
  static AdFlags& Flags(platform::Engine& engine);

  static void ShowBanner1(platform::Engine& engine);
  static void HideBanner1(platform::Engine& engine);
  static void ShowBanner2(platform::Engine& engine);
  static void HideBanner2(platform::Engine& engine);
  static void ShowMediumBanner1(platform::Engine& engine);
  static void HideMediumBanner1(platform::Engine& engine);
  static void ShowMediumBanner2(platform::Engine& engine);
  static void HideMediumBanner2(platform::Engine& engine);
  static void ShowInterstitial(platform::Engine& engine);
  static void showAppOpen(platform::Engine& engine);
  static void ShowRewardedVideo(platform::Engine& engine, const std::string& Reward);
  // Grants the reward of rewardType (see the dispatch table in the source).
  static void GiveRewardedAd_Reward(platform::Engine& engine, const std::string& rewardType);
};
