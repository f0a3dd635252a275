// Max_AdController: the controller of the ad mediation service. It starts the service, creates
// the slot-2 banner and medium rectangle, keeps one interstitial, one rewarded video and one
// app-open ad loaded, and shows them when the ad facade asks. Every rewarded video and every
// interstitial of the game comes from here.
#pragma once

#include <array>
#include <string>

#include "game/ads/ad_controller_routes.h"
#include "game/ads/ad_retry.h"
#include "game/core/singleton.h"
#include "platform/fwd.h"

namespace platform::services {
class MediationService;
struct MediationAdInfo;
}  // namespace platform::services

// Persistent singleton, reached through Max_AdController::Find(engine). It registers with the ad
// facade when it wakes. Its ads load once the service has started and the player's consent is
// settled; a failed load is tried again after a wait that doubles with each failure in a row.
class Max_AdController : public SingletonDoNotDestroy<Max_AdController>, public MediationAdRoutes {
 public:
  // The service key: from the settings ("ads.mediation.sdkKey") only, never from a scene, and
  // never written to any log.
  std::string Sdk_Key;
  // One unit per format; "ads.mediation.units.Banner" and the like replace the scene's values.
  std::string banner_AdUnitId;
  std::string mrect_AdUnitId;
  std::string appOpen_AdUnitId;
  std::string interstitial_adUnitId;
  std::string rewarded_adUnitId;
  // Failed loads in a row of each format.
  int retryAttempt_banner = 0;
  int retryAttempt_mrec = 0;
  int retryAttempt_inter = 0;
  int retryAttempt_rewarded = 0;
  int retryAttempt_appOpen = 0;
  // The reward key of the rewarded video being shown.
  std::string RewardType;

  // The controller's run-wide flag: the slot-2 medium rectangle is showing (the primary
  // controller reads it when its app-open ad ends). One per engine, never saved.
  struct MaxFlags {
    bool m_banner_2 = false;
  };
  static MaxFlags& Flags(platform::Engine& engine);

  // --- lifecycle -----------------------------------------------------------------------------
  void Awake() override;  // registers (or destroys a later copy), reads the settings
  void Start() override;  // Initialization()

  // --- start-up and show requests (max_ad_controller.cpp) ------------------------------------
  void Initialization();
  void ShowBanner_Ad();
  void HideBanner_Ad();
  void ShowMRect_Ad();
  void HideMRect_Ad();
  void ShowInterstitial_Ad();
  void ShowRewarded_Ad(const std::string& Reward);
  void ShowAppOpen_Ad();
  bool CheckRewardedReady();

  // --- formats, loads and handlers (max_ad_controller_formats.cpp) ---------------------------
  void InitializeBannerAds();
  void InitializeMRectAds();
  void InitializeAppOpenAD();
  void InitializeInterstitialAD();
  void InitializeRewardedAd();
  void LoadAppOpen();
  void LoadInterstitial();
  void LoadRewardedAd();
  void Destroy_Banner_Ad();
  void Destroy_MRect_Ad();

  // --- the facade's requests -----------------------------------------------------------------
  void ShowBanner() override { ShowBanner_Ad(); }
  void HideBanner() override { HideBanner_Ad(); }
  void ShowMediumBanner() override { ShowMRect_Ad(); }
  void HideMediumBanner() override { HideMRect_Ad(); }
  void ShowInterstitial() override { ShowInterstitial_Ad(); }
  void ShowRewardedVideo(const std::string& rewardKey) override { ShowRewarded_Ad(rewardKey); }

  static void Describe(platform::ClassBuilder<Max_AdController>& b);

 private:
  enum class Format { Banner, MRec, AppOpen, Interstitial, Rewarded };
  static constexpr std::size_t kFormats = 5;

  // The service of this run; null (reported once) when the run has none.
  platform::services::MediationService* Service();
  // The internet is reachable, the service has started and ads may load.
  bool ReadyToServe();
  bool Initialized();
  // The formats start once the service has started and the consent is settled.
  void StartFormats();
  // The format's unit, or false (reported once per format) when none is set.
  bool HasUnit(Format format);
  const std::string& UnitOf(Format format) const;
  // A load may start: none of the format is under way or waiting for its retry.
  bool MayLoad(Format format);
  void SetLoading(Format format, bool loading) { loading_[Index(format)] = loading; }
  AdRetry& RetryOf(Format format) { return retries_[Index(format)]; }
  static std::size_t Index(Format format) { return static_cast<std::size_t>(format); }

  void AttachBannerHandlers();
  void AttachMRecHandlers();
  void AttachAppOpenHandlers();
  void AttachInterstitialHandlers();
  void AttachRewardedHandlers();
  void InterstitialEnded(bool closed);
  void AppOpenEnded();
  void Revenue(const platform::services::MediationAdInfo& info, const char* watchedEvent);
  void TellAdsNotAvailable();
  void PrintStatus(const std::string& message);

  std::array<AdRetry, kFormats> retries_;
  std::array<bool, kFormats> loading_{};
  std::array<bool, kFormats> attached_{};
  std::array<bool, kFormats> toldNoUnit_{};
  bool initStarted_ = false;
  bool serviceReady_ = false;
  bool formatsStarted_ = false;
  bool toldNoService_ = false;
};
