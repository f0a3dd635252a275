/*
 * Plays an ad mediation service over a map of units keyed by format and ad unit id. A load settles
 * its fill and revenue at once, but the unit changes only when the delayed answer arrives; a view
 * then goes on the local ad screen if it is visible, while a full-screen ad waits for its show.
 * The generation that CreateView carries over lets the answer for a replaced view be dropped.
 * Initialize has to complete before a load can be filled. Delayed work holds a life token and does
 * nothing once the service is gone.
 */
#include "platform/services/local_mediation.h"

#include <string_view>

#include "platform/app/main_thread.h"
#include "platform/engine.h"
#include "platform/services/local_ad_screen.h"
#include "platform/services/local_ad_support.h"

namespace platform::services {

namespace {

constexpr const char* kService = "mediation";
constexpr const char* kNetwork = "LocalHouseAds";
// The first two codes go out with onLoadFailed, the last two with onDisplayFailed.
constexpr int kErrorNoFill = 204;
constexpr int kErrorRefused = -5603;
constexpr int kErrorAnotherAdShowing = -23;
constexpr int kErrorNotReady = -24;

std::string_view FormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::MediumRectangle:
      return "MREC";
    case AdFormat::AppOpen:
      return "APPOPEN";
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::RewardedInterstitial:
      return "REWARDED_INTER";
  }
  return "UNKNOWN";
}

// Views are created, shown, hidden and destroyed, and appear by themselves once loaded and
// visible. The other formats go through load, ready and show.
bool IsView(AdFormat format) {
  return format == AdFormat::Banner || format == AdFormat::MediumRectangle;
}

}  // namespace

// The same seed gives the same fills and revenues only if the loads also come in the same order.
LocalMediation::LocalMediation(Engine& engine, LocalAdSettings settings, std::uint32_t seed)
    : engine_(engine), settings_(std::move(settings)), random_(seed) {}

LocalMediation::~LocalMediation() = default;

// The functions passed in capture a bare this, so the life check has to come before fn is called.
void LocalMediation::Post(std::function<void()> fn) {
  engine_.MainThread().Post([life = life_.Life(), fn = std::move(fn)] {
    if (!life.expired()) fn();
  });
}

void LocalMediation::Later(std::function<void()> fn) {
  local_ads::AnswerLater(engine_, settings_.loadLatencySeconds,
                         [life = life_.Life(), fn = std::move(fn)] {
                           if (!life.expired()) fn();
                         });
}

// Only stores the key. Initialize does the comparison, so the key must be set before it is called.
void LocalMediation::SetSdkKey(const std::string& sdkKey) {
  sdkKey_ = sdkKey;
}

void LocalMediation::SetUserId(const std::string& userId) {
  userId_ = userId;
}

void LocalMediation::Initialize() {
  if (settings_.neverAnswer) return;
  if (settings_.sdkKey.empty()) return;  // said when the settings were read
  if (sdkKey_ != settings_.sdkKey) {
    // Repeated starts with a bad key warn once. Nothing else is latched, so setting the right key
    // and calling Initialize again still works.
    if (!keyWarned_) {
      keyWarned_ = true;
      // Says which key is wrong, never what either holds.
      engine_.GetLog().Warning(
          sdkKey_.empty()
              ? "The mediation service was started without its SDK key; it serves no ads"
              : "The mediation service was given an SDK key other than ads.mediation.sdkKey; it "
                "serves no ads");
    }
    return;
  }
  Later([this] {
    // The flag is set before the event, so a listener may load ads straight from onInitialized
    // without being refused.
    initialized_ = true;
    onInitialized.Emit();
  });
}

MediationAdEvents& LocalMediation::EventsOf(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return bannerEvents;
    case AdFormat::MediumRectangle:
      return mrecEvents;
    case AdFormat::AppOpen:
      return appOpenEvents;
    case AdFormat::Interstitial:
      return interstitialEvents;
    case AdFormat::Rewarded:
    // Rewarded interstitials have no events of their own and report through rewardedEvents.
    case AdFormat::RewardedInterstitial:
      break;
  }
  return rewardedEvents;
}

MediationAdInfo LocalMediation::Info(AdFormat format, const std::string& adUnitId,
                                     double revenue) const {
  MediationAdInfo info;
  info.adUnitId = adUnitId;
  info.adFormat = std::string(FormatLabel(format));
  info.networkName = kNetwork;
  info.revenue = revenue;
  return info;
}

// Load asks this when it is called, not when it answers, so a load requested before start-up
// completes fails even if start-up finishes in the meantime.
std::string LocalMediation::Refusal(AdFormat format, const std::string& adUnitId) const {
  if (!initialized_) return "the mediation service has not completed its start-up yet";
  return settings_.Refusal(LocalAdService::Mediation, format, adUnitId);
}

// --- loads ---------------------------------------------------------------------------------------

void LocalMediation::Load(AdFormat format, const std::string& adUnitId) {
  const UnitKey key{format, adUnitId};
  Unit& unit = units_[key];
  local_ads::CountLoadRequest(engine_, kService, format);
  // The repeated request has been counted by now, but it starts no second answer and takes no
  // random draw.
  if (!IsView(format) && unit.loading) return;  // the load on its way answers for this one too
  // If a view is created again while load 1 is under way, the unit moves to generation 2 and the
  // answer carrying 1 is ignored.
  const int generation = ++unit.generation;
  unit.loading = true;
  const std::string refusal = Refusal(format, adUnitId);
  // Drawing here rather than in the answer ties the random sequence to the order of requests. A
  // refused load takes no draw, and an unfilled one takes none for revenue.
  const bool fill = refusal.empty() && local_ads::DrawFill(random_, settings_.fillRate);
  // Micros become dollars: 600 gives 0.0006.
  const double revenue =
      fill ? static_cast<double>(local_ads::DrawValueMicros(random_, format)) / 1e6 : 0.0;
  if (settings_.neverAnswer) return;
  Later([this, key, generation, fill, refusal, revenue] {
    auto it = units_.find(key);
    // DestroyView may have erased the unit during the latency, so it is looked up again by key
    // instead of keeping a reference.
    if (it == units_.end() || it->second.generation != generation) return;
    Unit& u = it->second;
    const bool view = IsView(key.first);
    if (view && !u.created) return;
    u.loading = false;
    u.loaded = fill;
    MediationAdEvents& events = EventsOf(key.first);
    if (!fill) {
      if (view) engine_.Context<LocalAdScreen>().HideBanner(u.screenId);
      const MediationError error = refusal.empty() ? MediationError{kErrorNoFill, "No fill"}
                                                   : MediationError{kErrorRefused, refusal};
      events.onLoadFailed.Emit(key.second, error);
      return;
    }
    // Each filled load may pay once, so a view that already paid for its previous ad becomes
    // payable again.
    u.paid = false;
    u.revenue = revenue;
    u.number = nextNumber_++;
    // Listeners hear of the load before any revenue. They may hide or destroy the view in the
    // handler, which is why PresentView gets the key and looks the unit up afresh.
    events.onLoaded.Emit(key.second, Info(key.first, key.second, revenue));
    if (view) PresentView(key);
  });
}

// --- banners and medium rectangles
// ----------------------------------------------------------------

void LocalMediation::CreateView(AdFormat format, const std::string& adUnitId, AdPosition position) {
  // Creating an existing view replaces it: the old one leaves the screen, and the new one starts
  // hidden and unloaded.
  Unit& unit = units_[{format, adUnitId}];
  if (unit.created) engine_.Context<LocalAdScreen>().HideBanner(unit.screenId);
  Unit fresh;
  // Load raises this number further, which makes answers to the old view's loads stale.
  fresh.generation = unit.generation;
  fresh.background = unit.background;
  fresh.created = true;
  fresh.position = position;
  // Screen ids and house ad numbers share one counter. If a banner is the first thing created, its
  // id is "mediation/banner/1" and its first filled load gets number 2 when nothing else has used
  // the counter.
  fresh.screenId = std::string(kService) + (format == AdFormat::Banner ? "/banner/" : "/mrec/") +
                   std::to_string(nextNumber_++);
  unit = fresh;
  Load(format, adUnitId);
}

void LocalMediation::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible) {
  const UnitKey key{format, adUnitId};
  auto it = units_.find(key);
  // A show before the view is created is dropped, not remembered.
  if (it == units_.end() || !it->second.created) return;
  it->second.visible = visible;
  if (visible) {
    // Showing is posted so that the revenue event is not raised inside the caller's own call.
    // PresentView checks visible again, so a show followed at once by a hide puts nothing up.
    Post([this, key] { PresentView(key); });
  } else {
    engine_.Context<LocalAdScreen>().HideBanner(it->second.screenId);
  }
}

void LocalMediation::DestroyView(AdFormat format, const std::string& adUnitId) {
  auto it = units_.find({format, adUnitId});
  if (it == units_.end()) return;
  // The screen has to be told first, because erasing the unit discards its screenId.
  engine_.Context<LocalAdScreen>().HideBanner(it->second.screenId);
  units_.erase(it);
}

// Puts a loaded view on the screen while it is shown; its revenue is paid once per load.
void LocalMediation::PresentView(const UnitKey& key) {
  auto it = units_.find(key);
  if (it == units_.end()) return;
  Unit& unit = it->second;
  // Both the load answer and a posted show come here. Whichever arrives first finds a condition
  // missing and returns; the second one puts the view up.
  if (!unit.created || !unit.visible || !unit.loaded) return;
  ShownBanner banner;
  banner.id = unit.screenId;
  banner.service = kService;
  banner.format = key.first;
  banner.position = unit.position;
  banner.text = local_ads::HouseAdText(unit.number, settings_.testMode);
  engine_.Context<LocalAdScreen>().ShowBanner(std::move(banner));
  if (unit.paid) return;
  // Marked before the event goes out, so a listener that shows the view again cannot make it pay
  // twice. Hiding and showing the same ad also pays nothing more.
  unit.paid = true;
  EventsOf(key.first).onRevenuePaid.Emit(key.second, Info(key.first, key.second, unit.revenue));
}

// The wrappers fix the format, which is part of the key: one id used for a banner and for a
// rectangle makes two independent units.
void LocalMediation::CreateBanner(const std::string& adUnitId, AdPosition position) {
  CreateView(AdFormat::Banner, adUnitId, position);
}

void LocalMediation::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  auto it = units_.find({AdFormat::Banner, adUnitId});
  if (it != units_.end()) it->second.background = color;
}

void LocalMediation::ShowBanner(const std::string& adUnitId) {
  SetViewVisible(AdFormat::Banner, adUnitId, true);
}

void LocalMediation::HideBanner(const std::string& adUnitId) {
  SetViewVisible(AdFormat::Banner, adUnitId, false);
}

void LocalMediation::DestroyBanner(const std::string& adUnitId) {
  DestroyView(AdFormat::Banner, adUnitId);
}

void LocalMediation::CreateMRec(const std::string& adUnitId, AdPosition position) {
  CreateView(AdFormat::MediumRectangle, adUnitId, position);
}

void LocalMediation::ShowMRec(const std::string& adUnitId) {
  SetViewVisible(AdFormat::MediumRectangle, adUnitId, true);
}

void LocalMediation::HideMRec(const std::string& adUnitId) {
  SetViewVisible(AdFormat::MediumRectangle, adUnitId, false);
}

void LocalMediation::DestroyMRec(const std::string& adUnitId) {
  DestroyView(AdFormat::MediumRectangle, adUnitId);
}

// --- full-screen ads -----------------------------------------------------------------------------

bool LocalMediation::Ready(AdFormat format, const std::string& adUnitId) const {
  auto it = units_.find({format, adUnitId});
  // A unit can be loaded again while its previous ad is still open. The new ad counts as ready
  // only after Closed clears showing.
  return it != units_.end() && it->second.loaded && !it->second.showing;
}

void LocalMediation::ShowFullScreen(AdFormat format, const std::string& adUnitId) {
  const UnitKey key{format, adUnitId};
  // Failures are posted too, so a listener never hears of them before the show call has returned.
  auto displayFailed = [this, key](int code, std::string message, double revenue) {
    Post([this, key, error = MediationError{code, std::move(message)}, revenue] {
      EventsOf(key.first).onDisplayFailed.Emit(key.second, error,
                                               Info(key.first, key.second, revenue));
    });
  };
  if (!Ready(format, adUnitId)) {
    displayFailed(kErrorNotReady, "The ad is not ready.", 0.0);
    return;
  }
  Unit& unit = units_[key];
  // Copied because the callbacks run later, when a new load may have overwritten the unit's
  // revenue.
  const double revenue = unit.revenue;
  // The overlay is handed to the engine's screen, which may still hold its callbacks after this
  // service is destroyed.
  const auto life = life_.Life();
  Overlay overlay;
  overlay.kind = local_ads::OverlayKindOf(format);
  overlay.service = kService;
  overlay.title = local_ads::OverlayTitle(format, settings_.testMode);
  overlay.text = local_ads::HouseAdText(unit.number, settings_.testMode);
  overlay.onClose = [this, life, key, revenue] {
    if (!life.expired()) Closed(key, revenue);
  };
  if (format == AdFormat::Rewarded) {
    overlay.secondsLeft = settings_.rewardedSeconds;
    overlay.onFinished = [this, life, key, revenue] {
      if (life.expired()) return;
      Post([this, key, revenue] {
        rewardedEvents.onRewardReceived.Emit(key.second, MediationReward{"Reward", 1},
                                             Info(key.first, key.second, revenue));
      });
    };
  }
  // The unit changes only after the overlay has opened. An ad turned away because another is
  // showing therefore stays ready and can be shown later.
  if (!engine_.Context<LocalAdScreen>().Open(std::move(overlay))) {
    displayFailed(kErrorAnotherAdShowing, "Another full-screen ad is being shown.", revenue);
    return;
  }
  unit.loaded = false;
  unit.showing = true;
  // One posted function raises both events, which keeps displayed ahead of revenue paid.
  Post([this, key, revenue] {
    const MediationAdInfo info = Info(key.first, key.second, revenue);
    EventsOf(key.first).onDisplayed.Emit(key.second, info);
    EventsOf(key.first).onRevenuePaid.Emit(key.second, info);
  });
}

void LocalMediation::Closed(const UnitKey& key, double revenue) {
  auto it = units_.find(key);
  // Cleared before onHidden is posted, so a listener asking whether the next ad is ready gets an
  // answer that no longer counts this one as showing.
  if (it != units_.end()) it->second.showing = false;
  Post([this, key, revenue] {
    EventsOf(key.first).onHidden.Emit(key.second, Info(key.first, key.second, revenue));
  });
}

void LocalMediation::LoadInterstitial(const std::string& adUnitId) {
  Load(AdFormat::Interstitial, adUnitId);
}

bool LocalMediation::IsInterstitialReady(const std::string& adUnitId) const {
  return Ready(AdFormat::Interstitial, adUnitId);
}

void LocalMediation::ShowInterstitial(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::Interstitial, adUnitId);
}

void LocalMediation::LoadRewardedAd(const std::string& adUnitId) {
  Load(AdFormat::Rewarded, adUnitId);
}

bool LocalMediation::IsRewardedAdReady(const std::string& adUnitId) const {
  return Ready(AdFormat::Rewarded, adUnitId);
}

// Closing raises onHidden whether or not the countdown finished, so rewards must be granted on
// onRewardReceived alone.
void LocalMediation::ShowRewardedAd(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::Rewarded, adUnitId);
}

void LocalMediation::LoadAppOpenAd(const std::string& adUnitId) {
  Load(AdFormat::AppOpen, adUnitId);
}

// Turns false as soon as the overlay opens, so one filled load gives one show; the next needs
// another load.
bool LocalMediation::IsAppOpenAdReady(const std::string& adUnitId) const {
  return Ready(AdFormat::AppOpen, adUnitId);
}

void LocalMediation::ShowAppOpenAd(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::AppOpen, adUnitId);
}

}  // namespace platform::services
