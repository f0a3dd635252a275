// The primary ad network: start-up, banner views, full-screen ads, the consent module and the
// app-state (foreground/background) notification.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/signal.h"
#include "platform/services/ad_types.h"

namespace platform::services {

// What the ad network reports when a load or a show goes wrong.
struct AdError {
  int code = 0;
  std::string message;
};

// A request for an ad; the game adds one keyword to each.
struct AdRequest {
  std::vector<std::string> keywords;
  AdRequest& AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
  }
};

// Size of a banner view.
enum class BannerSize { Banner, MediumRectangle };

// Screen orientation of an app-open ad.
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// How exact a paid value is.
enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

// What one ad earned: millionths of the currency unit, the currency code and the precision.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
  AdValuePrecision precision = AdValuePrecision::Unknown;
};

// The reward a rewarded ad grants.
struct AdReward {
  std::string type;
  double amount = 0;
};

// Where an ad came from.
struct ResponseInfo {
  std::string mediationAdapterClassName;
  std::string responseId;
};

// Events every ad of the network raises (on the main thread once the game asked for that).
struct AdEvents {
  Signal<> onOpened;
  Signal<> onClosed;
  Signal<const AdError&> onFailedToShow;
  Signal<> onImpression;
  Signal<> onClicked;
  Signal<const AdValue&> onPaid;
};

// A banner or medium rectangle on screen. Raises loaded / failed-to-load as well as AdEvents.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;

  Signal<> onLoaded;
  Signal<const AdError&> onFailedToLoad;
  AdEvents events;
};

// Called with the reward when a rewarded ad grants it.
using RewardCallback = std::function<void(const AdReward&)>;

// A loaded full-screen ad of any format.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat Format() const = 0;
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;

  AdEvents events;
};

// A loaded app-open ad.
class AppOpenAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

// A loaded interstitial.
class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

// A loaded rewarded video; Show takes what to run when the reward is granted.
class RewardedAd : public FullScreenAd {
 public:
  virtual void Show(RewardCallback onReward) = 0;
};

// A loaded rewarded interstitial.
class RewardedInterstitialAd : public FullScreenAd {
 public:
  virtual void Show(RewardCallback onReward) = 0;
};

// Answer of a full-screen load: the ad, or no ad and (usually) an error.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

// --- consent -------------------------------------------------------------------------------------

// What the consent module knows of the player's consent.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// Pretend geography for developers' test devices.
enum class DebugGeography { Disabled, EEA, NotEEA };

// Debug settings of a consent request (the test-device hashes come from settings, not code).
struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

// Parameters of a consent information update.
struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

// What the consent module reports when something goes wrong.
struct ConsentError {
  int code = 0;
  std::string message;
};

// A loaded consent form.
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  // Shows the form; the callback runs when the player dismisses it (with an error if it failed).
  virtual void Show(std::function<void(std::optional<ConsentError>)> onDismissed) = 0;
};

// The consent module of the ad network.
class ConsentInfo {
 public:
  virtual ~ConsentInfo() = default;
  virtual void Update(const ConsentRequestParameters& parameters,
                      std::function<void(std::optional<ConsentError>)> onComplete) = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  // True once an update has completed and consent is not (or no longer) required.
  virtual bool CanRequestAds() const = 0;
  virtual void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) = 0;
};

constexpr std::string_view ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "Unknown";
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
  }
  return "Unknown";
}

// --- the network ---------------------------------------------------------------------------------

// The application moving to the foreground or the background.
enum class AppState { Foreground, Background };

constexpr std::string_view ToString(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

// The primary ad network service.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Starts the service; onComplete runs once it is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Asks the service to raise every ad event on the main thread.
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;

  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, BannerSize size,
                                                       AdPosition position) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                             const AdRequest& request, AdLoadCallback<AppOpenAd> onLoaded) = 0;
  virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  AdLoadCallback<InterstitialAd> onLoaded) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                              AdLoadCallback<RewardedAd> onLoaded) = 0;
  virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                          AdLoadCallback<RewardedInterstitialAd> onLoaded) = 0;

  virtual ConsentInfo& Consent() = 0;

  // Foreground/background notifications, raised on the main thread.
  Signal<AppState> onAppStateChanged;
};

}  // namespace platform::services
