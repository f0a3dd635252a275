// The mediation controller's formats: the slot-2 banner and medium rectangle (bottom right), and
// the app-open, interstitial and rewarded ads kept loaded. Each format's handlers are attached
// once; a failed load is tried again after the retry wait; revenue goes to analytics.
#include <string>

#include "game/ads/ad_revenue.h"
#include "game/ads/ads_calling_manager.h"
#include "game/ads/app_open_toggle_manager.h"
#include "game/ads/max_ad_controller.h"
#include "game/ads/time_base_inter_ads.h"
#include "platform/engine.h"
#include "platform/services/mediation.h"

namespace {

using platform::services::MediationAdInfo;
using platform::services::MediationError;
using platform::services::MediationReward;

// After this many closed interstitials in a run the timed ones come twice as often.
constexpr int kClosedInterstitialsBeforeFaster = 10;
// In seconds, against the default TimeBaseInterAds::duration of 60.
constexpr float kFasterInterstitialInterval = 30.0f;

// The names stand in the order of Max_AdController::Format, from Banner at 0 to Rewarded at 4.
// There is no range check, so a new format needs an entry here, in UnitSetting() and in kFormats.
const char* FormatName(std::size_t format) {
  static const char* const kNames[] = {"banner", "medium rectangle", "app-open", "interstitial",
                                       "rewarded"};
  return kNames[format];
}

// Same order as FormatName(). The keys serve the warning in HasUnit(); Awake() spells them out
// again to read the values, so a renamed key must change in both places.
const char* UnitSetting(std::size_t format) {
  static const char* const kKeys[] = {
      "ads.mediation.units.Banner", "ads.mediation.units.MediumRectangle",
      "ads.mediation.units.AppOpen", "ads.mediation.units.Interstitial",
      "ads.mediation.units.Rewarded"};
  return kKeys[format];
}

}  // namespace

// --- units and loads ------------------------------------------------------------------------

const std::string& Max_AdController::UnitOf(Format format) const {
  switch (format) {
    case Format::Banner:
      return banner_AdUnitId;
    case Format::MRec:
      return mrect_AdUnitId;
    case Format::AppOpen:
      return appOpen_AdUnitId;
    case Format::Interstitial:
      return interstitial_adUnitId;
    case Format::Rewarded:
      return rewarded_adUnitId;
  }
  // Reached only by a value outside the enumerators; it gives the function a result on that path
  // too.
  return rewarded_adUnitId;
}

bool Max_AdController::HasUnit(Format format) {
  if (!UnitOf(format).empty()) return true;
  // A reference into the array, so setting it silences later warnings for this format alone.
  // Format::MRec has index 1 and gives "No medium rectangle ad unit is set
  // (ads.mediation.units.MediumRectangle)", followed by the rest of the text.
  bool& told = toldNoUnit_[Index(format)];
  if (!told) {
    told = true;
    const char* name = FormatName(Index(format));
    GetLog().Warning(std::string("No ") + name + " ad unit is set (" + UnitSetting(Index(format)) +
                     "): mediation " + name + " ads are not requested");
  }
  return false;
}

bool Max_AdController::MayLoad(Format format) {
  // The order matters: HasUnit() may log, so it is asked only when a load could otherwise start.
  // After a true result the caller may use Service() without a null check.
  return formatsStarted_ && !loading_[Index(format)] && !RetryOf(format).Pending() &&
         HasUnit(format) && Service() != nullptr;
}

// --- banner and medium rectangle ------------------------------------------------------------

void Max_AdController::InitializeBannerAds() {
  // This is both the first start and the retry after a failed load, so it must bear being called
  // again. With a load under way or a retry waiting it does nothing.
  if (!MayLoad(Format::Banner)) return;
  AttachBannerHandlers();
  // The handlers and the loading mark come before the request. If the service reports a result
  // from inside the call, the handler is there to hear it, and its cleared mark is not
  // overwritten.
  SetLoading(Format::Banner, true);
  platform::services::MediationService* service = Service();
  service->CreateBanner(banner_AdUnitId, platform::services::AdPosition::BottomRight);
  service->SetBannerBackgroundColor(banner_AdUnitId, platform::Color{0.0f, 0.0f, 0.0f, 1.0f});
}

void Max_AdController::InitializeMRectAds() {
  // The same steps as for the banner, with the rectangle's own loading mark, retry and handlers,
  // so a failure of one does not hold up the other.
  if (!MayLoad(Format::MRec)) return;
  AttachMRecHandlers();
  SetLoading(Format::MRec, true);
  Service()->CreateMRec(mrect_AdUnitId, platform::services::AdPosition::BottomRight);
}

void Max_AdController::Destroy_Banner_Ad() {
  platform::services::MediationService* service = Service();
  if (service == nullptr) return;
  service->DestroyBanner(banner_AdUnitId);
  // A load cut short by the destroy may never report back; without this the mark could stay set
  // and MayLoad() would refuse a new banner.
  SetLoading(Format::Banner, false);
}

void Max_AdController::Destroy_MRect_Ad() {
  platform::services::MediationService* service = Service();
  if (service == nullptr) return;
  service->DestroyMRec(mrect_AdUnitId);
  SetLoading(Format::MRec, false);
}

void Max_AdController::AttachBannerHandlers() {
  // The Initialize methods run again on a retry or when called by name. Connecting twice would run
  // each handler twice and send the same revenue twice.
  if (attached_[Index(Format::Banner)]) return;
  attached_[Index(Format::Banner)] = true;
  platform::services::MediationAdEvents& events = Service()->bannerEvents;
  events.onLoaded.Connect(*this, [this](const std::string& unit, const MediationAdInfo&) {
    // The event names the unit it is about, and results for another unit must not touch this
    // format's mark or count.
    if (unit != banner_AdUnitId) return;
    SetLoading(Format::Banner, false);
    PrintStatus("Banner is loaded");
    retryAttempt_banner = 0;
  });
  events.onLoadFailed.Connect(*this, [this](const std::string& unit, const MediationError&) {
    if (unit != banner_AdUnitId) return;
    // The mark is cleared because the load is over; left set, it would make MayLoad() refuse the
    // scheduled InitializeBannerAds().
    SetLoading(Format::Banner, false);
    RetryOf(Format::Banner).Schedule(*this, retryAttempt_banner, [this] { InitializeBannerAds(); });
  });
  // Revenue is not filtered by unit: each payment reported through these events is sent on.
  events.onRevenuePaid.Connect(*this, [this](const std::string&, const MediationAdInfo& info) {
    Revenue(info, "user_watched_banner_ad");
  });
}

void Max_AdController::AttachMRecHandlers() {
  if (attached_[Index(Format::MRec)]) return;
  attached_[Index(Format::MRec)] = true;
  platform::services::MediationAdEvents& events = Service()->mrecEvents;
  events.onLoaded.Connect(*this, [this](const std::string& unit, const MediationAdInfo&) {
    if (unit != mrect_AdUnitId) return;
    SetLoading(Format::MRec, false);
    PrintStatus("Mrect is loaded");
    // A success ends the streak, so the next failure counts as the first again and gets the
    // shortest wait.
    retryAttempt_mrec = 0;
  });
  events.onLoadFailed.Connect(*this, [this](const std::string& unit, const MediationError&) {
    if (unit != mrect_AdUnitId) return;
    SetLoading(Format::MRec, false);
    // The retry goes through InitializeMRectAds(), which creates the rectangle again; the
    // full-screen formats retry only their load.
    RetryOf(Format::MRec).Schedule(*this, retryAttempt_mrec, [this] { InitializeMRectAds(); });
  });
  events.onRevenuePaid.Connect(*this, [this](const std::string&, const MediationAdInfo& info) {
    Revenue(info, "user_watched_bigbanner_ad");
  });
}

// --- app-open -------------------------------------------------------------------------------

void Max_AdController::InitializeAppOpenAD() {
  // Attaching handlers uses the service, so null is ruled out here. MayLoad() is asked later, in
  // LoadAppOpen(), so the handlers are attached even when the load is refused.
  if (Service() == nullptr) return;
  AttachAppOpenHandlers();
  LoadAppOpen();
}

void Max_AdController::LoadAppOpen() {
  // Calls come from the start, the retry, the end of an ad and a show request that found none
  // ready. This check keeps them to one load at a time.
  if (!MayLoad(Format::AppOpen)) return;
  SetLoading(Format::AppOpen, true);
  Service()->LoadAppOpenAd(appOpen_AdUnitId);
}

// A failure streak shows banner 1 and restarts the focus timer once, at its first failure.
void Max_AdController::AttachAppOpenHandlers() {
  if (attached_[Index(Format::AppOpen)]) return;
  attached_[Index(Format::AppOpen)] = true;
  platform::services::MediationAdEvents& events = Service()->appOpenEvents;
  events.onLoaded.Connect(*this, [this](const std::string& unit, const MediationAdInfo&) {
    if (unit != appOpen_AdUnitId) return;
    SetLoading(Format::AppOpen, false);
    PrintStatus("app open loaded");
    retryAttempt_appOpen = 0;
  });
  events.onLoadFailed.Connect(*this, [this](const std::string& unit, const MediationError&) {
    if (unit != appOpen_AdUnitId) return;
    SetLoading(Format::AppOpen, false);
    RetryOf(Format::AppOpen).Schedule(*this, retryAttempt_appOpen, [this] { LoadAppOpen(); });
    // Tested after Schedule(), when the count already includes this failure. The first failure
    // gives 1 and runs AppOpenEnded(); a second in a row gives 2 and only waits for its retry.
    if (retryAttempt_appOpen == 1) AppOpenEnded();
  });
  events.onHidden.Connect(*this, [this](const std::string& unit, const MediationAdInfo&) {
    if (unit != appOpen_AdUnitId) return;
    LoadAppOpen();
    AppOpenEnded();
  });
  events.onRevenuePaid.Connect(*this, [this](const std::string&, const MediationAdInfo& info) {
    Revenue(info, "user_watched_appopen_ad");
  });
}

void Max_AdController::AppOpenEnded() {
  platform::Engine& engine = GetEngine();
  // The toggle manager may be absent; banner 1 is shown either way.
  if (AppOpenToggleManager* toggle = AppOpenToggleManager::Find(engine)) {
    toggle->timerIsRunning = true;
  }
  Ads_Calling_Manager::ShowBanner1(engine);
}

// --- interstitial ---------------------------------------------------------------------------

void Max_AdController::InitializeInterstitialAD() {
  // Same order as for app-open: service check, handlers, then the load.
  if (Service() == nullptr) return;
  AttachInterstitialHandlers();
  LoadInterstitial();
}

void Max_AdController::LoadInterstitial() {
  if (!MayLoad(Format::Interstitial)) return;
  SetLoading(Format::Interstitial, true);
  Service()->LoadInterstitial(interstitial_adUnitId);
}

void Max_AdController::AttachInterstitialHandlers() {
  if (attached_[Index(Format::Interstitial)]) return;
  attached_[Index(Format::Interstitial)] = true;
  platform::services::MediationAdEvents& events = Service()->interstitialEvents;
  events.onLoaded.Connect(*this, [this](const std::string& unit, const MediationAdInfo&) {
    if (unit != interstitial_adUnitId) return;
    SetLoading(Format::Interstitial, false);
    PrintStatus("interstitial is loaded");
    retryAttempt_inter = 0;
  });
  events.onLoadFailed.Connect(*this, [this](const std::string& unit, const MediationError&) {
    if (unit != interstitial_adUnitId) return;
    SetLoading(Format::Interstitial, false);
    // The wait depends on the count of failures in a row, which onLoaded sets back to 0.
    RetryOf(Format::Interstitial).Schedule(*this, retryAttempt_inter, [this] {
      LoadInterstitial();
    });
  });
  events.onDisplayFailed.Connect(
      *this, [this](const std::string& unit, const MediationError&, const MediationAdInfo&) {
        // A failed display ends the request as a close does, but with false, so it is not counted
        // as a closed interstitial.
        if (unit == interstitial_adUnitId) InterstitialEnded(false);
      });
  events.onHidden.Connect(*this, [this](const std::string& unit, const MediationAdInfo&) {
    if (unit == interstitial_adUnitId) InterstitialEnded(true);
  });
  events.onRevenuePaid.Connect(*this, [this](const std::string&, const MediationAdInfo& info) {
    Revenue(info, "user_watched_interstitial_ad");
  });
}

// The next interstitial loads and the interstitial timer runs again; a closed one also counts
// towards the faster timer and asks for an app-open ad.
void Max_AdController::InterstitialEnded(bool closed) {
  platform::Engine& engine = GetEngine();
  // The shown ad is used up and its loading mark was cleared when it loaded, so the next load can
  // start now.
  LoadInterstitial();
  Ads_Calling_Manager::Flags(engine).Is_Interstitial_Showing = false;
  TimeBaseInterAds* timed = TimeBaseInterAds::Find(engine);
  // The timed interstitial stopped its timer when it ran out; without this line no further one
  // would come after an ad that was shown.
  if (timed != nullptr) timed->timerIsRunning = true;
  if (!closed) return;
  int& closedInRun = TimeBaseInterAds::AdCounter(engine);
  // The count goes up even when there is no timer object, since it belongs to the engine and not
  // to the timer.
  closedInRun += 1;
  // The tenth close leaves the interval alone; the eleventh sets it to 30. TimeBaseInterAds copies
  // duration into timeRemaining before it shows its ad, so if the eleventh was a timed one, the
  // wait after it still runs the old 60 and the next one is 30.
  if (closedInRun > kClosedInterstitialsBeforeFaster && timed != nullptr) {
    timed->duration = kFasterInterstitialInterval;
  }
  Ads_Calling_Manager::showAppOpen(engine);
}

// --- rewarded -------------------------------------------------------------------------------

void Max_AdController::InitializeRewardedAd() {
  // The handlers need the service, and they must be attached before the load whose result they
  // take.
  if (Service() == nullptr) return;
  AttachRewardedHandlers();
  LoadRewardedAd();
}

void Max_AdController::LoadRewardedAd() {
  // A show request with no video ready also lands here, so a load already under way is left to
  // finish.
  if (!MayLoad(Format::Rewarded)) return;
  SetLoading(Format::Rewarded, true);
  Service()->LoadRewardedAd(rewarded_adUnitId);
}

void Max_AdController::AttachRewardedHandlers() {
  if (attached_[Index(Format::Rewarded)]) return;
  attached_[Index(Format::Rewarded)] = true;
  platform::services::MediationAdEvents& events = Service()->rewardedEvents;
  events.onLoaded.Connect(*this, [this](const std::string& unit, const MediationAdInfo&) {
    if (unit != rewarded_adUnitId) return;
    SetLoading(Format::Rewarded, false);
    PrintStatus("rewarded is loaded");
    retryAttempt_rewarded = 0;
  });
  events.onLoadFailed.Connect(*this, [this](const std::string& unit, const MediationError&) {
    if (unit != rewarded_adUnitId) return;
    SetLoading(Format::Rewarded, false);
    RetryOf(Format::Rewarded).Schedule(*this, retryAttempt_rewarded, [this] { LoadRewardedAd(); });
  });
  // Shared by a failed display and a close. The handlers capture it by copy because this local is
  // gone once the method returns; the copy holds just the controller's pointer.
  auto ended = [this] {
    LoadRewardedAd();
    Ads_Calling_Manager::Flags(GetEngine()).Is_Rewarded_Showing = false;
  };
  events.onDisplayFailed.Connect(
      *this, [this, ended](const std::string& unit, const MediationError&, const MediationAdInfo&) {
        if (unit == rewarded_adUnitId) ended();
      });
  events.onHidden.Connect(*this, [this, ended](const std::string& unit, const MediationAdInfo&) {
    if (unit == rewarded_adUnitId) ended();
  });
  events.onRevenuePaid.Connect(*this, [this](const std::string&, const MediationAdInfo& info) {
    Revenue(info, "user_watched_rewarded_ad");
  });
  events.onRewardReceived.Connect(
      *this, [this](const std::string& unit, const MediationReward&, const MediationAdInfo&) {
        if (unit != rewarded_adUnitId) return;
        GetLog().Error("Reward Completed");
        // The reward is granted on this event and not on the close, so a video that ends without
        // it gives nothing. What is granted follows the key stored by ShowRewarded_Ad(); the
        // service's own reward data is ignored.
        Ads_Calling_Manager::GiveRewardedAd_Reward(GetEngine(), RewardType);
      });
}

void Max_AdController::Revenue(const MediationAdInfo& info, const char* watchedEvent) {
  // Each payment makes two reports: the impression with the service's ad data, and a plain event
  // named by format, such as "user_watched_banner_ad".
  AdRevenue::SendMediationImpression(GetEngine(), info);
  AdRevenue::Watched(GetEngine(), watchedEvent);
}
