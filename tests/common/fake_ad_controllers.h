// Stand-ins for the two ad controllers: they register with the ad facade when they wake and write
// down every request it passes on, with the real time it arrived.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/ads/ad_controller_routes.h"
#include "game/ads/ads_calling_manager.h"
#include "platform/engine.h"
#include "platform/scene/component.h"

namespace crewtest {

// One request as a controller received it.
struct AdRequest {
  std::string what;
  double realTime = 0.0;
};

// What both fakes share: the list of requests and its readable form.
class AdRequestLog {
 public:
  std::vector<AdRequest> requests;
  // The requests' names, space separated.
  std::string Joined() const {
    std::string out;
    for (const AdRequest& r : requests) out += (out.empty() ? "" : " ") + r.what;
    return out;
  }

 protected:
  void Note(const platform::Engine& engine, std::string what) {
    requests.push_back({std::move(what), engine.GetTime().unscaledTime});
  }
};

// The primary ad network's controller.
class FakePrimaryAds : public platform::Component, public PrimaryAdRoutes, public AdRequestLog {
 public:
  void Awake() override { Ads_Calling_Manager::SetPrimaryController(GetEngine(), *this, *this); }
  void ShowBanner() override { Note(GetEngine(), "ShowBanner"); }
  void HideBanner() override { Note(GetEngine(), "HideBanner"); }
  void ShowMediumBanner() override { Note(GetEngine(), "ShowMediumBanner"); }
  void HideMediumBanner() override { Note(GetEngine(), "HideMediumBanner"); }
  void ShowAppOpenAd() override { Note(GetEngine(), "ShowAppOpenAd"); }
};

// The mediation controller. ShowRewardedVideo keeps the key, as the real one does, so a test can
// play the part of the player who watched the video to its end (EarnReward).
class FakeMediationAds : public platform::Component, public MediationAdRoutes, public AdRequestLog {
 public:
  void Awake() override { Ads_Calling_Manager::SetMediationController(GetEngine(), *this, *this); }
  void ShowBanner() override { Note(GetEngine(), "ShowBanner"); }
  void HideBanner() override { Note(GetEngine(), "HideBanner"); }
  void ShowMediumBanner() override { Note(GetEngine(), "ShowMediumBanner"); }
  void HideMediumBanner() override { Note(GetEngine(), "HideMediumBanner"); }
  void ShowInterstitial() override { Note(GetEngine(), "ShowInterstitial"); }
  void ShowRewardedVideo(const std::string& rewardKey) override {
    Note(GetEngine(), "ShowRewardedVideo:" + rewardKey);
    RewardType = rewardKey;
  }
  void EarnReward() { Ads_Calling_Manager::GiveRewardedAd_Reward(GetEngine(), RewardType); }

  std::string RewardType;
};

}  // namespace crewtest
