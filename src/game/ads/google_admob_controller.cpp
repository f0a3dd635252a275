// The primary ad network's controller: registration, settings, start-up, the player's consent,
// the choice of ad units and what scenes may set and bind.
#include "game/ads/google_admob_controller.h"

#include <array>
#include <string_view>

#include "game/ads/ad_consent.h"
#include "game/ads/ad_settings.h"
#include "game/ads/ads_calling_manager.h"
#include "platform/app/application.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/services/ad_network.h"
#include "platform/services/service_set.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

// InternetStatus compares with >=, so a device reporting exactly 1024 MB passes and one reporting
// 1023 MB does not. Below it Initialization returns before it touches the network, while GDPR does
// not look at this limit.
constexpr int kLeastMemoryMB = 1024;
// The one keyword every ad request carries.
constexpr const char* kRequestKeyword = "cleaning game";

}  // namespace

// Where each slot finds its units: the real list, the sample unit, the index of the next unit,
// the field that keeps the unit of its latest request, and its settings key.
struct GoogleAdMobController::SlotInfo {
  // Pointers to members rather than to data: a row belongs to the class, and each use applies it
  // to the current object with this->*, so one static table serves ChooseUnit, Advance,
  // LatestUnitOf and the settings loop in Awake.
  std::vector<std::string> GoogleAdMobController::*list;
  std::string GoogleAdMobController::*sample;
  int GoogleAdMobController::*index;
  std::string GoogleAdMobController::*unitId;
  const char* what;
  const char* setting;
};

const GoogleAdMobController::SlotInfo& GoogleAdMobController::Info(Slot slot) {
  using G = GoogleAdMobController;
  // Rows stand in the order of the Slot enumerators, because Info indexes them by the enumerator's
  // value. A new slot needs its row at the same position and a larger kSlots; a row left out at
  // the end would hold null member pointers. The two rectangles share one sample unit but keep
  // their own list, index and latest unit.
  static const std::array<SlotInfo, kSlots> kInfo{{
      {&G::AdmobBanner_ID, &G::Test_Banner_ID, &G::bannerindex, &G::BannerAdUnitId, "banner",
       "ads.primary.units.Banner"},
      {&G::AdmobMediumRectangle_ID, &G::Test_MediumRectangle_ID, &G::leftMrectIndex,
       &G::MediumBannerAdUnitId, "medium rectangle", "ads.primary.units.MediumRectangle"},
      {&G::Right_AdmobMediumRectangle_ID, &G::Test_MediumRectangle_ID, &G::Right_MrectIndex,
       &G::MediumBannerAdUnitId_Right, "right medium rectangle",
       "ads.primary.units.RightMediumRectangle"},
      {&G::AdmobAppOpen_ID, &G::Test_AppOpen_ID, &G::AppOpenIndex, &G::AppOpenAdUnitId, "app-open",
       "ads.primary.units.AppOpen"},
      {&G::AdmobInterstital_ID, &G::Test_Interstital_ID, &G::interIndex, &G::InterstitialAdUnitId,
       "interstitial", "ads.primary.units.Interstitial"},
      {&G::AdmobRewarded_ID, &G::Test_Rewarded_ID, &G::RewardIndex, &G::RewardedAdUnitId,
       "rewarded", "ads.primary.units.Rewarded"},
      {&G::AdmobRewardedInterstitial_ID, &G::Test_RewardedInterstitial_ID, &G::RewardInterIndex,
       &G::RewardedInterAdUnitId, "rewarded interstitial",
       "ads.primary.units.RewardedInterstitial"},
  }};
  return kInfo[static_cast<std::size_t>(slot)];
}

// --- lifecycle ------------------------------------------------------------------------------

void GoogleAdMobController::Awake() {
  // The return comes before the facade registration, so a later copy cannot replace the live
  // controller in the facade's slot.
  if (!RegisterSingleton()) return;  // a later copy: its object is on its way out
  platform::Engine& engine = GetEngine();
  // The same object goes in twice: as the component whose lifetime the facade watches, and as the
  // routes it calls.
  Ads_Calling_Manager::SetPrimaryController(engine, *this, *this);
  AdSettings::Read(engine, "ads.testMode", isTestAds);
  // The settings are read here so that the lists are final before Start can lead to a first
  // request. A key that is absent leaves the list as the scene set it.
  for (std::size_t i = 0; i < kSlots; ++i) {
    const SlotInfo& info = Info(static_cast<Slot>(i));
    AdSettings::Read(engine, info.setting, this->*info.list);
  }
  AdSettings::Read(engine, "ads.primary.testDeviceHashes", testDeviceHashes_);
  // Loading needs two answers, network started and consent settled, which may arrive in either
  // order. Each one calls StartLoads: the first to arrive is turned back by CanLoadAds, the second
  // gets through.
  AdConsent::OnSettled(engine).Connect(*this, [this] { StartLoads(); });
}

void GoogleAdMobController::Start() {
  if (Find(GetEngine()) != this) return;  // a later copy starts nothing
  Initialization();
  GDPR();
  GetEngine().App().sleepTimeout = platform::SleepTimeout::NeverSleep;
}

// --- start-up -------------------------------------------------------------------------------

bool GoogleAdMobController::InternetStatus() {
  const platform::Application& app = GetEngine().App();
  return app.SystemMemorySizeMB() >= kLeastMemoryMB &&
         app.InternetReachability() != platform::NetworkReachability::NotReachable;
}

// The pointer is borrowed from the ServiceSet, which owns the network. The callbacks below ask for
// it again instead of capturing it, since they run later and must handle a null one anyway.
platform::services::AdNetwork* GoogleAdMobController::Network() {
  platform::services::AdNetwork* network =
      GetEngine().Context<platform::services::ServiceSet>().ads.get();
  if (network == nullptr && !toldNoNetwork_) {
    toldNoNetwork_ = true;
    GetLog().Info("No primary ad network in this run: its ads are not shown");
  }
  return network;
}

bool GoogleAdMobController::CanLoadAds() {
  return IsAdsIntitialized && AdConsent::CanRequestAds(GetEngine());
}

// The network starts once; every later call only asks for what is not loaded or loading yet.
void GoogleAdMobController::Initialization() {
  // Leaving here marks nothing as started, so a later call, once the internet is reachable, can
  // still start the network.
  if (!InternetStatus()) return;
  platform::services::AdNetwork* network = Network();
  if (network == nullptr) return;
  if (!IsAdsIntitialized && !initStarted_) {
    // Set before the call, not in the callback: IsAdsIntitialized stays false until the network
    // answers, and a second Initialization in between would otherwise start it again.
    initStarted_ = true;
    // Requested before Initialize, because the handlers change this component's fields without any
    // lock and so belong on the main thread.
    network->SetRaiseAdEventsOnMainThread(true);
    network->Initialize(Guarded([this] {
      PrintStatus("Mobile Ads Initilized");
      // Must come before StartLoads, which would otherwise return at once in CanLoadAds.
      IsAdsIntitialized = true;
      StartLoads();
    }));
  }
  StartLoads();
}

void GoogleAdMobController::StartLoads() {
  if (!CanLoadAds()) return;
  // An existing view counts as requested, so repeated calls do not ask for a second banner or left
  // rectangle. The app-open request is made on each pass that gets this far; the right rectangle
  // and the other full-screen formats are not requested from here.
  if (IsShowBanner && !bannerView) RequestBannerAd();
  RequestAndLoadAppOpenAd();
  if (!mediumBannerView) LoadMediumRectangleAd();
}

// --- consent --------------------------------------------------------------------------------
// Ads wait for the answer: they may load once the consent information is up to date and
// consent is not required, or once the player has dismissed the form. An update that fails
// leaves it to what the consent module already knows from an earlier run.

void GoogleAdMobController::GDPR() {
  platform::services::AdNetwork* network = Network();
  if (network == nullptr) return;
  platform::services::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugSettings.debugGeography = platform::services::DebugGeography::Disabled;
  // The device hashes go out only in test mode; otherwise the list stays empty even when the
  // settings supply one.
  if (isTestAds) parameters.debugSettings.testDeviceHashedIds = testDeviceHashes_;
  network->Consent().Update(
      parameters, Guarded([this](std::optional<platform::services::ConsentError> error) {
        if (!error) {
          OnConsentInfoUpdated();
          return;
        }
        GetLog().Error("Consent information update failed: " + error->message);
        platform::services::AdNetwork* net = Network();
        // Settling raises the signal connected in Awake, which starts the loads. When the consent
        // module does not allow requests, consent stays unsettled here and the loads keep waiting.
        if (net != nullptr && net->Consent().CanRequestAds()) AdConsent::Settle(GetEngine());
      }));
}

void GoogleAdMobController::OnConsentInfoUpdated() {
  platform::services::AdNetwork* network = Network();
  if (network == nullptr) return;
  platform::services::ConsentInfo& consent = network->Consent();
  // Read once, before settling, so that both decisions below rest on the same status. Any status
  // other than Required settles consent straight away.
  const bool required = consent.GetConsentStatus() == platform::services::ConsentStatus::Required;
  if (!required) AdConsent::Settle(GetEngine());
  // The form is loaded even when consent is not required; LoadConsentForm then keeps it without
  // showing it.
  if (consent.IsConsentFormAvailable()) {
    LoadConsentForm();
  } else if (required) {
    GetLog().Error("Consent is required but no consent form is available: no ads are requested");
  }
}

// The form is loaded again after each dismissal and shown again while consent is still required.
void GoogleAdMobController::LoadConsentForm() {
  platform::services::AdNetwork* network = Network();
  if (network == nullptr) return;
  network->Consent().LoadConsentForm(
      Guarded([this](std::shared_ptr<platform::services::ConsentForm> form,
                     std::optional<platform::services::ConsentError> error) {
        // A null form without an error counts as a failure too, hence the fallback text in the
        // log.
        if (error || !form) {
          GetLog().Error("Consent form failed to load: " +
                         (error ? error->message : std::string("no form")));
          return;
        }
        // Keeps the form alive after this callback returns, and releases the one from the previous
        // round.
        _consentForm = form;
        platform::services::AdNetwork* net = Network();
        if (net == nullptr) return;
        const platform::services::ConsentStatus status = net->Consent().GetConsentStatus();
        PrintStatus("Consent status: " + std::string(platform::services::ToString(status)));
        // This ends the cycle of loading and showing. For example, a form shown while Required is
        // dismissed and loaded again; if the status has changed by then, the new form is only
        // kept.
        if (status != platform::services::ConsentStatus::Required) return;
        form->Show(Guarded([this](std::optional<platform::services::ConsentError> dismissError) {
          // A form that failed neither settles consent nor loads another one, so the ads go on
          // waiting.
          if (dismissError) {
            GetLog().Error("Consent form failed: " + dismissError->message);
            return;
          }
          AdConsent::Settle(GetEngine());
          LoadConsentForm();
        }));
      }));
}

// --- ad units -------------------------------------------------------------------------------

std::optional<std::string> GoogleAdMobController::ChooseUnit(Slot slot) {
  const SlotInfo& info = Info(slot);
  std::string unit;
  if (isTestAds) {
    // Test mode touches neither the list nor the index, so an empty real list is no obstacle here.
    unit = this->*info.sample;
  } else {
    const std::vector<std::string>& list = this->*info.list;
    if (list.empty()) {
      bool& told = toldNoUnit_[static_cast<std::size_t>(slot)];
      if (!told) {
        told = true;
        GetLog().Warning(std::string("No ") + info.what + " ad unit is set (" + info.setting +
                         "): " + info.what + " ads are not requested");
      }
      // The slot's latest unit is left as it was, since no request follows.
      return std::nullopt;
    }
    int& index = this->*info.index;
    // The index is a public field and the list may come from the settings, so the two need not
    // agree. With three units, an index of 5 or -1 restarts at 0. Choosing does not move the
    // index; that is left to Advance.
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    unit = list[static_cast<std::size_t>(index)];
  }
  // Recorded for sample units as well, so LatestUnitOf matches the request in both modes.
  this->*info.unitId = unit;
  return unit;
}

void GoogleAdMobController::Advance(Slot slot) {
  const SlotInfo& info = Info(slot);
  int& index = this->*info.index;
  index += 1;
  // Wraps at the end: with three units the index runs 0, 1, 2, 0. With an empty list 1 >= 0 holds,
  // so it stays at 0.
  if (index >= static_cast<int>((this->*info.list).size())) index = 0;
}

// Refers to the live field, so the next ChooseUnit for the slot changes what the caller sees; take
// a copy to keep the unit of an earlier request.
const std::string& GoogleAdMobController::LatestUnitOf(Slot slot) const {
  return this->*Info(slot).unitId;
}

platform::services::AdRequest GoogleAdMobController::CreateAdRequest() const {
  platform::services::AdRequest request;
  request.AddKeyword(kRequestKeyword);
  return request;
}

void GoogleAdMobController::PrintStatus(const std::string& message) {
  GetLog().Info(message);
}

// --- content --------------------------------------------------------------------------------

void GoogleAdMobController::Describe(platform::ClassBuilder<GoogleAdMobController>& b) {
  using G = GoogleAdMobController;
  // The indices, latest units and loaded ads are run-time state and are not listed. ShowRewardedAd
  // and ShowRewardedInterstitialAd are not bound either: they take a function as their reward, so
  // code has to call them.
  b.Field("isTestAds", &G::isTestAds)
      .Field("Test_AppOpen_ID", &G::Test_AppOpen_ID)
      .Field("Test_Banner_ID", &G::Test_Banner_ID)
      .Field("Test_MediumRectangle_ID", &G::Test_MediumRectangle_ID)
      .Field("Test_Interstital_ID", &G::Test_Interstital_ID)
      .Field("Test_Rewarded_ID", &G::Test_Rewarded_ID)
      .Field("Test_RewardedInterstitial_ID", &G::Test_RewardedInterstitial_ID)
      .Field("AdmobAppOpen_ID", &G::AdmobAppOpen_ID)
      .Field("AdmobBanner_ID", &G::AdmobBanner_ID)
      .Field("AdmobMediumRectangle_ID", &G::AdmobMediumRectangle_ID)
      .Field("Right_AdmobMediumRectangle_ID", &G::Right_AdmobMediumRectangle_ID)
      .Field("AdmobInterstital_ID", &G::AdmobInterstital_ID)
      .Field("AdmobRewarded_ID", &G::AdmobRewarded_ID)
      .Field("AdmobRewardedInterstitial_ID", &G::AdmobRewardedInterstitial_ID)
      .Field("IsShowBanner", &G::IsShowBanner)
      .Field("LoadingCanvas", &G::LoadingCanvas)
      .Field("LoadingText", &G::LoadingText)
      .Field("OnAdLoadedEvent", &G::OnAdLoadedEvent)
      .Field("OnAdFailedToLoadEvent", &G::OnAdFailedToLoadEvent)
      .Field("OnAdOpeningEvent", &G::OnAdOpeningEvent)
      .Field("OnAdClosedEvent", &G::OnAdClosedEvent)
      .Method("Initialization", &G::Initialization)
      .Method("GDPR", &G::GDPR)
      .Method("ShowBannerAd", &G::ShowBannerAd)
      .Method("HideBannerAd", &G::HideBannerAd)
      .Method("ShowMediumRectangleAd", &G::ShowMediumRectangleAd)
      .Method("HideMediumRectangleAd", &G::HideMediumRectangleAd)
      .Method("ShowRightMediumRectangleAd", &G::ShowRightMediumRectangleAd)
      .Method("HideRightMediumRectangleAd", &G::HideRightMediumRectangleAd)
      .Method("RequestBannerAd", &G::RequestBannerAd)
      .Method("LoadMediumRectangleAd", &G::LoadMediumRectangleAd)
      .Method("Load_Right_MediumRectangleAd", &G::Load_Right_MediumRectangleAd)
      .Method("RequestAndLoadAppOpenAd", &G::RequestAndLoadAppOpenAd)
      .Method("ShowAppOpenAd", &G::ShowAppOpenAd)
      .Method("ShowInterstitialAd", &G::ShowInterstitialAd)
      .Method("ShowLoading", &G::ShowLoading)
      .Method("Destroy_BannerAd", &G::Destroy_BannerAd)
      .Method("Destroy_MediumBanner", &G::Destroy_MediumBanner)
      .Method("Destroy_Right_MediumBanner", &G::Destroy_Right_MediumBanner)
      .Method("Destroy_AppOpenAd", &G::Destroy_AppOpenAd)
      .Method("Destroy_InterstitialAd", &G::Destroy_InterstitialAd)
      .Method("Destroy_RewardedAd", &G::Destroy_RewardedAd)
      .Method("Destroy_RewardedInterAd", &G::Destroy_RewardedInterAd)
      .Method("PrintStatus", &G::PrintStatus);
}
