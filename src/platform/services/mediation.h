// The ad mediation service: start-up, a banner and a medium rectangle per unit, and interstitial,
// rewarded and app-open ads, all addressed by ad unit id.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/scene/signal.h"
#include "platform/services/ad_types.h"

namespace platform::services {

// What the mediation service tells about an ad (revenue in the currency unit, USD).
struct MediationAdInfo {
  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

// What the mediation service reports when a load or a display goes wrong.
struct MediationError {
  int code = 0;
  std::string message;
};

// The reward a rewarded video grants.
struct MediationReward {
  std::string label;
  int amount = 0;
};

// The events of one format; every event carries the ad unit id first. Raised on the main thread.
struct MediationAdEvents {
  Signal<const std::string&, const MediationAdInfo&> onLoaded;
  Signal<const std::string&, const MediationError&> onLoadFailed;
  Signal<const std::string&, const MediationError&, const MediationAdInfo&> onDisplayFailed;
  Signal<const std::string&, const MediationAdInfo&> onDisplayed;
  Signal<const std::string&, const MediationAdInfo&> onHidden;
  Signal<const std::string&, const MediationAdInfo&> onClicked;
  Signal<const std::string&, const MediationAdInfo&> onRevenuePaid;
  Signal<const std::string&, const MediationReward&, const MediationAdInfo&> onRewardReceived;
};

// The ad mediation service.
class MediationService {
 public:
  virtual ~MediationService() = default;

  // The service key is a credential from settings; implementations never log it.
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // Starts the service; onInitialized is raised when it is ready.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  // A banner starts loading when it is created and stays hidden until shown.
  virtual void CreateBanner(const std::string& adUnitId, AdPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void DestroyBanner(const std::string& adUnitId) = 0;

  virtual void CreateMRec(const std::string& adUnitId, AdPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnitId) = 0;
  virtual void HideMRec(const std::string& adUnitId) = 0;
  virtual void DestroyMRec(const std::string& adUnitId) = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
  virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowAppOpenAd(const std::string& adUnitId) = 0;

  Signal<> onInitialized;
  MediationAdEvents bannerEvents;
  MediationAdEvents mrecEvents;
  MediationAdEvents interstitialEvents;
  MediationAdEvents rewardedEvents;
  MediationAdEvents appOpenEvents;
};

}  // namespace platform::services
