// The primary ad network's full-screen flows for interstitial, rewarded and rewarded interstitial
// ads: the loading panel goes up, the ad is requested, and it shows two seconds after it loaded;
// a load that fails says so on the panel, and a flow that hears nothing for ten seconds closes
// the panel.
#include <sstream>
#include <string>

#include "game/ads/ad_revenue.h"
#include "game/ads/google_admob_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/services/ad_network.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

using platform::services::AdError;
using platform::services::AdReward;
using platform::services::AdValue;
using platform::services::InterstitialAd;
using platform::services::RewardedAd;
using platform::services::RewardedInterstitialAd;

constexpr const char* kPleaseWait = "Please Wait Loading Ads...";
constexpr const char* kNotAvailable = "Ads Not Available This Time...";
constexpr const char* kCheckInternet = "Please Check Internet Connection...";
// An ad that loads 3 seconds after the request shows at 5 seconds. The loading timeout counts from
// the request as well, so it first looks at the panel at 10 seconds and would close it at 11.
constexpr float kShowDelay = 2.0f;
constexpr float kMessageSeconds = 2.0f;
constexpr float kLoadingTimeout = 10.0f;
constexpr float kTimeoutMessageSeconds = 1.0f;

// The texts of one full-screen format (null: the format logs nothing for that event).
struct FullScreenTexts {
  // The initializers below are positional, so a new field must be added at the same place in all
  // three tables. Only clicked and watchedEvent are tested for null before use. failedToLoad and
  // failedToShow are joined to a std::string and must never be null.
  const char* requesting;
  const char* failedToLoad;
  const char* loaded;
  const char* opening;
  const char* closed;
  const char* impression;
  const char* clicked;
  const char* failedToShow;
  const char* watchedEvent;
};

constexpr FullScreenTexts kInterstitialTexts{
    "Requesting Interstitial ad.",
    "Interstitial ad failed to load with error: ",
    "Interstitial ad loaded.",
    "Interstitial ad opening.",
    "Interstitial ad closed.",
    "Interstitial ad recorded an impression.",
    "Interstitial ad recorded a click.",
    "Interstitial ad failed to show with error: ",
    nullptr,
};

constexpr FullScreenTexts kRewardedTexts{
    "Requesting Rewarded ad.",       "Rewarded ad failed to load with error: ",
    "Rewarded ad loaded.",           "Rewarded ad opening.",
    "Rewarded ad closed.",           "Rewarded ad recorded an impression.",
    "Rewarded ad recorded a click.", "Rewarded ad failed to show with error: ",
    "user_watched_rewarded_ad",
};

constexpr FullScreenTexts kRewardedInterTexts{
    "Requesting Rewarded Interstitial ad.",
    "Rewarded interstitial ad failed to load with error: ",
    "Rewarded interstitial ad loaded.",
    "Rewarded interstitial ad opening.",
    "Rewarded Interstitial dismissed.",
    "RewardedInterstitial ad recorded an impression.",
    nullptr,
    "Rewarded interstitial ad failed to show with error: ",
    "user_watched_RewardedInterstitial_ad",
};

// A load can fail without an error object; the log then says "Unknown error".
std::string Message(const std::optional<AdError>& error) {
  return error ? error->message : std::string("Unknown error");
}

// A reward amount as text: "1", "2.5".
std::string AmountText(double amount) {
  // The stream's default format keeps six significant digits and drops trailing zeros, so 1.0
  // gives "1" and 1234567 gives "1.23457e+06".
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

// --- show operations ------------------------------------------------------------------------

void GoogleAdMobController::ShowInterstitialAd() {
  // Without internet this format ends silently, before the panel goes up; the rewarded kinds raise
  // the panel first and explain.
  if (!InternetStatus()) return;
  if (!IsAdsIntitialized) {
    Initialization();
    return;
  }
  ShowLoading(true);
  // Read before the request, because ShowFullScreen sets the flag later. The timeout must know
  // whether an interstitial had been shown before this flow, not during it.
  const bool shownBefore = _isInterstitialShown;
  RequestFullScreen(Slot::Interstitial);
  // The timeout starts even when the request was refused at once. In that case the message closes
  // the panel after 2 seconds, and the timeout finds it inactive at 10 seconds and leaves the ads
  // alone.
  StartRoutine(LoadingTimeout(shownBefore));
}

void GoogleAdMobController::ShowRewardedAd(std::function<void()> reward) {
  // The callback is kept in a field because the reward is granted long after this call returns.
  // The field is read at that moment, so a later call replaces the callback that will run.
  rewardType = std::move(reward);
  ShowRewardedKind(Slot::Rewarded, _isRewardedShown);
}

void GoogleAdMobController::ShowRewardedInterstitialAd(std::function<void()> reward) {
  RewardedInter_rewardType = std::move(reward);
  ShowRewardedKind(Slot::RewardedInterstitial, _isRewardedInterShown);
}

// The rewarded kinds' flow: the loading panel at once, then the internet message, the start-up,
// or the request with its loading timeout. shown is the slot's shown-flag, read when requesting.
void GoogleAdMobController::ShowRewardedKind(Slot slot, const bool& shown) {
  // The panel must be up before the internet check, since the message of InternetMessage is
  // written on it.
  ShowLoading(true);
  if (!InternetStatus()) {
    StartRoutine(InternetMessage());
    return;
  }
  if (!IsAdsIntitialized) {
    // No request follows on this path, so no routine would take the panel down later.
    ShowLoading(false);
    Initialization();
    return;
  }
  const bool shownBefore = shown;
  RequestFullScreen(slot);
  StartRoutine(LoadingTimeout(shownBefore));
}

// The parameter is the panel's new state: true raises it, false takes it down. Both ways reset the
// text to the waiting message, so a flow never opens with the previous flow's failure text, and a
// caller with its own message must set it after this call. Without a canvas the text stays
// untouched too.
void GoogleAdMobController::ShowLoading(bool name) {
  PrintStatus("show Loading Called");
  if (!LoadingCanvas) return;
  LoadingCanvas->Object().SetActive(name);
  SetLoadingText(kPleaseWait);
}

void GoogleAdMobController::SetLoadingText(const char* text) {
  if (LoadingText) LoadingText->text = text;
}

// --- requests -------------------------------------------------------------------------------

// A request that cannot be made (ads may not load yet, no unit) goes straight to the panel's
// "not available" message.
void GoogleAdMobController::RequestFullScreen(Slot slot) {
  // The old ad goes first, even if no new request can be made. Until the answer arrives the slot
  // is empty and CanShow returns false for it.
  DestroyFullScreen(slot);
  const FullScreenTexts& texts = slot == Slot::Interstitial ? kInterstitialTexts
                                 : slot == Slot::Rewarded   ? kRewardedTexts
                                                            : kRewardedInterTexts;
  PrintStatus(texts.requesting);
  // "May not load yet" and "no network" both become a null pointer here and then an empty unit, so
  // one test covers every refusal. Past that test both network and *unit can be used without
  // further checks.
  platform::services::AdNetwork* network = CanLoadAds() ? Network() : nullptr;
  const std::optional<std::string> unit =
      network != nullptr ? ChooseUnit(slot) : std::optional<std::string>();
  if (!unit) {
    StartRoutine(ShowWhenLoaded(slot, false));
    return;
  }
  // One generic answer serves the three ad types; field is the member that owns the loaded ad. The
  // texts are captured by value because the answer can run after this method has returned. A
  // failure schedules no retry, unlike the app-open ad: the next show call makes the next request.
  auto answer = [this, slot, texts](auto ad, const std::optional<AdError>& error, auto& field) {
    if (!ad) {
      PrintStatus(texts.failedToLoad + Message(error));
      StartRoutine(ShowWhenLoaded(slot, false));
      return;
    }
    // The field must be filled before ShowWhenLoaded starts, because that routine finds the ad
    // through CanShow and not through a parameter.
    field = ad;
    PrintStatus(texts.loaded);
    AttachFullScreenHandlers(slot, *ad);
    StartRoutine(ShowWhenLoaded(slot, true));
  };
  const platform::services::AdRequest request = CreateAdRequest();
  switch (slot) {
    case Slot::Interstitial:
      network->LoadInterstitialAd(
          *unit, request,
          Guarded([this, answer](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
            answer(ad, e, interstitialAd);
          }));
      break;
    case Slot::Rewarded:
      network->LoadRewardedAd(
          *unit, request,
          Guarded([this, answer](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
            answer(ad, e, rewardedAd);
          }));
      break;
    // Every other slot lands here, so only the three full-screen slots may be passed in.
    default:
      network->LoadRewardedInterstitialAd(
          *unit, request,
          Guarded(
              [this, answer](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> e) {
                answer(ad, e, rewardedInterstitialAd);
              }));
      break;
  }
}

void GoogleAdMobController::AttachFullScreenHandlers(Slot slot,
                                                     platform::services::FullScreenAd& ad) {
  const FullScreenTexts& texts = slot == Slot::Interstitial ? kInterstitialTexts
                                 : slot == Slot::Rewarded   ? kRewardedTexts
                                                            : kRewardedInterTexts;
  ad.events.onOpened.Connect(*this, [this, texts] {
    PrintStatus(texts.opening);
    OnAdOpeningEvent.Invoke();
  });
  ad.events.onClosed.Connect(*this, [this, slot, texts] {
    PrintStatus(texts.closed);
    // Only the interstitial is dropped on closing. A closed rewarded ad stays in its field until
    // the next request for the slot or a loading timeout destroys it.
    if (slot == Slot::Interstitial) Destroy_InterstitialAd();  // no stale ad is kept
    if (slot == Slot::Rewarded) OnAdClosedEvent.Invoke();
  });
  ad.events.onImpression.Connect(*this, [this, texts] {
    PrintStatus(texts.impression);
    if (texts.watchedEvent != nullptr) AdRevenue::Watched(GetEngine(), texts.watchedEvent);
  });
  if (texts.clicked != nullptr) {
    ad.events.onClicked.Connect(*this, [this, texts] { PrintStatus(texts.clicked); });
  }
  // The slot moves on to another unit, but nothing is requested here and the field keeps the ad;
  // the next RequestFullScreen destroys it.
  ad.events.onFailedToShow.Connect(*this, [this, slot, texts](const AdError& error) {
    PrintStatus(texts.failedToShow + error.message);
    Advance(slot);
  });
  // Only the paid handler may stand below this return; a handler meant for all three formats
  // belongs above it.
  if (slot == Slot::Interstitial) return;  // an interstitial reports no paid value
  // The handler lives in the ad's own signal, so the ad is there whenever it runs.
  ad.events.onPaid.Connect(*this, [this, slot, &ad](const AdValue& value) {
    AdRevenue::SendPrimaryImpression(GetEngine(), value, LatestUnitOf(slot),
                                     ad.GetResponseInfo().mediationAdapterClassName);
  });
}

// --- the show routine and the timeouts ------------------------------------------------------

bool GoogleAdMobController::CanShow(Slot slot) const {
  // False for an empty field as well as for an ad that can no longer be shown, so a true result
  // also means that the field may be dereferenced.
  switch (slot) {
    case Slot::Interstitial:
      return interstitialAd && interstitialAd->CanShowAd();
    case Slot::Rewarded:
      return rewardedAd && rewardedAd->CanShowAd();
    default:
      return rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
  }
}

// Call this only right after CanShow returned true for the slot: the ad is dereferenced without a
// null check.
void GoogleAdMobController::ShowFullScreen(Slot slot) {
  switch (slot) {
    case Slot::Interstitial: {
      _isInterstitialShown = true;
      // The local pointer keeps the ad alive through Show, since its closed event empties the
      // field by way of Destroy_InterstitialAd.
      const std::shared_ptr<InterstitialAd> ad = interstitialAd;
      ad->Show();
      break;
    }
    case Slot::Rewarded: {
      _isRewardedShown = true;
      const std::shared_ptr<RewardedAd> ad = rewardedAd;
      ad->Show(Guarded([this](const AdReward& reward) {
        // The game's callback runs before the log line and may be empty. An amount of 2.5 is
        // logged as "Rewarded ad granted a reward: 2.5".
        if (rewardType) rewardType();
        PrintStatus("Rewarded ad granted a reward: " + AmountText(reward.amount));
      }));
      break;
    }
    default: {
      _isRewardedInterShown = true;
      const std::shared_ptr<RewardedInterstitialAd> ad = rewardedInterstitialAd;
      ad->Show(Guarded([this](const AdReward&) {
        if (RewardedInter_rewardType) RewardedInter_rewardType();
      }));
      break;
    }
  }
}

platform::Routine GoogleAdMobController::ShowWhenLoaded(Slot slot, bool available) {
  if (!available) {
    // The panel is already up on this path; only its text changes before it closes two seconds
    // later.
    SetLoadingText(kNotAvailable);
    co_await platform::WaitRealSeconds{kMessageSeconds};
    ShowLoading(false);
    co_return;
  }
  if (!CanShow(slot)) co_return;  // the loading timeout closes the panel
  co_await platform::WaitRealSeconds{kShowDelay};
  // The ad is checked again because a new request or a timeout can destroy it during the wait. If
  // it loads at 9.5 seconds, its show is due at 11.5, but the timeout empties the field at 11 and
  // the routine ends here.
  if (!CanShow(slot)) co_return;
  ShowFullScreen(slot);
  // Taking the panel down also tells the pending LoadingTimeout that the flow has finished.
  ShowLoading(false);
}

platform::Routine GoogleAdMobController::LoadingTimeout(bool shownBefore) {
  co_await platform::WaitRealSeconds{kLoadingTimeout};
  // The panel's state is the only sign of progress: finished flows have hidden it, and then no ad
  // is destroyed.
  if (!LoadingCanvas || !LoadingCanvas->Object().ActiveSelf()) co_return;
  // The text changes only if this format had not been shown before the flow began; otherwise the
  // waiting message stays for the last second.
  if (!shownBefore) SetLoadingText(kNotAvailable);
  co_await platform::WaitRealSeconds{kTimeoutMessageSeconds};
  ShowLoading(false);
  // All four ads are dropped, whichever slot timed out, including a ready app-open ad. The emptied
  // fields also stop a ShowWhenLoaded that is still waiting.
  Destroy_RewardedInterAd();
  Destroy_RewardedAd();
  Destroy_InterstitialAd();
  Destroy_AppOpenAd();
}

platform::Routine GoogleAdMobController::InternetMessage() {
  SetLoadingText(kCheckInternet);
  co_await platform::WaitRealSeconds{kMessageSeconds};
  ShowLoading(false);
}

// --- destroy --------------------------------------------------------------------------------

void GoogleAdMobController::DestroyFullScreen(Slot slot) {
  switch (slot) {
    case Slot::Interstitial:
      Destroy_InterstitialAd();
      break;
    case Slot::Rewarded:
      Destroy_RewardedAd();
      break;
    default:
      Destroy_RewardedInterAd();
      break;
  }
}

void GoogleAdMobController::Destroy_InterstitialAd() {
  if (!interstitialAd) return;
  // The field is emptied before Destroy, so code that runs during the destruction already finds
  // the slot free, while the local pointer keeps the ad alive until the call returns. A second
  // call does nothing. The other two destroy methods follow the same order.
  const std::shared_ptr<InterstitialAd> ad = std::move(interstitialAd);
  interstitialAd = nullptr;
  ad->Destroy();
}

void GoogleAdMobController::Destroy_RewardedAd() {
  if (!rewardedAd) return;
  const std::shared_ptr<RewardedAd> ad = std::move(rewardedAd);
  rewardedAd = nullptr;
  ad->Destroy();
}

void GoogleAdMobController::Destroy_RewardedInterAd() {
  if (!rewardedInterstitialAd) return;
  const std::shared_ptr<RewardedInterstitialAd> ad = std::move(rewardedInterstitialAd);
  rewardedInterstitialAd = nullptr;
  ad->Destroy();
}
