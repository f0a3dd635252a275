// GoogleAdMobController: the controller of the primary ad network. It starts the network, asks
// for the player's consent through the network's consent module, loads and shows the slot-1
// banner, the two medium rectangles and the app-open ad for the ad facade, and carries complete
// request-and-show flows, with a loading panel, for interstitial, rewarded and rewarded
// interstitial ads. Every load and show result goes to the log with a fixed text; impressions
// and paid values go to analytics.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/ad_controller_routes.h"
#include "game/ads/ad_retry.h"
#include "game/core/singleton.h"
#include "platform/content/persistent_calls.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace platform::services {
class AdNetwork;
class BannerView;
class FullScreenAd;
class AppOpenAd;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class ConsentForm;
struct AdRequest;
struct AdEvents;
}  // namespace platform::services

// Persistent singleton, reached through GoogleAdMobController::Find(engine). It registers with
// the ad facade when it wakes. Ads are requested only once the network has started and the
// player's consent is settled; a failed load is tried again after a wait that doubles with each
// failure in a row (AdRetry).
class GoogleAdMobController : public SingletonDoNotDestroy<GoogleAdMobController>,
                              public PrimaryAdRoutes {
 public:
  // --- settings ------------------------------------------------------------------------------
  // The real unit lists and the test mode come from the game's settings ("ads.primary.units.*",
  // "ads.testMode") when they are there; the scene's values otherwise.
  bool isTestAds = false;
  std::string Test_AppOpen_ID = "ca-app-pub-3940256099942544/3419835294";
  std::string Test_Banner_ID = "ca-app-pub-3940256099942544/6300978111";
  std::string Test_MediumRectangle_ID = "ca-app-pub-3940256099942544/6300978111";
  std::string Test_Interstital_ID = "ca-app-pub-3940256099942544/1033173712";
  std::string Test_Rewarded_ID = "ca-app-pub-3940256099942544/5224354917";
  std::string Test_RewardedInterstitial_ID = "ca-app-pub-3940256099942544/5354046379";
  std::vector<std::string> AdmobAppOpen_ID;
  std::vector<std::string> AdmobBanner_ID;
  std::vector<std::string> AdmobMediumRectangle_ID;
  std::vector<std::string> Right_AdmobMediumRectangle_ID;
  std::vector<std::string> AdmobInterstital_ID;
  std::vector<std::string> AdmobRewarded_ID;
  std::vector<std::string> AdmobRewardedInterstitial_ID;
  bool IsShowBanner = false;                      // request the banner as soon as ads may load
  platform::Ref<platform::Canvas> LoadingCanvas;  // shown while a full-screen ad loads
  platform::Ref<platform::Text> LoadingText;
  platform::PersistentCalls OnAdLoadedEvent;
  platform::PersistentCalls OnAdFailedToLoadEvent;
  platform::PersistentCalls OnAdOpeningEvent;
  platform::PersistentCalls OnAdClosedEvent;

  // --- run-time state ------------------------------------------------------------------------
  bool IsAdsIntitialized = false;
  std::shared_ptr<platform::services::BannerView> bannerView;
  std::shared_ptr<platform::services::BannerView> mediumBannerView;        // left, slot 1
  std::shared_ptr<platform::services::BannerView> mediumBannerView_right;  // right
  std::shared_ptr<platform::services::AppOpenAd> appOpenAd;
  std::shared_ptr<platform::services::InterstitialAd> interstitialAd;
  std::shared_ptr<platform::services::RewardedAd> rewardedAd;
  std::shared_ptr<platform::services::RewardedInterstitialAd> rewardedInterstitialAd;
  // Position in each format's list of the unit to request next.
  int bannerindex = 0;
  int leftMrectIndex = 0;
  int Right_MrectIndex = 0;
  int AppOpenIndex = 0;
  int interIndex = 0;
  int RewardIndex = 0;
  int RewardInterIndex = 0;
  // The unit of each format's latest request (reported with its paid value).
  std::string BannerAdUnitId;
  std::string MediumBannerAdUnitId;
  std::string MediumBannerAdUnitId_Right;
  std::string AppOpenAdUnitId;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string RewardedInterAdUnitId;
  // What a rewarded or rewarded-interstitial ad runs when it grants its reward.
  std::function<void()> rewardType;
  std::function<void()> RewardedInter_rewardType;
  bool _isInterstitialShown = false;
  bool _isRewardedShown = false;
  bool _isRewardedInterShown = false;
  std::shared_ptr<platform::services::ConsentForm> _consentForm;

  // --- lifecycle -----------------------------------------------------------------------------
  void Awake() override;  // registers (or destroys a later copy), reads the settings
  void Start() override;  // Initialization(), GDPR(), the screen never sleeps

  // --- start-up and consent (google_admob_controller.cpp) ------------------------------------
  void Initialization();
  // At least 1024 MB of memory and the internet reachable.
  bool InternetStatus();
  void GDPR();

  // --- banner and medium rectangles (google_admob_controller_views.cpp) ----------------------
  void ShowBannerAd();
  void HideBannerAd();
  void ShowMediumRectangleAd();
  void HideMediumRectangleAd();
  void ShowRightMediumRectangleAd();
  void HideRightMediumRectangleAd();
  void RequestBannerAd();
  void LoadMediumRectangleAd();
  void Load_Right_MediumRectangleAd();
  void Destroy_BannerAd();
  void Destroy_MediumBanner();
  void Destroy_Right_MediumBanner();

  // --- app-open ad (google_admob_controller_app_open.cpp) ------------------------------------
  void RequestAndLoadAppOpenAd();
  void ShowAppOpenAd() override;
  void Destroy_AppOpenAd();

  // --- full-screen flows (google_admob_controller_full_screen.cpp) ---------------------------
  void ShowInterstitialAd();
  void ShowRewardedAd(std::function<void()> reward);
  void ShowRewardedInterstitialAd(std::function<void()> reward);
  void ShowLoading(bool name);
  void Destroy_InterstitialAd();
  void Destroy_RewardedAd();
  void Destroy_RewardedInterAd();

  platform::services::AdRequest CreateAdRequest() const;
  void PrintStatus(const std::string& message);

  // --- the facade's requests -----------------------------------------------------------------
  void ShowBanner() override { ShowBannerAd(); }
  void HideBanner() override { HideBannerAd(); }
  void ShowMediumBanner() override { ShowMediumRectangleAd(); }
  void HideMediumBanner() override { HideMediumRectangleAd(); }

  static void Describe(platform::ClassBuilder<GoogleAdMobController>& b);

 private:
  // The things this controller loads, each with its unit list, index and retry streak.
  enum class Slot {
    Banner,
    LeftRect,
    RightRect,
    AppOpen,
    Interstitial,
    Rewarded,
    RewardedInterstitial,
  };
  static constexpr std::size_t kSlots = 7;
  struct SlotInfo;
  static const SlotInfo& Info(Slot slot);

  // The network of this run; null (reported once) when the run has none.
  platform::services::AdNetwork* Network();
  // The network has started and the player's consent is settled.
  bool CanLoadAds();
  // The first loads, once both are true; only what is not loaded or loading yet.
  void StartLoads();
  void OnConsentInfoUpdated();
  void LoadConsentForm();
  // The unit for a request of the slot (stored as its latest unit), or none when its list is
  // empty (reported once per slot).
  std::optional<std::string> ChooseUnit(Slot slot);
  void Advance(Slot slot);
  // The unit of the slot's latest request.
  const std::string& LatestUnitOf(Slot slot) const;
  AdRetry& RetryOf(Slot slot) { return retries_[static_cast<std::size_t>(slot)]; }
  int& FailuresOf(Slot slot) { return failures_[static_cast<std::size_t>(slot)]; }

  std::shared_ptr<platform::services::BannerView>& ViewOf(Slot slot);
  void RequestView(Slot slot);
  void ShowView(Slot slot, const char* showing, const char* requesting);
  void AttachViewHandlers(Slot slot, const std::shared_ptr<platform::services::BannerView>& view);

  void AttachAppOpenHandlers(const std::shared_ptr<platform::services::AppOpenAd>& ad);
  void AppOpenEnded();

  void RequestFullScreen(Slot slot);
  void ShowRewardedKind(Slot slot, const bool& shown);
  void AttachFullScreenHandlers(Slot slot, platform::services::FullScreenAd& ad);
  bool CanShow(Slot slot) const;
  void ShowFullScreen(Slot slot);
  void DestroyFullScreen(Slot slot);
  platform::Routine ShowWhenLoaded(Slot slot, bool available);
  platform::Routine LoadingTimeout(bool shownBefore);
  platform::Routine InternetMessage();
  void SetLoadingText(const char* text);

  // A callback for the network that does nothing once this controller is gone.
  template <class F>
  auto Guarded(F f) {
    return [self = platform::Ref<GoogleAdMobController>(this), f = std::move(f)](auto&&... args) {
      if (self) f(std::forward<decltype(args)>(args)...);
    };
  }

  std::vector<std::string> testDeviceHashes_;  // used only in test mode
  std::array<AdRetry, kSlots> retries_;
  std::array<int, kSlots> failures_{};  // failed loads in a row, per slot
  std::array<bool, kSlots> toldNoUnit_{};
  bool initStarted_ = false;
  bool appOpenLoading_ = false;
  bool toldNoNetwork_ = false;
};
