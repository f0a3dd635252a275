// The primary ad network's app-open ad: one loaded ad kept ready, shown on the facade's request
// with every banner slot hidden, and replaced once it has been shown. One load at a time; a
// failed load is tried again with the next unit after the retry wait.
#include <string>

#include "game/ads/ad_revenue.h"
#include "game/ads/ads_calling_manager.h"
#include "game/ads/google_admob_controller.h"
#include "game/ads/max_ad_controller.h"
#include "platform/services/ad_network.h"

namespace {

using platform::services::AdError;
using platform::services::AdValue;
using platform::services::AppOpenAd;

}  // namespace

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
  if (appOpenAd) {
    PrintStatus("Ad already loaded. Ready to show.");
    return;
  }
  if (appOpenLoading_ || RetryOf(Slot::AppOpen).Pending() || !CanLoadAds()) return;
  platform::services::AdNetwork* network = Network();
  if (network == nullptr) return;
  const std::optional<std::string> unit = ChooseUnit(Slot::AppOpen);
  if (!unit) return;
  PrintStatus("Requesting App Open ad.");
  appOpenLoading_ = true;
  network->LoadAppOpenAd(
      *unit, platform::services::ScreenOrientation::LandscapeLeft, CreateAdRequest(),
      Guarded([this](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
        appOpenLoading_ = false;
        if (!ad) {
          PrintStatus("App open ad failed to load: " +
                      (error ? error->message : std::string("Unknown error")));
          Advance(Slot::AppOpen);
          RetryOf(Slot::AppOpen).Schedule(*this, FailuresOf(Slot::AppOpen), [this] {
            RequestAndLoadAppOpenAd();
          });
          return;
        }
        FailuresOf(Slot::AppOpen) = 0;
        appOpenAd = ad;
        PrintStatus("App Open ad loaded successfully.");
        AttachAppOpenHandlers(ad);
      }));
}

void GoogleAdMobController::AttachAppOpenHandlers(const std::shared_ptr<AppOpenAd>& ad) {
  const std::weak_ptr<AppOpenAd> weak = ad;
  // Events of an ad that has since been destroyed change nothing.
  auto current = [this, weak] {
    const std::shared_ptr<AppOpenAd> a = weak.lock();
    return a && a == appOpenAd;
  };
  ad->events.onOpened.Connect(*this, [this] {
    PrintStatus("App open ad opened.");
    OnAdOpeningEvent.Invoke();
  });
  ad->events.onClosed.Connect(*this, [this, current] {
    if (!current()) return;
    PrintStatus("App open ad closed.");
    OnAdClosedEvent.Invoke();
    appOpenAd = nullptr;
    AppOpenEnded();
  });
  ad->events.onFailedToShow.Connect(*this, [this, current](const AdError& error) {
    if (!current()) return;
    PrintStatus("App open ad failed to show: " + error.message);
    appOpenAd = nullptr;
    Advance(Slot::AppOpen);
    AppOpenEnded();
  });
  ad->events.onImpression.Connect(*this, [this] {
    PrintStatus("appOpenAd recorded an impression.");
    AdRevenue::Watched(GetEngine(), "user_watched_appopen_ad");
  });
  ad->events.onPaid.Connect(*this, [this, weak](const AdValue& value) {
    const std::shared_ptr<AppOpenAd> a = weak.lock();
    const std::string adapter = a ? a->GetResponseInfo().mediationAdapterClassName : "";
    AdRevenue::SendPrimaryImpression(GetEngine(), value, AppOpenAdUnitId, adapter);
  });
}

// The banners come back (unless the mediation rectangle covers their place) and the next
// app-open ad loads.
void GoogleAdMobController::AppOpenEnded() {
  platform::Engine& engine = GetEngine();
  if (!Max_AdController::Flags(engine).m_banner_2) {
    Ads_Calling_Manager::ShowBanner1(engine);
    Ads_Calling_Manager::ShowBanner2(engine);
  }
  RequestAndLoadAppOpenAd();
}

// An ad that can no longer be shown (expired) is dropped, so that a fresh one loads.
void GoogleAdMobController::ShowAppOpenAd() {
  if (!InternetStatus()) return;
  if (!IsAdsIntitialized) {
    Initialization();
    return;
  }
  if (appOpenAd && !appOpenAd->CanShowAd()) Destroy_AppOpenAd();
  if (!appOpenAd) {
    RequestAndLoadAppOpenAd();
    return;
  }
  platform::Engine& engine = GetEngine();
  Ads_Calling_Manager::HideBanner1(engine);
  Ads_Calling_Manager::HideBanner2(engine);
  Ads_Calling_Manager::HideMediumBanner1(engine);
  Ads_Calling_Manager::HideMediumBanner2(engine);
  const std::shared_ptr<AppOpenAd> ad = appOpenAd;  // its events may clear the field
  if (ad) ad->Show();
}

void GoogleAdMobController::Destroy_AppOpenAd() {
  if (!appOpenAd) return;
  const std::shared_ptr<AppOpenAd> ad = std::move(appOpenAd);
  appOpenAd = nullptr;
  ad->Destroy();
}
