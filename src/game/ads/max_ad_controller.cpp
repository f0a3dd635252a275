// The mediation controller: registration, settings, the start of the service and the show
// requests of the ad facade.
#include "game/ads/max_ad_controller.h"

#include "game/ads/ad_consent.h"
#include "game/ads/ad_settings.h"
#include "game/ads/ads_calling_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/app/application.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/services/mediation.h"
#include "platform/services/service_set.h"

namespace {

// The user id the service is given: the same for every player.
constexpr const char* kUserId = "USER_ID";

}  // namespace

Max_AdController::MaxFlags& Max_AdController::Flags(platform::Engine& engine) {
  return engine.Context<MaxFlags>();
}

// --- lifecycle ------------------------------------------------------------------------------

void Max_AdController::Awake() {
  if (!RegisterSingleton()) return;  // a later copy: its object is on its way out
  platform::Engine& engine = GetEngine();
  // Registration follows the singleton check, so a later copy never takes the first controller's
  // place in the facade.
  Ads_Calling_Manager::SetMediationController(engine, *this, *this);
  // The settings are read here because Start() calls Initialization(), which needs Sdk_Key. The
  // units must be in place before StartFormats() creates or loads anything with them.
  AdSettings::Read(engine, "ads.mediation.sdkKey", Sdk_Key);
  AdSettings::Read(engine, "ads.mediation.units.Banner", banner_AdUnitId);
  AdSettings::Read(engine, "ads.mediation.units.MediumRectangle", mrect_AdUnitId);
  AdSettings::Read(engine, "ads.mediation.units.AppOpen", appOpen_AdUnitId);
  AdSettings::Read(engine, "ads.mediation.units.Interstitial", interstitial_adUnitId);
  AdSettings::Read(engine, "ads.mediation.units.Rewarded", rewarded_adUnitId);
  // Consent may settle before or after the service has started. Both events call StartFormats(),
  // and whichever comes last gets through its checks.
  AdConsent::OnSettled(engine).Connect(*this, [this] { StartFormats(); });
}

void Max_AdController::Start() {
  if (Find(GetEngine()) != this) return;  // a later copy starts nothing
  Initialization();
}

// --- start-up -------------------------------------------------------------------------------

platform::services::MediationService* Max_AdController::Service() {
  // The service is looked up anew on each call and never kept in a field. toldNoService_ limits
  // the log to one line, however often a show request asks.
  platform::services::MediationService* service =
      GetEngine().Context<platform::services::ServiceSet>().mediation.get();
  if (service == nullptr && !toldNoService_) {
    toldNoService_ = true;
    GetLog().Info("No ad mediation service in this run: its ads are not shown");
  }
  return service;
}

bool Max_AdController::Initialized() {
  platform::services::MediationService* service = Service();
  return service != nullptr && service->IsInitialized();
}

bool Max_AdController::ReadyToServe() {
  // Consent is not asked for again here: formatsStarted_ becomes true only after CanRequestAds()
  // has agreed. A true result also means Service() is not null, so the show requests use it
  // without a check.
  return GetEngine().App().InternetReachability() != platform::NetworkReachability::NotReachable &&
         Initialized() && formatsStarted_;
}

// Starts the service once; a missing key is a settings error and starts nothing.
void Max_AdController::Initialization() {
  platform::services::MediationService* service = Service();
  if (service == nullptr || initStarted_) return;
  // initStarted_ is still false on this path, so a later call can start the service once a key is
  // set.
  if (Sdk_Key.empty()) {
    GetLog().Error(
        "The mediation service key is not set (ads.mediation.sdkKey): mediation ads are not "
        "shown");
    return;
  }
  initStarted_ = true;
  // The handler is connected before Initialize(), so a start reported from inside that call is not
  // missed. The key and the user id are likewise handed over first.
  service->onInitialized.Connect(*this, [this] {
    serviceReady_ = true;
    StartFormats();
  });
  service->SetSdkKey(Sdk_Key);
  service->SetUserId(kUserId);
  service->Initialize();
}

void Max_AdController::StartFormats() {
  if (formatsStarted_ || !serviceReady_ || !AdConsent::CanRequestAds(GetEngine())) return;
  // This is set before the five calls because MayLoad() tests it; set after them, each format
  // would be refused and nothing would load. It also makes a second call, from the other event,
  // return at once.
  formatsStarted_ = true;
  InitializeBannerAds();
  InitializeMRectAds();
  InitializeAppOpenAD();
  InitializeInterstitialAD();
  InitializeRewardedAd();
}

// --- show requests --------------------------------------------------------------------------

void Max_AdController::ShowBanner_Ad() {
  if (ReadyToServe()) Service()->ShowBanner(banner_AdUnitId);
}

void Max_AdController::HideBanner_Ad() {
  // Hiding asks for less than showing: a banner can still be taken down when the internet is gone.
  if (Initialized()) Service()->HideBanner(banner_AdUnitId);
}

void Max_AdController::ShowMRect_Ad() {
  if (!ReadyToServe()) return;
  // The flag follows the request and not the load: it turns true even if the rectangle has no ad
  // to show yet.
  Flags(GetEngine()).m_banner_2 = true;
  Service()->ShowMRec(mrect_AdUnitId);
}

void Max_AdController::HideMRect_Ad() {
  if (!Initialized()) return;
  Flags(GetEngine()).m_banner_2 = false;
  Service()->HideMRec(mrect_AdUnitId);
}

void Max_AdController::ShowInterstitial_Ad() {
  if (!ReadyToServe()) return;
  platform::services::MediationService* service = Service();
  if (service->IsInterstitialReady(interstitial_adUnitId)) {
    PrintStatus("Showing Max interstitial");
    // Set before the show call, so that a failure reported from inside it clears the flag last.
    // TimeBaseInterAds reads the flag right after its request, and false makes it restart its
    // timer. InterstitialEnded() clears it.
    Ads_Calling_Manager::Flags(GetEngine()).Is_Interstitial_Showing = true;
    service->ShowInterstitial(interstitial_adUnitId);
  } else {
    PrintStatus("interstitial not ready");
    // Repeated requests do not pile up loads: MayLoad() refuses while one is under way or waiting
    // for its retry.
    LoadInterstitial();
  }
}

// A video that cannot be shown now grants nothing, and the player is told so.
void Max_AdController::ShowRewarded_Ad(const std::string& Reward) {
  if (!ReadyToServe()) {
    TellAdsNotAvailable();
    return;
  }
  platform::services::MediationService* service = Service();
  if (service->IsRewardedAdReady(rewarded_adUnitId)) {
    // Stored before the video starts, because the reward handler reads it later to know what to
    // grant. A request that finds no video ready leaves the earlier key alone.
    RewardType = Reward;
    PrintStatus("ready to show rewarded ad");
    Ads_Calling_Manager::Flags(GetEngine()).Is_Rewarded_Showing = true;
    service->ShowRewardedAd(rewarded_adUnitId);
  } else {
    PrintStatus("not ready to show rewarded ad");
    LoadRewardedAd();
    TellAdsNotAvailable();
  }
}

void Max_AdController::ShowAppOpen_Ad() {
  if (!ReadyToServe()) return;
  platform::services::MediationService* service = Service();
  if (service->IsAppOpenAdReady(appOpen_AdUnitId)) {
    // Banner 1 makes way for the ad; AppOpenEnded() brings it back when the ad is hidden.
    Ads_Calling_Manager::HideBanner1(GetEngine());
    PrintStatus("ready to show open ad");
    service->ShowAppOpenAd(appOpen_AdUnitId);
  } else {
    PrintStatus("not ready to show open ad");
    LoadAppOpen();
  }
}

bool Max_AdController::CheckRewardedReady() {
  platform::services::MediationService* service = Service();
  // This asks about the loaded video alone. ShowRewarded_Ad() also needs the internet and started
  // formats, so true here does not promise a show.
  return service != nullptr && service->IsRewardedAdReady(rewarded_adUnitId);
}

void Max_AdController::TellAdsNotAvailable() {
  if (UIManager* ui = UIManager::Find(GetEngine())) ui->ShowAdsNotAvailable();
}

void Max_AdController::PrintStatus(const std::string& message) {
  GetLog().Info(message);
}

// --- content --------------------------------------------------------------------------------

void Max_AdController::Describe(platform::ClassBuilder<Max_AdController>& b) {
  using M = Max_AdController;
  // Sdk_Key is left out on purpose of its rule: it comes from the settings and not from a scene.
  // The unit ids listed here may hold scene values until Awake() reads the settings.
  b.Field("banner_AdUnitId", &M::banner_AdUnitId)
      .Field("mrect_AdUnitId", &M::mrect_AdUnitId)
      .Field("appOpen_AdUnitId", &M::appOpen_AdUnitId)
      .Field("interstitial_adUnitId", &M::interstitial_adUnitId)
      .Field("rewarded_adUnitId", &M::rewarded_adUnitId)
      .Method("Initialization", &M::Initialization)
      .Method("ShowBanner_Ad", &M::ShowBanner_Ad)
      .Method("HideBanner_Ad", &M::HideBanner_Ad)
      .Method("ShowMRect_Ad", &M::ShowMRect_Ad)
      .Method("HideMRect_Ad", &M::HideMRect_Ad)
      .Method("ShowInterstitial_Ad", &M::ShowInterstitial_Ad)
      .Method("ShowRewarded_Ad", &M::ShowRewarded_Ad)
      .Method("ShowAppOpen_Ad", &M::ShowAppOpen_Ad)
      .Method("InitializeBannerAds", &M::InitializeBannerAds)
      .Method("InitializeMRectAds", &M::InitializeMRectAds)
      .Method("InitializeAppOpenAD", &M::InitializeAppOpenAD)
      .Method("InitializeInterstitialAD", &M::InitializeInterstitialAD)
      .Method("InitializeRewardedAd", &M::InitializeRewardedAd)
      .Method("LoadAppOpen", &M::LoadAppOpen)
      .Method("LoadInterstitial", &M::LoadInterstitial)
      .Method("LoadRewardedAd", &M::LoadRewardedAd)
      .Method("Destroy_Banner_Ad", &M::Destroy_Banner_Ad)
      .Method("Destroy_MRect_Ad", &M::Destroy_MRect_Ad);
}
