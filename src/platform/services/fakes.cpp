/*
 * Provides in-memory fakes for ads, consent, mediation, analytics, push and the Android bridge,
 * with scripted answers and recorded calls. The ad network shares one FakeAdNetworkState with its
 * views, ads and consent module: a load takes a script from it and answers through its deliver, at
 * once or from the queue. Loads scripted not to answer are parked until AnswerPendingLoads.
 * Mediation works alike but keeps its state in its own members, keyed by format and unit id.
 * Analytics and push log calls and keep or raise events, while Android activity handles share the
 * bridge's state.
 */
#include "platform/services/fakes.h"

#include <algorithm>
#include <utility>

namespace platform::services {

// --- helpers -------------------------------------------------------------------------------------

std::size_t CallLog::Count(std::string_view prefix) const {
  // Compares the start of each line with the prefix. An empty prefix matches every line, and a
  // line shorter than the prefix doesn't match.
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const auto& c) {
    return std::string_view(c).substr(0, prefix.size()) == prefix;
  }));
}

// With a queue, fn waits until the queue runs it; without one it runs before this returns. Callers
// therefore finish their own state changes before delivering, since fn may call back into them.
void FakeDelivery::operator()(std::function<void()> fn) const {
  if (queue_ != nullptr) {
    queue_->Post(std::move(fn));
  } else {
    fn();
  }
}

namespace detail {

// What the fake network, its views, ads and consent module share; outlives the network while
// any ad or queued answer still holds it.
struct FakeAdNetworkState {
  explicit FakeAdNetworkState(MainThreadQueue* queue) : deliver(queue) {}

  // Queued scripts are used once each, in the order they were added; then the format's standing
  // script answers every further load. With A and B queued over a standing S, four loads get A, B,
  // S and S. A format nobody scripted gets a default FakeAdScript, which the map lookup creates.
  FakeAdScript Next(AdFormat format) {
    auto& queue = queued[format];
    if (queue.empty()) return scripts[format];
    FakeAdScript script = std::move(queue.front());
    queue.pop_front();
    return script;
  }

  FakeDelivery deliver;
  CallLog calls;
  // The standing script per format, copied by each load that finds no queued one.
  std::map<AdFormat, FakeAdScript> scripts;
  std::map<AdFormat, std::deque<FakeAdScript>> queued;
  // Answers held back by scripts with answers off. Each closure keeps what it needs alive,
  // including the view or this state.
  std::vector<std::function<void()>> pending;
  // Numbers full-screen ads across all formats, so no two ads of one network share a response id.
  int nextResponse = 1;

  // Read when a consent answer is delivered, not when the call is made, so a change made before
  // the queue runs still counts.
  FakeConsentScript consentScript;
  ConsentStatus consentStatus = ConsentStatus::Unknown;
  // Set by the first successful update and not cleared by a later failed one. CanRequestAds needs
  // it.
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
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

// Builds a "name(argument)" line for the call logs below.
std::string Call(std::string_view name, std::string_view argument) {
  return std::string(name) + "(" + std::string(argument) + ")";
}

// A loaded fake full-screen ad of the format Base.
template <class Base>
class FakeFullScreenAd : public Base, public std::enable_shared_from_this<FakeFullScreenAd<Base>> {
 public:
  // Runs only for filled loads, so failed ones use up no response number. The first ad gets
  // "fake-response-1" and the next "fake-response-2". state_ is declared first and so is ready
  // when responseId_ reads the counter through it.
  FakeFullScreenAd(std::shared_ptr<FakeAdNetworkState> state, AdFormat format, std::string adUnitId,
                   FakeAdScript script)
      : state_(std::move(state)),
        format_(format),
        adUnitId_(std::move(adUnitId)),
        script_(std::move(script)),
        responseId_("fake-response-" + std::to_string(state_->nextResponse++)) {}

  AdFormat Format() const override { return format_; }
  // An ad can be shown once: a show uses it up even when it fails, and Destroy rules it out for
  // good.
  bool CanShowAd() const override { return script_.canShow && !shown_ && !destroyed_; }
  void Destroy() override {
    state_->calls.Add(std::string(ToString(format_)) + ".Destroy(" + adUnitId_ + ")");
    // Affects later shows only. One that is already on its way has made its decision and still
    // raises its events.
    destroyed_ = true;
  }
  ResponseInfo GetResponseInfo() const override {
    return ResponseInfo{script_.adapterClassName, responseId_};
  }

 protected:
  // Opened, impression, paid, the reward (when completed), closed; or failed to show.
  void DoShow(RewardCallback onReward) {
    state_->calls.Add(std::string(ToString(format_)) + ".Show(" + adUnitId_ + ")");
    // Decided before shown_ is set, because CanShowAd turns false right after. A second Show, or
    // one after Destroy, therefore ends in onFailedToShow.
    const bool showable = CanShowAd() && script_.outcome != FakeShowOutcome::FailedToShow;
    shown_ = true;
    // Holding self keeps the ad and its events alive until delivery, even if the caller lets go of
    // it meanwhile. This needs the ad to be owned by a shared_ptr, which LoadFullScreen sees to.
    state_->deliver([self = this->shared_from_this(), showable, onReward = std::move(onReward)] {
      const FakeAdScript& script = self->script_;
      AdEvents& events = self->events;
      // A refused show raises this one event and nothing else: no opening, reward or closing.
      if (!showable) {
        events.onFailedToShow.Emit(AdError{1, script.showFailMessage});
        return;
      }
      events.onOpened.Emit();
      events.onImpression.Emit();
      if (script.paid) events.onPaid.Emit(*script.paid);
      // The reward comes before the closing event, so a handler of onClosed can already tell
      // whether it was earned. ClosedEarly skips it but still opens and closes the ad.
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
  // Passes an empty callback, so the reward step is skipped even when the script says Completed.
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
  // The callback may be empty; DoShow tests it before calling.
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
    // Captures the shared state rather than the form, so the answer still works if the form is
    // released first.
    state_->deliver([state = state_, onDismissed = std::move(onDismissed)] {
      std::optional<ConsentError> error;
      if (state->consentScript.dismissError) {
        error = ConsentError{1, *state->consentScript.dismissError};
      } else {
        // Only a dismissal without an error changes the status; with dismissError set, the earlier
        // one stays.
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
    // Kept at the call itself, so a test can inspect the request before the answer is delivered or
    // when it fails.
    state_->lastConsentRequest = parameters;
    state_->deliver([state = state_, onComplete = std::move(onComplete)] {
      std::optional<ConsentError> error;
      // On an error neither the status nor consentUpdated changes, so consent won by an earlier
      // update survives a failed one.
      if (state->consentScript.updateError) {
        error = ConsentError{1, *state->consentScript.updateError};
      } else {
        // Both fields are set before onComplete runs, so a callback that asks CanRequestAds sees
        // the new result.
        state->consentStatus = state->consentScript.statusAfterUpdate;
        state->consentUpdated = true;
      }
      if (onComplete) onComplete(error);
    });
  }
  bool IsConsentFormAvailable() const override { return state_->consentScript.formAvailable; }
  ConsentStatus GetConsentStatus() const override { return state_->consentStatus; }
  // Needs a successful update as well as a status that allows ads. Dismissing a form can set
  // Obtained, but without an update this still returns false.
  bool CanRequestAds() const override {
    return state_->consentUpdated && (state_->consentStatus == ConsentStatus::NotRequired ||
                                      state_->consentStatus == ConsentStatus::Obtained);
  }
  void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded)
      override {
    state_->calls.Add("Consent.LoadConsentForm");
    state_->deliver([state = state_, onLoaded = std::move(onLoaded)] {
      // Without a callback there is nobody to take the form, so neither a form nor an error is
      // made.
      if (!onLoaded) return;
      // formAvailable isn't consulted here; only formLoadError decides whether the load fails.
      if (state->consentScript.formLoadError) {
        onLoaded(nullptr, ConsentError{1, *state->consentScript.formLoadError});
      } else {
        // Each successful load makes a new form over the same shared state.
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

// Starts the view's log lines, so a test can tell "Banner.Load(id)" from
// "MediumRectangle.Load(id)".
std::string FakeBannerView::Name() const {
  return std::string(ToString(size_));
}

void FakeBannerView::Load(const AdRequest& request) {
  state_->calls.Add(Name() + ".Load(" + adUnitId_ + ")");
  lastRequest_ = request;
  // The two sizes draw on separate scripts, and this one is picked now, even if its answer has to
  // wait.
  FakeAdScript script =
      state_->Next(size_ == BannerSize::Banner ? AdFormat::Banner : AdFormat::MediumRectangle);
  if (script.answers) {
    Answer(script);
  } else {
    // Holds a reference to the view, so a parked load keeps it alive until AnswerPendingLoads lets
    // go of it.
    state_->pending.push_back([self = shared_from_this(), script] { self->Answer(script); });
  }
}

// Doesn't look at script.answers again, which is how a parked load gets through on the second try.
void FakeBannerView::Answer(const FakeAdScript& script) {
  state_->deliver([self = shared_from_this(), script] {
    // Checked on delivery, because the view may be destroyed between the load and its answer.
    // Neither event is raised then.
    if (self->destroyed_) return;
    if (script.fills) {
      self->loaded_ = true;
      // A new fill earns its own impression, so reloading a visible view reports another one.
      self->impressed_ = false;
      self->script_ = script;
      self->onLoaded.Emit();
      // Covers a view shown before its ad arrived. It comes after onLoaded, and a handler that
      // hides the view there prevents the impression.
      self->MaybeImpression();
    } else {
      // A failed reload also takes away the ad loaded before, so a later Show brings no
      // impression; script_ keeps the last filled one.
      self->loaded_ = false;
      self->onFailedToLoad.Emit(AdError{3, script.failMessage});
    }
  });
}

// Runs after a fill and after a show, since either may come last. It raises the events once per
// fill, when the view is loaded, visible and not destroyed.
void FakeBannerView::MaybeImpression() {
  if (destroyed_ || !loaded_ || !visible_ || impressed_ || !script_) return;
  // Set before the events, so a handler that calls Show again can't cause a second impression.
  impressed_ = true;
  events.onImpression.Emit();
  if (script_->paid) events.onPaid.Emit(*script_->paid);
}

void FakeBannerView::Show() {
  state_->calls.Add(Name() + ".Show(" + adUnitId_ + ")");
  visible_ = true;
  // The conditions are tested on delivery. Show followed by Hide before the queue runs gives no
  // impression.
  state_->deliver([self = shared_from_this()] { self->MaybeImpression(); });
}

void FakeBannerView::Hide() {
  state_->calls.Add(Name() + ".Hide(" + adUnitId_ + ")");
  // Takes effect at once and leaves impressed_ alone, so hiding and showing the same ad again
  // reports nothing new.
  visible_ = false;
}

void FakeBannerView::Destroy() {
  state_->calls.Add(Name() + ".Destroy(" + adUnitId_ + ")");
  // There is no way back from this: later answers are dropped, and a later Show is logged but
  // brings no impression.
  destroyed_ = true;
  visible_ = false;
}

ResponseInfo FakeBannerView::GetResponseInfo() const {
  // The adapter name is empty until the first fill, and the response id stays empty for views.
  return ResponseInfo{script_ ? script_->adapterClassName : std::string{}, {}};
}

// --- ad network ----------------------------------------------------------------------------------

FakeAdNetwork::FakeAdNetwork(MainThreadQueue* queue)
    : state_(std::make_shared<detail::FakeAdNetworkState>(queue)),
      consent_(std::make_unique<FakeConsentInfo>(state_)) {}

FakeAdNetwork::~FakeAdNetwork() = default;

void FakeAdNetwork::Initialize(std::function<void()> onComplete) {
  state_->calls.Add("Initialize");
  // With initializes off the call is still logged, but onComplete is dropped and not called later.
  if (!initializes) return;
  state_->deliver([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void FakeAdNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
  state_->calls.Add(Call("SetRaiseAdEventsOnMainThread", onMainThread ? "true" : "false"));
  // Stores the choice for inspection. Delivery is fixed by the queue given to the constructor and
  // doesn't follow this flag.
  eventsOnMainThread_ = onMainThread;
}

std::shared_ptr<BannerView> FakeAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                            BannerSize size, AdPosition position) {
  state_->calls.Add("CreateBannerView(" + adUnitId + "," + std::string(ToString(size)) + "," +
                    std::string(ToString(position)) + ")");
  // Must be a shared_ptr, because the view calls shared_from_this when it loads and shows.
  auto view = std::make_shared<FakeBannerView>(state_, adUnitId, size, position);
  banners_.push_back(view);
  return view;
}

// Shared by the four full-screen loads: Impl is the fake class to build, Ad the interface the
// callback receives. The result depends on the script: an ad, an error, or neither.
template <class Impl, class Ad>
void FakeAdNetwork::LoadFullScreen(AdFormat format, const std::string& adUnitId, std::string call,
                                   AdLoadCallback<Ad> onLoaded) {
  state_->calls.Add(std::move(call));
  // Taken for each call, even when the callback is empty, so such a load still uses up a queued
  // script.
  FakeAdScript script = state_->Next(format);
  // Holds the shared state instead of this, so the answer can run after the network is gone.
  auto answer = [state = state_, format, adUnitId, script, onLoaded = std::move(onLoaded)] {
    state->deliver([state, format, adUnitId, script, onLoaded] {
      if (!onLoaded) return;
      if (script.fills) {
        // The ad gets its own copy of the script, so what it does when shown was settled by the
        // load.
        onLoaded(std::make_shared<Impl>(state, format, adUnitId, script), std::nullopt);
      } else if (script.hasError) {
        onLoaded(nullptr, AdError{3, script.failMessage});
      } else {
        // A failure without a reason: both arguments are empty, so a callback can't rely on the
        // error to spot a failed load.
        onLoaded(nullptr, std::nullopt);
      }
    });
  };
  if (script.answers) {
    answer();
  } else {
    // Parks the whole answer, delivery included. AnswerPendingLoads hands it to the queue, so with
    // one it takes another drain before the callback runs.
    state_->pending.push_back(std::move(answer));
  }
}

// The request isn't used, and the orientation only shows up in the log line.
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
                                     Call("LoadInterstitialAd", adUnitId), std::move(onLoaded));
}

void FakeAdNetwork::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                   AdLoadCallback<RewardedAd> onLoaded) {
  LoadFullScreen<FakeRewardedAd>(AdFormat::Rewarded, adUnitId, Call("LoadRewardedAd", adUnitId),
                                 std::move(onLoaded));
}

void FakeAdNetwork::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                               AdLoadCallback<RewardedInterstitialAd> onLoaded) {
  // This format has its own scripts, separate from those of Rewarded.
  LoadFullScreen<FakeRewardedInterstitialAd>(AdFormat::RewardedInterstitial, adUnitId,
                                             Call("LoadRewardedInterstitialAd", adUnitId),
                                             std::move(onLoaded));
}

ConsentInfo& FakeAdNetwork::Consent() {
  return *consent_;
}

FakeAdScript& FakeAdNetwork::Script(AdFormat format) {
  // The reference changes the standing script in place. Queued scripts go first, and loads already
  // started keep their copy.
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
  // The list is emptied first, because without a queue an answer may start a load that is parked
  // in turn. That one waits for the next call and isn't counted here.
  pending.swap(state_->pending);
  for (auto& answer : pending) answer();
  // Counts the answers handed to delivery; with a queue their callbacks haven't run yet.
  return pending.size();
}

void FakeAdNetwork::RaiseAppState(AppState state) {
  // Captures this, unlike the load answers, so the network must still exist when the queue runs
  // it. No log line is added.
  state_->deliver([this, state] { onAppStateChanged.Emit(state); });
}

const CallLog& FakeAdNetwork::Calls() const {
  return state_->calls;
}

const std::optional<ConsentRequestParameters>& FakeAdNetwork::LastConsentRequest() const {
  return state_->lastConsentRequest;
}

// --- mediation -----------------------------------------------------------------------------------

namespace {

// Produces the adFormat text of the mediation info, such as "MREC" for a medium rectangle.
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
  // Leaves the key out, as the log must hold no secrets. SdkKey returns it for checks.
  calls_.Add("SetSdkKey");
  sdkKey_ = sdkKey;
}

void FakeMediation::SetUserId(const std::string& userId) {
  calls_.Add(Call("SetUserId", userId));
  userId_ = userId;
}

void FakeMediation::Initialize() {
  calls_.Add("Initialize");
  if (!initializes) return;
  deliver_([this] {
    // Changes on delivery, so with a queue IsInitialized stays false until the queue runs. It is
    // set first so that handlers see true.
    initialized_ = true;
    onInitialized.Emit();
  });
}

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
    // Rewarded interstitials report through the same events as rewarded ads.
    case AdFormat::RewardedInterstitial:
      return rewardedEvents;
  }
  return rewardedEvents;
}

FakeMediationScript& FakeMediation::Script(AdFormat format) {
  return scripts_[format];
}

void FakeMediation::QueueScript(AdFormat format, FakeMediationScript script) {
  // Works for one load; the standing script is left as it was.
  queued_[format].push_back(std::move(script));
}

// Takes the oldest queued script, or copies the standing one when none is left. A format without
// either gets the defaults, which fill and complete.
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
  // An unset revenue is reported as 0.0, so a handler can't tell it from a scripted zero.
  info.revenue = script.revenue.value_or(0.0);
  return info;
}

void FakeMediation::Load(AdFormat format, const std::string& adUnitId, const std::string& call) {
  calls_.Add(call);
  FakeMediationScript script = NextScript(format);
  if (script.answers) {
    Answer(format, adUnitId, script);
  } else {
    // Keeps the unit key with the script picked now, so later changes to the scripts don't reach
    // this load.
    pending_.emplace_back(UnitKey{format, adUnitId}, std::move(script));
  }
}

void FakeMediation::Answer(AdFormat format, const std::string& adUnitId,
                           const FakeMediationScript& script) {
  deliver_([this, format, adUnitId, script] {
    // Creates the unit if needed. For a view that was destroyed, this gives a blank unit whose
    // created flag is false, and the answer stops there.
    Unit& unit = units_[{format, adUnitId}];
    const bool view = format == AdFormat::Banner || format == AdFormat::MediumRectangle;
    if (view && !unit.created) return;  // destroyed before the answer came
    unit.script = script;
    // A failed load also clears an ad that was ready before it.
    unit.loaded = script.fills;
    unit.paid = false;
    if (script.fills) {
      EventsOf(format).onLoaded.Emit(adUnitId, Info(format, adUnitId, script));
      // Looks the unit up again, since an onLoaded handler may have destroyed the view.
      if (view) MaybePayView(format, adUnitId);
    } else {
      EventsOf(format).onLoadFailed.Emit(adUnitId, MediationError{204, script.failMessage});
    }
  });
}

std::size_t FakeMediation::AnswerPendingLoads() {
  std::vector<std::pair<UnitKey, FakeMediationScript>> pending;
  // Swapped out so that a load parked by a handler doesn't change the list during the loop.
  pending.swap(pending_);
  for (auto& [key, script] : pending) Answer(key.first, key.second, script);
  return pending.size();
}

void FakeMediation::CreateView(AdFormat format, const std::string& adUnitId, AdPosition position,
                               const std::string& call) {
  Unit& unit = units_[{format, adUnitId}];
  // Set before Load, whose answer may run at once and ignores views that aren't created. Creating
  // an existing view again hides it and drops its ad, but keeps its background.
  unit.created = true;
  unit.visible = false;
  unit.loaded = false;
  Load(format, adUnitId, call + "(" + adUnitId + "," + std::string(ToString(position)) + ")");
}

void FakeMediation::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible,
                                   const std::string& call) {
  calls_.Add(Call(call, adUnitId));
  auto it = units_.find({format, adUnitId});
  // Showing or hiding a view that wasn't created, or was destroyed, leaves only the log line.
  if (it == units_.end() || !it->second.created) return;
  it->second.visible = visible;
  // Hiding needs no check, as it can't make a payment due.
  if (visible) deliver_([this, format, adUnitId] { MaybePayView(format, adUnitId); });
}

void FakeMediation::DestroyView(AdFormat format, const std::string& adUnitId,
                                const std::string& call) {
  calls_.Add(Call(call, adUnitId));
  // Answers still on their way to this view find no created unit and are dropped, unless it is
  // created again before they arrive.
  units_.erase({format, adUnitId});
}

void FakeMediation::MaybePayView(AdFormat format, const std::string& adUnitId) {
  auto it = units_.find({format, adUnitId});
  if (it == units_.end()) return;
  Unit& unit = it->second;
  // All conditions must hold at once, whatever order they came in. Load then show, or show then
  // load, both pay once; a script without revenue pays nothing.
  if (!unit.created || !unit.visible || !unit.loaded || unit.paid || !unit.script.revenue) return;
  // Cleared only by the next answered load, so hiding and showing the view doesn't pay twice.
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
  // Has no effect before CreateBanner, because the unit isn't there yet.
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
  // Looks up without adding a unit. For an id that was not loaded this is false.
  return it != units_.end() && it->second.loaded;
}

void FakeMediation::ShowFullScreen(AdFormat format, const std::string& adUnitId,
                                   const std::string& call) {
  calls_.Add(Call(call, adUnitId));
  // Saved for the delivery below, because the loaded flag is cleared before that runs.
  const bool ready = Ready(format, adUnitId);
  // Adds a blank unit when the id was never loaded, so the failed show still has a default script
  // to report with.
  Unit& unit = units_[{format, adUnitId}];
  // One load allows one show. Two shows in a row give one displayed ad and one "Ad not ready".
  unit.loaded = false;
  const FakeMediationScript script = unit.script;
  deliver_([this, format, adUnitId, ready, script] {
    MediationAdEvents& events = EventsOf(format);
    const MediationAdInfo info = Info(format, adUnitId, script);
    if (!ready || script.outcome == FakeShowOutcome::FailedToShow) {
      // A ready ad fails with the scripted message; one that isn't ready gets the fixed text.
      const std::string message = ready ? script.displayFailMessage : "Ad not ready";
      events.onDisplayFailed.Emit(adUnitId, MediationError{-1, message}, info);
      return;
    }
    // The order is displayed, paid, rewarded, hidden, with the middle two depending on the script.
    events.onDisplayed.Emit(adUnitId, info);
    if (script.revenue) events.onRevenuePaid.Emit(adUnitId, info);
    // The format test keeps rewards away from interstitial and app open ads, whose scripts are
    // Completed by default.
    if (format == AdFormat::Rewarded && script.outcome == FakeShowOutcome::Completed) {
      events.onRewardReceived.Emit(adUnitId, script.reward, info);
    }
    events.onHidden.Emit(adUnitId, info);
  });
}

void FakeMediation::LoadInterstitial(const std::string& adUnitId) {
  Load(AdFormat::Interstitial, adUnitId, Call("LoadInterstitial", adUnitId));
}

bool FakeMediation::IsInterstitialReady(const std::string& adUnitId) const {
  return Ready(AdFormat::Interstitial, adUnitId);
}

void FakeMediation::ShowInterstitial(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::Interstitial, adUnitId, "ShowInterstitial");
}

void FakeMediation::LoadRewardedAd(const std::string& adUnitId) {
  Load(AdFormat::Rewarded, adUnitId, Call("LoadRewardedAd", adUnitId));
}

bool FakeMediation::IsRewardedAdReady(const std::string& adUnitId) const {
  return Ready(AdFormat::Rewarded, adUnitId);
}

void FakeMediation::ShowRewardedAd(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::Rewarded, adUnitId, "ShowRewardedAd");
}

void FakeMediation::LoadAppOpenAd(const std::string& adUnitId) {
  Load(AdFormat::AppOpen, adUnitId, Call("LoadAppOpenAd", adUnitId));
}

bool FakeMediation::IsAppOpenAdReady(const std::string& adUnitId) const {
  return Ready(AdFormat::AppOpen, adUnitId);
}

void FakeMediation::ShowAppOpenAd(const std::string& adUnitId) {
  ShowFullScreen(AdFormat::AppOpen, adUnitId, "ShowAppOpenAd");
}

bool FakeMediation::BannerVisible(const std::string& adUnitId) const {
  auto it = units_.find({AdFormat::Banner, adUnitId});
  // Tells whether the banner was asked to show, not whether an ad has loaded into it.
  return it != units_.end() && it->second.visible;
}

bool FakeMediation::MRecVisible(const std::string& adUnitId) const {
  auto it = units_.find({AdFormat::MediumRectangle, adUnitId});
  return it != units_.end() && it->second.visible;
}

std::optional<Color> FakeMediation::BannerBackground(const std::string& adUnitId) const {
  auto it = units_.find({AdFormat::Banner, adUnitId});
  // Empty both for an unknown banner and for one whose color wasn't set.
  if (it == units_.end()) return std::nullopt;
  return it->second.background;
}

// --- analytics and push --------------------------------------------------------------------------

void FakeAnalytics::SetCollectionEnabled(bool enabled) {
  calls_.Add(Call("SetCollectionEnabled", enabled ? "true" : "false"));
  collectionEnabled_ = enabled;
}

void FakeAnalytics::LogEvent(const std::string& name) {
  // Goes through the overload with parameters, so the event is logged once and stored with an
  // empty list.
  LogEvent(name, {});
}

void FakeAnalytics::LogEvent(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) {
  calls_.Add(Call("LogEvent", name));
  events_.push_back(AnalyticsEvent{name, parameters});
}

void FakeAnalytics::ResetAnalyticsData() {
  calls_.Add("ResetAnalyticsData");
  // Keeps the call log, so earlier LogEvent lines can still be counted after a reset.
  events_.clear();
}

std::vector<std::string> FakeAnalytics::EventNames() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  // Keeps the order of logging and any repeated names.
  for (const auto& event : events_) names.push_back(event.name);
  return names;
}

void FakePush::RaiseToken(std::string token) {
  // Logged without the token, which counts as a secret.
  calls_.Add("RaiseToken");
  deliver_([this, token = PushToken{std::move(token)}] { onTokenReceived.Emit(token); });
}

void FakePush::RaiseMessage(PushMessage message) {
  // Reads the sender before the message is moved away in the next step.
  calls_.Add(Call("RaiseMessage", message.from));
  deliver_([this, message = std::move(message)] { onMessageReceived.Emit(message); });
}

// --- Android -------------------------------------------------------------------------------------

namespace {

// An activity handle of the fake bridge; counts itself while alive.
class FakeActivity : public AndroidObject {
 public:
  // Deduces the bridge's private State type, which code outside the class can't name. The pointers
  // are read before keep_ takes over the state, following the order the members are declared in.
  template <class State>
  explicit FakeActivity(std::shared_ptr<State> state)
      : calls_(&state->calls),
        live_(&state->liveHandles),
        failure_(&state->failure),
        keep_(std::move(state)) {
    ++*live_;
  }
  // Safe to reach the counter here, as keep_ is released only after this body has run.
  ~FakeActivity() override { --*live_; }
  void Call(const std::string& method, const std::vector<AndroidArg>& args) override {
    // Looks at the current failure, so one set after the handle was given out applies too. The
    // failed call isn't recorded.
    if (*failure_) throw AndroidBridgeError(**failure_);
    calls_->push_back(AndroidCall{method, args, false});
  }

 private:
  std::vector<AndroidCall>* calls_;
  int* live_;
  std::optional<std::string>* failure_;
  // Needs no type, only shared ownership: it keeps the three pointers above valid after the bridge
  // is gone.
  std::shared_ptr<void> keep_;
};

}  // namespace

FakeAndroidBridge::FakeAndroidBridge() : state_(std::make_shared<State>()) {}

int FakeAndroidBridge::GetStaticIntField(const std::string& className,
                                         const std::string& fieldName) {
  // Recorded first, so reads that fail or name an unknown field are listed as well.
  fieldReads_.push_back(className + "." + fieldName);
  if (state_->failure) throw AndroidBridgeError(*state_->failure);
  // Answers with the level set at this moment, so a test can change sdkLevel between reads.
  if (className == kBuildVersionClass && fieldName == kSdkIntField) return sdkLevel;
  throw AndroidBridgeError("no static int field " + className + "." + fieldName);
}

std::shared_ptr<AndroidObject> FakeAndroidBridge::CurrentActivity() {
  if (state_->failure) throw AndroidBridgeError(*state_->failure);
  // Each call makes a new handle and raises LiveHandles until it is released. All handles write to
  // the same call list.
  return std::make_shared<FakeActivity>(state_);
}

std::size_t FakeAndroidBridge::PermissionRequestCount() const {
  // Counts by method name over the calls of all handles, including released ones; calls that threw
  // aren't in the list.
  return static_cast<std::size_t>(
      std::count_if(state_->calls.begin(), state_->calls.end(),
                    [](const AndroidCall& c) { return c.method == "requestPermissions"; }));
}

}  // namespace platform::services
