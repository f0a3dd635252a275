/*
 * Simulates ad mediation in memory for tests. Each load takes a script for its format, and Answer
 * turns it into unit state plus a loaded or failed event; scripts that don't answer wait in
 * pending_ until AnswerPendingLoads. Units are keyed by format and ad unit id, so one id under two
 * formats is two units. Calls are logged at once, but events go through deliver_, which posts them
 * to the queue or runs them before the method returns. Queued work captures this, so the service
 * must still exist when the queue runs it.
 */
#include "platform/services/fake_mediation.h"

#include <string_view>
#include <utility>

namespace platform::services {

namespace {

// Gives the text that Info puts in adFormat; a value outside the enumerators ends up as UNKNOWN.
std::string_view MediationFormatName(AdFormat format) {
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

}  // namespace

FakeMediation::FakeMediation(MainThreadQueue* queue) : deliver_(queue) {}

void FakeMediation::SetSdkKey(const std::string& sdkKey) {
  // The key is left out of the line because the call log must not hold secrets.
  calls_.Add("SetSdkKey");
  sdkKey_ = sdkKey;
}

void FakeMediation::SetUserId(const std::string& userId) {
  calls_.Add(CallLine("SetUserId", userId));
  userId_ = userId;
}

void FakeMediation::Initialize() {
  calls_.Add("Initialize");
  if (!initializes) return;
  deliver_([this] {
    // Set before the event, so a handler that asks IsInitialized already gets true.
    initialized_ = true;
    onInitialized.Emit();
  });
}

// Both rewarded formats share one set of events; the info passed along still tells them apart by
// adFormat.
MediationAdEvents& FakeMediation::EventsOf(AdFormat format) {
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
    case AdFormat::RewardedInterstitial:
      return rewardedEvents;
  }
  return rewardedEvents;
}

FakeMediationScript& FakeMediation::Script(AdFormat format) {
  // The lookup creates a default script on first use. Changes through the reference affect later
  // loads only, since a load copies its script.
  return scripts_[format];
}

void FakeMediation::QueueScript(AdFormat format, FakeMediationScript script) {
  queued_[format].push_back(std::move(script));
}

// Queued scripts are used once each, oldest first, then the standing script takes over. With A and
// B queued over a standing S, three loads get A, B and S.
FakeMediationScript FakeMediation::NextScript(AdFormat format) {
  auto& queue = queued_[format];
  if (queue.empty()) return scripts_[format];
  FakeMediationScript script = std::move(queue.front());
  queue.pop_front();
  return script;
}

MediationAdInfo FakeMediation::Info(AdFormat format, const std::string& adUnitId,
                                    const FakeMediationScript& script) const {
  MediationAdInfo info;
  info.adUnitId = adUnitId;
  info.adFormat = std::string(MediationFormatName(format));
  info.networkName = script.networkName;
  // The info has no empty revenue, so an unset one reads 0.0; whether a paid event is raised is
  // decided from the script instead.
  info.revenue = script.revenue.value_or(0.0);
  return info;
}

void FakeMediation::Load(AdFormat format, const std::string& adUnitId, const std::string& call) {
  calls_.Add(call);
  // The script is fixed here, when the load starts, so changing it later doesn't alter a load that
  // is still waiting.
  FakeMediationScript script = NextScript(format);
  if (script.answers) {
    Answer(format, adUnitId, script);
  } else {
    pending_.emplace_back(UnitKey{format, adUnitId}, std::move(script));
  }
}

void FakeMediation::Answer(AdFormat format, const std::string& adUnitId,
                           const FakeMediationScript& script) {
  // Captures copies, because with a queue this runs after the caller's strings may be gone.
  deliver_([this, format, adUnitId, script] {
    // For a destroyed view this lookup makes a blank unit whose created is false, which the check
    // below relies on. Full-screen units skip that check and may be created right here.
    Unit& unit = units_[{format, adUnitId}];
    const bool view = format == AdFormat::Banner || format == AdFormat::MediumRectangle;
    if (view && !unit.created) return;  // destroyed before the answer came
    unit.script = script;
    unit.loaded = script.fills;
    // Each answered load can pay again, even on a view that has already paid.
    unit.paid = false;
    if (script.fills) {
      EventsOf(format).onLoaded.Emit(adUnitId, Info(format, adUnitId, script));
      if (view) MaybePayView(format, adUnitId);
    } else {
      EventsOf(format).onLoadFailed.Emit(adUnitId, MediationError{204, script.failMessage});
    }
  });
}

std::size_t FakeMediation::AnswerPendingLoads() {
  std::vector<std::pair<UnitKey, FakeMediationScript>> pending;
  // Emptied before answering: without a queue, a handler may start another load that waits, and
  // that one must go to pending_ rather than into the list being walked.
  pending.swap(pending_);
  for (auto& [key, script] : pending) Answer(key.first, key.second, script);
  return pending.size();
}

void FakeMediation::CreateView(AdFormat format, const std::string& adUnitId, AdPosition position,
                               const std::string& call) {
  Unit& unit = units_[{format, adUnitId}];
  // Must come before Load, since without a queue the answer runs inside it and drops views that
  // aren't created. The view starts hidden, so a fill alone pays nothing.
  unit.created = true;
  unit.visible = false;
  unit.loaded = false;
  Load(format, adUnitId, call + "(" + adUnitId + "," + std::string(ToString(position)) + ")");
}

void FakeMediation::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible,
                                   const std::string& call) {
  calls_.Add(CallLine(call, adUnitId));
  auto it = units_.find({format, adUnitId});
  if (it == units_.end() || !it->second.created) return;
  it->second.visible = visible;
  // Payment is checked again on delivery, so showing and then hiding a view before the queue runs
  // pays nothing. Showing a view that isn't loaded yet is fine too: the fill makes the same check.
  if (visible) deliver_([this, format, adUnitId] { MaybePayView(format, adUnitId); });
}

void FakeMediation::DestroyView(AdFormat format, const std::string& adUnitId,
                                const std::string& call) {
  calls_.Add(CallLine(call, adUnitId));
  // Drops the background and script as well, so a view created again under this id starts fresh.
  units_.erase({format, adUnitId});
}

// Called both after a fill and after a show, because either can come last. It pays once the view
// is created, visible and loaded, and only if the script names a revenue.
void FakeMediation::MaybePayView(AdFormat format, const std::string& adUnitId) {
  auto it = units_.find({format, adUnitId});
  if (it == units_.end()) return;
  Unit& unit = it->second;
  if (!unit.created || !unit.visible || !unit.loaded || unit.paid || !unit.script.revenue) return;
  // Marked before the event, so a handler that shows the view again can't trigger a second
  // payment.
  unit.paid = true;
  EventsOf(format).onRevenuePaid.Emit(adUnitId, Info(format, adUnitId, unit.script));
}

void FakeMediation::CreateBanner(const std::string& adUnitId, AdPosition position) {
  CreateView(AdFormat::Banner, adUnitId, position, "CreateBanner");
}

void FakeMediation::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  calls_.Add("SetBannerBackgroundColor(" + adUnitId + "," + std::to_string(color.r) + "," +
             std::to_string(color.g) + "," + std::to_string(color.b) + "," +
             std::to_string(color.a) + ")");
  auto it = units_.find({AdFormat::Banner, adUnitId});
  // Ignored for an unknown banner, so the color has to be set after CreateBanner; the call is
  // logged either way.
  if (it != units_.end()) it->second.background = color;
}

void FakeMediation::ShowBanner(const std::string& adUnitId) {
  SetViewVisible(AdFormat::Banner, adUnitId, true, "ShowBanner");
}

void FakeMediation::HideBanner(const std::string& adUnitId) {
  SetViewVisible(AdFormat::Banner, adUnitId, false, "HideBanner");
}

void FakeMediation::DestroyBanner(const std::string& adUnitId) {
  DestroyView(AdFormat::Banner, adUnitId, "DestroyBanner");
}

void FakeMediation::CreateMRec(const std::string& adUnitId, AdPosition position) {
  CreateView(AdFormat::MediumRectangle, adUnitId, position, "CreateMRec");
}

void FakeMediation::ShowMRec(const std::string& adUnitId) {
  SetViewVisible(AdFormat::MediumRectangle, adUnitId, true, "ShowMRec");
}

void FakeMediation::HideMRec(const std::string& adUnitId) {
  SetViewVisible(AdFormat::MediumRectangle, adUnitId, false, "HideMRec");
}

void FakeMediation::DestroyMRec(const std::string& adUnitId) {
  DestroyView(AdFormat::MediumRectangle, adUnitId, "DestroyMRec");
}

bool FakeMediation::Ready(AdFormat format, const std::string& adUnitId) const {
  auto it = units_.find({format, adUnitId});
  return it != units_.end() && it->second.loaded;
}

void FakeMediation::ShowFullScreen(AdFormat format, const std::string& adUnitId,
                                   const std::string& call) {
  calls_.Add(CallLine(call, adUnitId));
  // Read before the next lines create the unit or clear its loaded flag.
  const bool ready = Ready(format, adUnitId);
  Unit& unit = units_[{format, adUnitId}];
  // The ad is used up at the call, not on delivery: a second show without a new load fails with
  // "Ad not ready".
  unit.loaded = false;
  // Copied so that a load answered before this show is delivered can't change how it ends.
  const FakeMediationScript script = unit.script;
  deliver_([this, format, adUnitId, ready, script] {
    MediationAdEvents& events = EventsOf(format);
    const MediationAdInfo info = Info(format, adUnitId, script);
    // An ad that wasn't ready fails whatever its script says. The message tells the two causes
    // apart.
    if (!ready || script.outcome == FakeShowOutcome::FailedToShow) {
      const std::string message = ready ? script.displayFailMessage : "Ad not ready";
      events.onDisplayFailed.Emit(adUnitId, MediationError{-1, message}, info);
      return;
    }
    events.onDisplayed.Emit(adUnitId, info);
    if (script.revenue) events.onRevenuePaid.Emit(adUnitId, info);
    // A rewarded ad closed early is still displayed, paid and hidden, just without the reward;
    // other formats give none even when Completed.
    if (format == AdFormat::Rewarded && script.outcome == FakeShowOutcome::Completed) {
      events.onRewardReceived.Emit(adUnitId, script.reward, info);
    }
    events.onHidden.Emit(adUnitId, info);
  });
}

void FakeMediation::LoadInterstitial(const std::string& adUnitId) {
  Load(AdFormat::Interstitial, adUnitId, CallLine("LoadInterstitial", adUnitId));
}

bool FakeMediation::IsInterstitialReady(const std::string& adUnitId) const {
  return Ready(AdFormat::Interstitial, adUnitId);
}

void FakeMediation::ShowInterstitial(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::Interstitial, adUnitId, "ShowInterstitial");
}

void FakeMediation::LoadRewardedAd(const std::string& adUnitId) {
  Load(AdFormat::Rewarded, adUnitId, CallLine("LoadRewardedAd", adUnitId));
}

bool FakeMediation::IsRewardedAdReady(const std::string& adUnitId) const {
  return Ready(AdFormat::Rewarded, adUnitId);
}

void FakeMediation::ShowRewardedAd(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::Rewarded, adUnitId, "ShowRewardedAd");
}

void FakeMediation::LoadAppOpenAd(const std::string& adUnitId) {
  Load(AdFormat::AppOpen, adUnitId, CallLine("LoadAppOpenAd", adUnitId));
}

bool FakeMediation::IsAppOpenAdReady(const std::string& adUnitId) const {
  return Ready(AdFormat::AppOpen, adUnitId);
}

void FakeMediation::ShowAppOpenAd(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::AppOpen, adUnitId, "ShowAppOpenAd");
}

bool FakeMediation::BannerVisible(const std::string& adUnitId) const {
  auto it = units_.find({AdFormat::Banner, adUnitId});
  return it != units_.end() && it->second.visible;
}

bool FakeMediation::MRecVisible(const std::string& adUnitId) const {
  auto it = units_.find({AdFormat::MediumRectangle, adUnitId});
  return it != units_.end() && it->second.visible;
}

std::optional<Color> FakeMediation::BannerBackground(const std::string& adUnitId) const {
  auto it = units_.find({AdFormat::Banner, adUnitId});
  if (it == units_.end()) return std::nullopt;
  // Empty for a known banner without a color too, so this can't tell the two cases apart.
  return it->second.background;
}

}  // namespace platform::services
