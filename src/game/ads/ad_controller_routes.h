// The requests the ad facade passes on to the two ad controllers: the primary ad network's
// (slot 1 and app-open ads) and the mediation service's (slot 2, interstitials and rewarded
// videos).
#pragma once

#include <string>

// What the facade asks of the primary ad network's controller. Each request shows nothing when
// the controller cannot serve it (no internet, service not initialised, no ad loaded).
class PrimaryAdRoutes {
 public:
  virtual ~PrimaryAdRoutes() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowMediumBanner() = 0;
  virtual void HideMediumBanner() = 0;
  virtual void ShowAppOpenAd() = 0;
};

// What the facade asks of the mediation controller. A rewarded video that the player earns ends
// in Ads_Calling_Manager::GiveRewardedAd_Reward with the key it was shown for.
class MediationAdRoutes {
 public:
  virtual ~MediationAdRoutes() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowMediumBanner() = 0;
  virtual void HideMediumBanner() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewardedVideo(const std::string& rewardKey) = 0;
};
