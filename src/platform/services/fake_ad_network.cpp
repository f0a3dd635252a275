/*
 * Plays an ad network from scripts: a load picks a script, and both its answer and the later show
 * follow that script's fields. The network, its banner views, full-screen ads and consent module
 * share one state object with the call log, the scripts, the waiting loads and the consent status.
 * Loads and shows are logged at once, while their callbacks and events go through the state's
 * deliver object, which is built on the queue given to the network. A load whose script does not
 * answer is parked until AnswerPendingLoads runs it.
 */
#include "platform/services/fake_ad_network.h"

#include <deque>
#include <map>
#include <utility>

namespace platform::services {

namespace detail {

// What the fake network, its views, ads and consent module share; outlives the network while
// any ad or queued answer still holds it.
struct FakeAdNetworkState {
  explicit FakeAdNetworkState(MainThreadQueue* queue) : deliver(queue) {}

  // Queued scripts are used up first, then the format's standing script. With two queued for
  // Rewarded, loads one and two take them in order and load three gets scripts[Rewarded]. A format
  // nobody scripted gets a default FakeAdScript, because operator[] creates the entry.
  FakeAdScript Next(AdFormat format) {
    auto& queue = queued[format];
    if (queue.empty()) return scripts[format];
    FakeAdScript script = std::move(queue.front());
    queue.pop_front();
    return script;
  }

  FakeDelivery deliver;
  CallLog calls;
  std::map<AdFormat, FakeAdScript> scripts;
  std::map<AdFormat, std::deque<FakeAdScript>> queued;
  std::vector<std::function<void()>> pending;
  // Shared by the full-screen ads of all formats, so their response ids follow the order in which
  // ads are made: fake-response-1, fake-response-2 and so on.
  int nextResponse = 1;

  FakeConsentScript consentScript;
  ConsentStatus consentStatus = ConsentStatus::Unknown;
  // Set by the first update that succeeds and not cleared by a later one that fails.
  bool consentUpdated = false;
  std::optional<ConsentRequestParameters> lastConsentRequest;
};

}  // namespace detail

namespace {

using detail::FakeAdNetworkState;

std::string_view ToString(BannerSize size) {
  return size == BannerSize::Banner ? "Banner" : "MediumRectangle";
}

std::string_view ToString(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Portrait:
      return "Portrait";
    case ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
  }
  return "Unknown";
}

// A loaded fake full-screen ad of the format Base.
template <class Base>
class FakeFullScreenAd : public Base, public std::enable_shared_from_this<FakeFullScreenAd<Base>> {
 public:
  // The response id is drawn through state_, not the parameter, which has been moved from by then.
  // This relies on state_ being declared before responseId_, since members initialize in
  // declaration order.
  FakeFullScreenAd(std::shared_ptr<FakeAdNetworkState> state, AdFormat format, std::string adUnitId,
                   FakeAdScript script)
      : state_(std::move(state)),
        format_(format),
        adUnitId_(std::move(adUnitId)),
        script_(std::move(script)),
        responseId_("fake-response-" + std::to_string(state_->nextResponse++)) {}

  AdFormat Format() const override { return format_; }
  // An ad can be shown once: DoShow sets shown_ even when the show is refused, so a second attempt
  // fails as well.
  bool CanShowAd() const override { return script_.canShow && !shown_ && !destroyed_; }
  void Destroy() override {
    state_->calls.Add(std::string(ToString(format_)) + ".Destroy(" + adUnitId_ + ")");
    destroyed_ = true;
  }
  ResponseInfo GetResponseInfo() const override {
    return ResponseInfo{script_.adapterClassName, responseId_};
  }

 protected:
  // Opened, impression, paid, the reward (when completed), closed; or failed to show.
  void DoShow(RewardCallback onReward) {
    state_->calls.Add(std::string(ToString(format_)) + ".Show(" + adUnitId_ + ")");
    // Decided before shown_ is set; the other way round CanShowAd would answer false and each show
    // would fail. Because the result is captured, destroying the ad before the delivery runs does
    // not change it.
    const bool showable = CanShowAd() && script_.outcome != FakeShowOutcome::FailedToShow;
    shown_ = true;
    // Holding self keeps the ad alive until its events are out, even if the caller drops its
    // pointer right after Show. The ad must therefore be owned by a shared_ptr.
    state_->deliver([self = this->shared_from_this(), showable, onReward = std::move(onReward)] {
      const FakeAdScript& script = self->script_;
      AdEvents& events = self->events;
      if (!showable) {
        events.onFailedToShow.Emit(AdError{1, script.showFailMessage});
        return;
      }
      events.onOpened.Emit();
      events.onImpression.Emit();
      if (script.paid) events.onPaid.Emit(*script.paid);
      // The reward comes before onClosed, so a closed handler can already tell whether it was
      // granted. An outcome that is neither Completed nor FailedToShow still opens, counts an
      // impression and closes, but without a reward.
      if (script.outcome == FakeShowOutcome::Completed && onReward) onReward(script.reward);
      events.onClosed.Emit();
    });
  }

 private:
  std::shared_ptr<FakeAdNetworkState> state_;
  AdFormat format_;
  std::string adUnitId_;
  FakeAdScript script_;
  std::string responseId_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class FakeAppOpenAd : public FakeFullScreenAd<AppOpenAd> {
 public:
  using FakeFullScreenAd::FakeFullScreenAd;
  // The empty callback makes DoShow skip the reward step, even for a Completed outcome.
  void Show() override { DoShow({}); }
};

class FakeInterstitialAd : public FakeFullScreenAd<InterstitialAd> {
 public:
  using FakeFullScreenAd::FakeFullScreenAd;
  void Show() override { DoShow({}); }
};

class FakeRewardedAd : public FakeFullScreenAd<RewardedAd> {
 public:
  using FakeFullScreenAd::FakeFullScreenAd;
  void Show(RewardCallback onReward) override { DoShow(std::move(onReward)); }
};

class FakeRewardedInterstitialAd : public FakeFullScreenAd<RewardedInterstitialAd> {
 public:
  using FakeFullScreenAd::FakeFullScreenAd;
  void Show(RewardCallback onReward) override { DoShow(std::move(onReward)); }
};

// The consent form of the fake network: dismissing it sets the scripted status.
class FakeConsentForm : public ConsentForm {
 public:
  explicit FakeConsentForm(std::shared_ptr<FakeAdNetworkState> state) : state_(std::move(state)) {}
  void Show(std::function<void(std::optional<ConsentError>)> onDismissed) override {
    state_->calls.Add("ConsentForm.Show");
    state_->deliver([state = state_, onDismissed = std::move(onDismissed)] {
      std::optional<ConsentError> error;
      if (state->consentScript.dismissError) {
        error = ConsentError{1, *state->consentScript.dismissError};
      } else {
        // The status changes at delivery, not when Show is called, and before onDismissed, so the
        // callback reads the new value. A dismiss error leaves the old status in place.
        state->consentStatus = state->consentScript.statusAfterDismiss;
      }
      if (onDismissed) onDismissed(error);
    });
  }

 private:
  std::shared_ptr<FakeAdNetworkState> state_;
};

// The consent module of the fake network.
class FakeConsentInfo : public ConsentInfo {
 public:
  explicit FakeConsentInfo(std::shared_ptr<FakeAdNetworkState> state) : state_(std::move(state)) {}

  void Update(const ConsentRequestParameters& parameters,
              std::function<void(std::optional<ConsentError>)> onComplete) override {
    state_->calls.Add("Consent.Update");
    // Stored before the answer, so the request can be inspected even when the update fails.
    state_->lastConsentRequest = parameters;
    // The consent script is read when the delivery runs, so edits made up to then count. Ad loads
    // differ: they copy their script when the load starts.
    state_->deliver([state = state_, onComplete = std::move(onComplete)] {
      std::optional<ConsentError> error;
      if (state->consentScript.updateError) {
        error = ConsentError{1, *state->consentScript.updateError};
      } else {
        state->consentStatus = state->consentScript.statusAfterUpdate;
        state->consentUpdated = true;
      }
      if (onComplete) onComplete(error);
    });
  }
  bool IsConsentFormAvailable() const override { return state_->consentScript.formAvailable; }
  ConsentStatus GetConsentStatus() const override { return state_->consentStatus; }
  // With the default script a successful update gives NotRequired, and this turns true. If the
  // script gives Required instead, it stays false until a dismissed form moves the status to
  // Obtained.
  bool CanRequestAds() const override {
    return state_->consentUpdated && (state_->consentStatus == ConsentStatus::NotRequired ||
                                      state_->consentStatus == ConsentStatus::Obtained);
  }
  void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded)
      override {
    state_->calls.Add("Consent.LoadConsentForm");
    state_->deliver([state = state_, onLoaded = std::move(onLoaded)] {
      if (!onLoaded) return;
      // Only formLoadError decides the result here; formAvailable affects IsConsentFormAvailable
      // and nothing in this load.
      if (state->consentScript.formLoadError) {
        onLoaded(nullptr, ConsentError{1, *state->consentScript.formLoadError});
      } else {
        onLoaded(std::make_shared<FakeConsentForm>(state), std::nullopt);
      }
    });
  }

 private:
  std::shared_ptr<FakeAdNetworkState> state_;
};

}  // namespace

// --- banner view ---------------------------------------------------------------------------------

FakeBannerView::FakeBannerView(std::shared_ptr<detail::FakeAdNetworkState> state,
                               std::string adUnitId, BannerSize size, AdPosition position)
    : state_(std::move(state)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

std::string FakeBannerView::Name() const {
  return std::string(ToString(size_));
}

void FakeBannerView::Load(const AdRequest& request) {
  state_->calls.Add(Name() + ".Load(" + adUnitId_ + ")");
  lastRequest_ = request;
  FakeAdScript script =
      state_->Next(size_ == BannerSize::Banner ? AdFormat::Banner : AdFormat::MediumRectangle);
  if (script.answers) {
    Answer(script);
  } else {
    // The parked answer holds the view, so the load can still be answered after the caller has let
    // go of it.
    state_->pending.push_back([self = shared_from_this(), script] { self->Answer(script); });
  }
}

void FakeBannerView::Answer(const FakeAdScript& script) {
  state_->deliver([self = shared_from_this(), script] {
    // Checked at delivery, because Destroy may be called between the load and its answer; neither
    // loaded nor failed is raised then.
    if (self->destroyed_) return;
    if (script.fills) {
      self->loaded_ = true;
      // Each fill starts a new impression count, so a reloaded banner can raise impression and
      // paid again.
      self->impressed_ = false;
      // Set before onLoaded, so a handler that calls GetResponseInfo sees the adapter of this
      // fill.
      self->script_ = script;
      self->onLoaded.Emit();
      self->MaybeImpression();
    } else {
      // script_ is kept, so after a failed reload GetResponseInfo still names the adapter of the
      // last fill.
      self->loaded_ = false;
      self->onFailedToLoad.Emit(AdError{3, script.failMessage});
    }
  });
}

// Called after a fill and after Show, whichever completes the conditions. A banner hidden while
// loading raises nothing on the fill, then impression and paid on Show; hiding and showing it
// again adds nothing until the next fill.
void FakeBannerView::MaybeImpression() {
  if (destroyed_ || !loaded_ || !visible_ || impressed_ || !script_) return;
  // Set before the events go out, so a handler that calls Show again cannot cause a second
  // impression.
  impressed_ = true;
  events.onImpression.Emit();
  if (script_->paid) events.onPaid.Emit(*script_->paid);
}

void FakeBannerView::Show() {
  state_->calls.Add(Name() + ".Show(" + adUnitId_ + ")");
  visible_ = true;
  // Visibility changes at once but the impression waits for delivery; a Hide in between makes
  // MaybeImpression raise nothing.
  state_->deliver([self = shared_from_this()] { self->MaybeImpression(); });
}

void FakeBannerView::Hide() {
  state_->calls.Add(Name() + ".Hide(" + adUnitId_ + ")");
  visible_ = false;
}

void FakeBannerView::Destroy() {
  state_->calls.Add(Name() + ".Destroy(" + adUnitId_ + ")");
  destroyed_ = true;
  visible_ = false;
}

ResponseInfo FakeBannerView::GetResponseInfo() const {
  // The adapter name is empty until the first fill, and the response id is left empty for banners.
  return ResponseInfo{script_ ? script_->adapterClassName : std::string{}, {}};
}

// --- ad network ----------------------------------------------------------------------------------

FakeAdNetwork::FakeAdNetwork(MainThreadQueue* queue)
    : state_(std::make_shared<detail::FakeAdNetworkState>(queue)),
      consent_(std::make_unique<FakeConsentInfo>(state_)) {}

// Loads still waiting for their answer hold their views, and the views the shared state: the
// waiting answers go with the network, so nothing keeps the state alive.
FakeAdNetwork::~FakeAdNetwork() {
  state_->pending.clear();
}

void FakeAdNetwork::Initialize(std::function<void()> onComplete) {
  state_->calls.Add("Initialize");
  // The call is logged but its callback is dropped, not parked: setting initializes to true later
  // does not complete it.
  if (!initializes) return;
  state_->deliver([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void FakeAdNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  state_->calls.Add(CallLine("SetRaiseAdEventsOnMainThread", onMainThread ? "true" : "false"));
  // Recorded for EventsOnMainThread only; it does not change how events are delivered.
  eventsOnMainThread_ = onMainThread;
}

std::shared_ptr<BannerView> FakeAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                            BannerSize size, AdPosition position) {
  state_->calls.Add("CreateBannerView(" + adUnitId + "," + std::string(ToString(size)) + "," +
                    std::string(ToString(position)) + ")");
  auto view = std::make_shared<FakeBannerView>(state_, adUnitId, size, position);
  // The network keeps its own pointer, so a test can inspect a view after the game has released
  // it.
  banners_.push_back(view);
  return view;
}

// Impl is the fake class to create and is named by the caller; Ad is deduced from the callback's
// type.
template <class Impl, class Ad>
void FakeAdNetwork::LoadFullScreen(AdFormat format, const std::string& adUnitId, std::string call,
                                   AdLoadCallback<Ad> onLoaded) {
  state_->calls.Add(std::move(call));
  FakeAdScript script = state_->Next(format);
  // Built once and either run now or parked, so a late answer takes the same path through deliver
  // as a prompt one. It captures the shared state rather than the network.
  auto answer = [state = state_, format, adUnitId, script, onLoaded = std::move(onLoaded)] {
    state->deliver([state, format, adUnitId, script, onLoaded] {
      if (!onLoaded) return;
      if (script.fills) {
        onLoaded(std::make_shared<Impl>(state, format, adUnitId, script), std::nullopt);
      } else if (script.hasError) {
        onLoaded(nullptr, AdError{3, script.failMessage});
      } else {
        // With fills and hasError both false the callback gets neither ad nor error, a case
        // AdLoadCallback allows and callers must handle.
        onLoaded(nullptr, std::nullopt);
      }
    });
  };
  if (script.answers) {
    answer();
  } else {
    state_->pending.push_back(std::move(answer));
  }
}

void FakeAdNetwork::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                                  const AdRequest&, AdLoadCallback<AppOpenAd> onLoaded) {
  LoadFullScreen<FakeAppOpenAd>(
      AdFormat::AppOpen, adUnitId,
      "LoadAppOpenAd(" + adUnitId + "," + std::string(ToString(orientation)) + ")",
      std::move(onLoaded));
}

void FakeAdNetwork::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                       AdLoadCallback<InterstitialAd> onLoaded) {
  LoadFullScreen<FakeInterstitialAd>(AdFormat::Interstitial, adUnitId,
                                     CallLine("LoadInterstitialAd", adUnitId), std::move(onLoaded));
}

void FakeAdNetwork::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                   AdLoadCallback<RewardedAd> onLoaded) {
  LoadFullScreen<FakeRewardedAd>(AdFormat::Rewarded, adUnitId, CallLine("LoadRewardedAd", adUnitId),
                                 std::move(onLoaded));
}

void FakeAdNetwork::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                               AdLoadCallback<RewardedInterstitialAd> onLoaded) {
  LoadFullScreen<FakeRewardedInterstitialAd>(AdFormat::RewardedInterstitial, adUnitId,
                                             CallLine("LoadRewardedInterstitialAd", adUnitId),
                                             std::move(onLoaded));
}

ConsentInfo& FakeAdNetwork::Consent() {
  return *consent_;
}

// References into a std::map stay valid as other formats are added, so a test may keep this one.
// Changes reach loads started afterwards, since each load copies its script.
FakeAdScript& FakeAdNetwork::Script(AdFormat format) {
  return state_->scripts[format];
}

void FakeAdNetwork::QueueScript(AdFormat format, FakeAdScript script) {
  state_->queued[format].push_back(std::move(script));
}

FakeConsentScript& FakeAdNetwork::ConsentScript() {
  return state_->consentScript;
}

std::size_t FakeAdNetwork::AnswerPendingLoads() {
  std::vector<std::function<void()>> pending;
  // Swapping first lets a callback start another load without disturbing the loop. If two loads
  // wait and answering one parks a third, this returns 2 and the third waits for the next call.
  pending.swap(state_->pending);
  for (auto& answer : pending) answer();
  return pending.size();
}

void FakeAdNetwork::RaiseAppState(AppState state) {
  state_->deliver([this, state] { onAppStateChanged.Emit(state); });
}

// The log sits in the shared state, so it mixes calls on the network with those on its views, ads
// and consent module, in call order.
const CallLog& FakeAdNetwork::Calls() const {
  return state_->calls;
}

// Empty until the first Consent().Update; after that it holds the latest request.
const std::optional<ConsentRequestParameters>& FakeAdNetwork::LastConsentRequest() const {
  return state_->lastConsentRequest;
}

}  // namespace platform::services
