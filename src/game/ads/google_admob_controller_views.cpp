// The primary ad network's banner views: the slot-1 banner (top right) and the left (bottom left)
// and right (bottom right) medium rectangles. A view is requested only when it is not there yet;
// the rectangles load hidden and show on request. A failed load asks for the next unit of the
// list after the retry wait.
#include <string>

#include "game/ads/ad_revenue.h"
#include "game/ads/google_admob_controller.h"
#include "platform/services/ad_network.h"

namespace {

using platform::services::AdError;
using platform::services::AdValue;
using platform::services::BannerView;

// The texts of one kind of view.
struct ViewTexts {
  // The initializers below follow this field order. No field is tested for null before use, so
  // each table must fill them all.
  const char* requesting;
  const char* loaded;
  const char* failed;
  const char* impression;
  const char* clicked;
  const char* opening;
  const char* closed;
  const char* watchedEvent;
};

constexpr ViewTexts kBannerTexts{
    "Requesting Banner ad.",
    "Banner ad loaded.",
    "Banner ad failed to load with error: ",
    "Banner ad recorded an impression.",
    "Banner ad recorded a click.",
    "Banner ad opening.",
    "Banner ad closed.",
    "user_watched_banner_ad",
};

// Both rectangles share these texts, so their log lines look alike except for the request line,
// which RequestView words differently for the right one.
constexpr ViewTexts kRectangleTexts{
    "Requesting Medium Rectangle ad.",
    "Medium Rectangle ad loaded.",
    "Medium Rectangle ad failed to load with error: ",
    "Medium Rectangle ad recorded an impression.",
    "Medium Rectangle ad recorded a click.",
    "Medium Rectangle ad opening.",
    "Medium Rectangle ad closed.",
    "user_watched_medium_banner_ad",
};

}  // namespace

// Returns a reference to the owning field, so RequestView can store a new view through it. Slots
// other than the banner and the left rectangle give the right rectangle's field, so full-screen
// slots must not be passed.
std::shared_ptr<BannerView>& GoogleAdMobController::ViewOf(Slot slot) {
  switch (slot) {
    case Slot::Banner:
      return bannerView;
    case Slot::LeftRect:
      return mediumBannerView;
    default:
      return mediumBannerView_right;
  }
}

// --- show and hide --------------------------------------------------------------------------

void GoogleAdMobController::ShowBannerAd() {
  // Unlike ShowView, this neither checks the internet nor starts the network up: with no view
  // before start-up the call does nothing. A newly requested banner needs no second call, because
  // RequestView hides only the rectangles.
  if (bannerView) {
    bannerView->Show();
  } else if (IsAdsIntitialized) {
    RequestBannerAd();
  }
}

void GoogleAdMobController::HideBannerAd() {
  // The view is hidden but kept, so the next show needs no new request.
  if (bannerView) bannerView->Hide();
}

void GoogleAdMobController::ShowMediumRectangleAd() {
  // The null text means that a missing left view is requested without an extra log line from
  // ShowView.
  ShowView(Slot::LeftRect, "Showing Left Big Banner", nullptr);
}

void GoogleAdMobController::HideMediumRectangleAd() {
  if (mediumBannerView) mediumBannerView->Hide();
}

void GoogleAdMobController::ShowRightMediumRectangleAd() {
  ShowView(Slot::RightRect, "Showing Right Big Banner", "Requesting Banner  Right");
}

void GoogleAdMobController::HideRightMediumRectangleAd() {
  if (mediumBannerView_right) mediumBannerView_right->Hide();
}

// A rectangle that is not there yet is requested (it loads hidden) and shows on a later request.
void GoogleAdMobController::ShowView(Slot slot, const char* showing, const char* requesting) {
  if (!InternetStatus()) return;
  if (!IsAdsIntitialized) {
    Initialization();
    return;
  }
  // With no view, the first call only requests one and returns; a second call finds it in the
  // field and shows it. The local copy keeps the view alive during Show.
  std::shared_ptr<BannerView> view = ViewOf(slot);
  if (!view) {
    if (requesting != nullptr) PrintStatus(requesting);
    RequestView(slot);
    return;
  }
  PrintStatus(showing);
  view->Show();
}

// --- requests -------------------------------------------------------------------------------

void GoogleAdMobController::RequestBannerAd() {
  RequestView(Slot::Banner);
}

void GoogleAdMobController::LoadMediumRectangleAd() {
  RequestView(Slot::LeftRect);
}

void GoogleAdMobController::Load_Right_MediumRectangleAd() {
  RequestView(Slot::RightRect);
}

// Replaces the slot's view with a new request, unless a retry of it is already waiting.
void GoogleAdMobController::RequestView(Slot slot) {
  // A waiting retry will call this method itself, so another request now would only double it. All
  // the checks down to the unit come before the old view is destroyed: when no request can be
  // made, the current view stays.
  if (RetryOf(slot).Pending() || !CanLoadAds()) return;
  platform::services::AdNetwork* network = Network();
  if (network == nullptr) return;
  const std::optional<std::string> unit = ChooseUnit(slot);
  if (!unit) return;
  const bool banner = slot == Slot::Banner;
  switch (slot) {
    case Slot::Banner:
      Destroy_BannerAd();
      PrintStatus(kBannerTexts.requesting);
      break;
    case Slot::LeftRect:
      Destroy_MediumBanner();
      PrintStatus(kRectangleTexts.requesting);
      break;
    default:
      Destroy_Right_MediumBanner();
      PrintStatus("Requesting Right Medium Rectangle ad.");
      break;
  }
  const platform::services::AdPosition position =
      banner ? platform::services::AdPosition::TopRight
             : (slot == Slot::LeftRect ? platform::services::AdPosition::BottomLeft
                                       : platform::services::AdPosition::BottomRight);
  std::shared_ptr<BannerView> view =
      network->CreateBannerView(*unit,
                                banner ? platform::services::BannerSize::Banner
                                       : platform::services::BannerSize::MediumRectangle,
                                position);
  // The old view is already gone here, so a failed creation leaves the slot empty and the next
  // show call requests again.
  if (!view) return;
  // The view is stored and its handlers are connected before Load. An event raised during Load
  // would otherwise be missed, or be ignored because current() compares the view with this field.
  ViewOf(slot) = view;
  AttachViewHandlers(slot, view);
  view->Load(CreateAdRequest());
  // The field is compared again because handlers that run during Load may already have replaced or
  // destroyed this view.
  if (!banner && ViewOf(slot) == view) view->Hide();  // shown only on request
}

void GoogleAdMobController::AttachViewHandlers(Slot slot, const std::shared_ptr<BannerView>& view) {
  const ViewTexts& texts = slot == Slot::Banner ? kBannerTexts : kRectangleTexts;
  // The handlers live in the view's own signals, so a shared pointer captured in them would keep
  // the view alive for good.
  const std::weak_ptr<BannerView> weak = view;
  // Events of a view that has since been replaced or destroyed change nothing.
  auto current = [this, slot, weak] {
    // If view A has been replaced by B, a late failure of A finds B in the field and is ignored,
    // so it cannot schedule a retry that would replace B.
    const std::shared_ptr<BannerView> v = weak.lock();
    return v && v == ViewOf(slot);
  };
  view->onLoaded.Connect(*this, [this, slot, texts, current] {
    if (!current()) return;
    PrintStatus(texts.loaded);
    // A success clears the count, so the next failure's retry wait does not build on old failures.
    FailuresOf(slot) = 0;
    OnAdLoadedEvent.Invoke();
  });
  view->onFailedToLoad.Connect(*this, [this, slot, texts, current](const AdError& error) {
    if (!current()) return;
    PrintStatus(texts.failed + error.message);
    OnAdFailedToLoadEvent.Invoke();
    // The unit moves on before the retry is scheduled, so that the RequestView run by the retry
    // chooses from the new position. Until then, other requests for this slot are turned away by
    // its Pending check.
    Advance(slot);
    RetryOf(slot).Schedule(*this, FailuresOf(slot), [this, slot] { RequestView(slot); });
  });
  // The handlers from here on skip the current() test: they report what happened and change
  // neither the slot's view nor its retry state.
  view->events.onImpression.Connect(*this, [this, texts] {
    PrintStatus(texts.impression);
    AdRevenue::Watched(GetEngine(), texts.watchedEvent);
  });
  view->events.onClicked.Connect(*this, [this, texts] { PrintStatus(texts.clicked); });
  view->events.onOpened.Connect(*this, [this, texts] {
    PrintStatus(texts.opening);
    OnAdOpeningEvent.Invoke();
  });
  view->events.onClosed.Connect(*this, [this, texts] {
    PrintStatus(texts.closed);
    OnAdClosedEvent.Invoke();
  });
  view->events.onPaid.Connect(*this, [this, slot, weak](const AdValue& value) {
    // The view is needed only for the adapter name; the paid value is sent even if the view is
    // already gone.
    const std::shared_ptr<BannerView> v = weak.lock();
    const std::string adapter = v ? v->GetResponseInfo().mediationAdapterClassName : "";
    AdRevenue::SendPrimaryImpression(GetEngine(), value, LatestUnitOf(slot), adapter);
  });
}

// --- destroy --------------------------------------------------------------------------------

void GoogleAdMobController::Destroy_BannerAd() {
  if (!bannerView) return;
  // The field is emptied before Destroy, so events raised by the destruction fail the current()
  // test and cannot start a retry. The local pointer keeps the view alive until Destroy returns;
  // both rectangles are destroyed in the same way.
  std::shared_ptr<BannerView> view = std::move(bannerView);
  bannerView = nullptr;
  view->Destroy();
}

void GoogleAdMobController::Destroy_MediumBanner() {
  if (!mediumBannerView) return;
  std::shared_ptr<BannerView> view = std::move(mediumBannerView);
  mediumBannerView = nullptr;
  view->Destroy();
}

void GoogleAdMobController::Destroy_Right_MediumBanner() {
  if (!mediumBannerView_right) return;
  std::shared_ptr<BannerView> view = std::move(mediumBannerView_right);
  mediumBannerView_right = nullptr;
  view->Destroy();
}
