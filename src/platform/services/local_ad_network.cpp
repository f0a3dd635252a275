/*
 * Plays the part of an ad network and its consent module inside the process, drawing ads and the
 * consent form on the engine's LocalAdScreen. A load settles its outcome when it is called, from
 * the settings, the consent state and a seeded random source, and reports it after the configured
 * latency. The network, its views, ads and consent objects share one NetworkState, and pending
 * callbacks hold it too, so it stays valid when the object that queued them is gone. Loads are
 * refused until Initialize has answered, the consent update has answered, and consent is either
 * not required or obtained.
 */
#include "platform/services/local_ad_network.h"

#include <utility>

#include "platform/app/main_thread.h"
#include "platform/app/random.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/local_ad_screen.h"
#include "platform/services/local_ad_support.h"

namespace platform::services {

namespace local_ads {

// What the network, its banner views, its ads and its consent module share. Outlives the
// network while any of them, or an answer on its way, still holds it.
struct NetworkState {
  NetworkState(Engine& e, LocalAdSettings s, std::uint32_t seed)
      : engine(e), settings(std::move(s)), random(seed) {}

  LocalAdScreen& Screen() { return engine.Context<LocalAdScreen>(); }
  void Post(std::function<void()> fn) { engine.MainThread().Post(std::move(fn)); }
  // Runs fn on the main thread after the configured latency.
  void Later(std::function<void()> fn) {
    AnswerLater(engine, settings.loadLatencySeconds, std::move(fn));
  }
  // Affects only the wording of an ad here, its title and text; it plays no part in whether a load
  // is refused or filled.
  bool TestAd(const std::string& unit) const { return settings.testMode || IsSampleAdUnit(unit); }
  // An answer kept from an earlier run does not count until Update has read it, since consent
  // starts as Unknown. While the status is Required this stays false, and answering the form turns
  // it true.
  bool CanRequestAds() const {
    return consentUpdated &&
           (consent == ConsentStatus::NotRequired || consent == ConsentStatus::Obtained);
  }
  // Why a load of unit for format is refused ("" when it may be served).
  std::string Refusal(AdFormat format, const std::string& unit) const {
    // The checks follow the order in which a caller has to meet them, so the message names the
    // first step still missing. The settings judge the unit itself last.
    if (!initialized) return "the ad network has not completed its start-up (Initialize) yet";
    if (!consentUpdated) return "the consent information has not been updated yet";
    if (!CanRequestAds()) return "the player has not answered the consent form yet";
    return settings.Refusal(LocalAdService::Primary, format, unit);
  }

  // A plain reference: sharing this state does not prolong the life of the engine, which must
  // outlive the callbacks and ads that still use it.
  Engine& engine;
  LocalAdSettings settings;
  Random random;
  bool initialized = false;
  int nextNumber = 1;  // numbers the views on the screen, the responses and the house ads
  ConsentStatus consent = ConsentStatus::Unknown;
  bool consentUpdated = false;
  std::string answer;  // the consent answer of this run when there is no preferences store
};

}  // namespace local_ads

namespace {

using local_ads::NetworkState;

constexpr const char* kAdapter = "LocalAdNetworkAdapter";
constexpr const char* kService = "ads";
constexpr int kErrorInvalidRequest = 1;
constexpr int kErrorNoFill = 3;
constexpr int kShowErrorReused = 1;
constexpr int kShowErrorNotReady = 2;
constexpr int kShowErrorAnotherAd = 4;

// A micro is a millionth of the currency unit, so 2500 means 0.0025 USD.
AdValue Paid(std::int64_t micros) {
  return AdValue{micros, "USD", AdValuePrecision::Estimated};
}

// An empty refusal means the request was acceptable but the fill draw was lost, hence "No fill".
// Otherwise the refusal text itself becomes the message of an invalid request.
AdError LoadError(const std::string& refusal) {
  if (refusal.empty()) return AdError{kErrorNoFill, "No fill"};
  return AdError{kErrorInvalidRequest, refusal};
}

// Advances the shared counter. A caller that wants the same number for its ad text must read
// nextNumber before calling this.
std::string ResponseId(NetworkState& state) {
  return "local-response-" + std::to_string(state.nextNumber++);
}

// A banner or medium rectangle. Visible from its creation, as the network's are.
class LocalBannerView : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
 public:
  // screenId_ takes its number through the member state_, because the parameter has been moved
  // from by then; state_ must therefore stay declared before it. With the counter at 1 a Banner
  // gets "ads/banner/1", and a view of another size created next gets "ads/mrec/2".
  LocalBannerView(std::shared_ptr<NetworkState> state, std::string unit, BannerSize size,
                  AdPosition position)
      : state_(std::move(state)),
        unit_(std::move(unit)),
        format_(size == BannerSize::Banner ? AdFormat::Banner : AdFormat::MediumRectangle),
        position_(position),
        screenId_(std::string(kService) + (size == BannerSize::Banner ? "/banner/" : "/mrec/") +
                  std::to_string(state_->nextNumber++)) {}

  void Load(const AdRequest&) override {
    if (destroyed_) return;
    local_ads::CountLoadRequest(state_->engine, kService, format_);
    // Marks this load as the current one. After two quick calls generation_ is 2, so the answer
    // that carries 1 is dropped when it arrives.
    const int generation = ++generation_;
    const std::string refusal = state_->Refusal(format_, unit_);
    // The refusal is tested first, so a refused load never reaches the random source, and an
    // unfilled one draws no value. Changing this order would change the results that a given seed
    // produces.
    const bool fill =
        refusal.empty() && local_ads::DrawFill(state_->random, state_->settings.fillRate);
    const std::int64_t value = fill ? local_ads::DrawValueMicros(state_->random, format_) : 0;
    // Comes after the count and the draws, so a load that is never answered is still counted as a
    // request.
    if (state_->settings.neverAnswer) return;
    // Holding self keeps the view alive until its answer has run, even if the caller lets go of it
    // meanwhile.
    state_->Later([self = shared_from_this(), generation, fill, refusal, value] {
      self->Answer(generation, fill, refusal, value);
    });
  }

  void Show() override {
    if (destroyed_) return;
    visible_ = true;
    // Present checks the flags again when it runs, so a Hide or Destroy made in between wins.
    // Before a load has succeeded it does nothing, and Answer presents the ad later.
    state_->Post([self = shared_from_this()] { self->Present(); });
  }

  // Takes the banner down but keeps the loaded ad and its impression mark, so a later Show brings
  // the same ad back without a second impression or paid event.
  void Hide() override {
    visible_ = false;
    if (!destroyed_) state_->Screen().HideBanner(screenId_);
  }

  void Destroy() override {
    if (destroyed_) return;
    // Answers and presentations still queued hold the view alive, and this flag is what makes them
    // do nothing.
    destroyed_ = true;
    visible_ = false;
    loaded_ = false;
    state_->Screen().HideBanner(screenId_);
  }

  ResponseInfo GetResponseInfo() const override { return response_; }

 private:
  // The answer of the load numbered generation (a later load replaces an earlier one).
  void Answer(int generation, bool fill, const std::string& refusal, std::int64_t value) {
    if (destroyed_ || generation != generation_) return;
    if (!fill) {
      // A failed reload also removes the ad of an earlier successful load. visible_ is left alone,
      // so the next filled load appears without another Show.
      loaded_ = false;
      state_->Screen().HideBanner(screenId_);
      onFailedToLoad.Emit(LoadError(refusal));
      return;
    }
    loaded_ = true;
    impressed_ = false;
    valueMicros_ = value;
    // Read before ResponseId advances the counter, so ad and response share a number: at 7 the
    // house ad is 7, the response is "local-response-7" and the counter moves to 8.
    adNumber_ = state_->nextNumber;
    response_ = ResponseInfo{kAdapter, ResponseId(*state_)};
    // Raised after the response is stored and before the ad is put up, so a handler can read the
    // response, and can call Hide or Destroy to keep the ad off the screen.
    onLoaded.Emit();
    Present();
  }

  // Puts the loaded ad on the screen while the view is shown; one impression per load.
  void Present() {
    if (destroyed_ || !visible_ || !loaded_) return;
    ShownBanner banner;
    banner.id = screenId_;
    banner.service = kService;
    banner.format = format_;
    banner.position = position_;
    banner.text = local_ads::HouseAdText(adNumber_, state_->TestAd(unit_));
    state_->Screen().ShowBanner(std::move(banner));
    // Showing a hidden view again passes through here with the same load; only a newly filled load
    // clears the mark.
    if (impressed_) return;
    impressed_ = true;
    events.onImpression.Emit();
    // The impression handler may have destroyed the view, in which case no paid event follows.
    if (!destroyed_) events.onPaid.Emit(Paid(valueMicros_));
  }

  std::shared_ptr<NetworkState> state_;
  std::string unit_;
  AdFormat format_;
  AdPosition position_;
  std::string screenId_;
  ResponseInfo response_;
  int generation_ = 0;
  int adNumber_ = 0;
  std::int64_t valueMicros_ = 0;
  bool visible_ = true;
  bool loaded_ = false;
  bool impressed_ = false;
  bool destroyed_ = false;
};

// A loaded full-screen ad of the format Base; shown once, as an overlay of the screen.
template <class Base>
class LocalFullScreenAd : public Base,
                          public std::enable_shared_from_this<LocalFullScreenAd<Base>> {
 public:
  // Members are initialised in the order of their declaration, so number_ must stay declared
  // before response_: it reads the counter that ResponseId then advances. Swapped, the ad text and
  // the response would carry different numbers.
  LocalFullScreenAd(std::shared_ptr<NetworkState> state, AdFormat format, std::string unit,
                    std::int64_t valueMicros)
      : state_(std::move(state)),
        format_(format),
        unit_(std::move(unit)),
        valueMicros_(valueMicros),
        number_(state_->nextNumber),
        response_{kAdapter, ResponseId(*state_)} {}

  AdFormat Format() const override { return format_; }
  // Does not look at the screen: it stays true while another full-screen ad is open, and a show
  // attempted then fails.
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  // Prevents later shows only. An overlay already open has its own hold on the ad and still
  // reports its events.
  void Destroy() override { destroyed_ = true; }
  ResponseInfo GetResponseInfo() const override { return response_; }

 protected:
  // Opens the overlay: opened, impression and paid now, the reward (rewarded kinds) when its
  // countdown ends, closed when it is closed; or failed to show.
  void DoShow(RewardCallback onReward) {
    auto self = this->shared_from_this();
    // Destruction is tested first, so an ad both shown and destroyed is reported as destroyed.
    if (destroyed_ || shown_) {
      FailToShow(destroyed_ ? AdError{kShowErrorNotReady, "The ad was destroyed."}
                            : AdError{kShowErrorReused, "The ad has already been shown."});
      return;
    }
    const bool test = state_->TestAd(unit_);
    Overlay overlay;
    overlay.kind = local_ads::OverlayKindOf(format_);
    overlay.service = kService;
    overlay.title = local_ads::OverlayTitle(format_, test);
    overlay.text = local_ads::HouseAdText(number_, test);
    // The overlay's copy of self keeps the ad alive while it is open, so onClosed still arrives if
    // the caller has dropped its pointer. The posted task holds self again because the overlay may
    // be gone by the time it runs.
    overlay.onClose = [self] { self->state_->Post([self] { self->events.onClosed.Emit(); }); };
    // The format given at construction, not the class, decides whether there is a countdown and a
    // reward.
    if (format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial) {
      overlay.secondsLeft = state_->settings.rewardedSeconds;
      overlay.onFinished = [self, onReward = std::move(onReward)] {
        self->state_->Post([onReward] {
          if (onReward) onReward(AdReward{"Reward", 1});
        });
      };
    }
    // When the screen refuses the overlay, shown_ is still false, so the same ad can be shown
    // later.
    if (!state_->Screen().Open(std::move(overlay))) {
      FailToShow(AdError{kShowErrorAnotherAd, "Another full-screen ad is being shown."});
      return;
    }
    shown_ = true;
    // One task raises the three events, which keeps them in this order. Posting it keeps them out
    // of the caller's Show.
    state_->Post([self] {
      AdEvents& e = self->events;
      e.onOpened.Emit();
      e.onImpression.Emit();
      e.onPaid.Emit(Paid(self->valueMicros_));
    });
  }

 private:
  void FailToShow(AdError error) {
    state_->Post([self = this->shared_from_this(), error = std::move(error)] {
      self->events.onFailedToShow.Emit(error);
    });
  }

  std::shared_ptr<NetworkState> state_;
  AdFormat format_;
  std::string unit_;
  std::int64_t valueMicros_;
  int number_;
  ResponseInfo response_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// Carries no reward, so DoShow receives an empty callback, which it would use only for the
// rewarded formats.
class LocalAppOpenAd : public LocalFullScreenAd<AppOpenAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  void Show() override { DoShow({}); }
};

class LocalInterstitialAd : public LocalFullScreenAd<InterstitialAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  void Show() override { DoShow({}); }
};

class LocalRewardedAd : public LocalFullScreenAd<RewardedAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  // onReward may be empty; DoShow tests it before calling. It runs only if the countdown finishes,
  // so closing must not be taken as proof of a reward.
  void Show(RewardCallback onReward) override { DoShow(std::move(onReward)); }
};

class LocalRewardedInterstitialAd : public LocalFullScreenAd<RewardedInterstitialAd> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  void Show(RewardCallback onReward) override { DoShow(std::move(onReward)); }
};

// --- consent -------------------------------------------------------------------------------------

constexpr int kConsentErrorNoForm = 1;
constexpr int kConsentErrorCovered = 2;

// The answer kept in the preferences (or in memory without a store); "" when none.
std::string StoredAnswer(NetworkState& state) {
  Prefs* prefs = state.engine.GetPrefs();
  // With a preferences store, only its value counts, and the copy in memory is ignored. A value
  // other than the two known words is treated as no answer, which makes the form required again.
  const std::string answer = prefs != nullptr ? prefs->GetString(kLocalConsentKey) : state.answer;
  return answer == "granted" || answer == "declined" ? answer : "";
}

void StoreAnswer(NetworkState& state, bool consent) {
  const char* answer = consent ? "granted" : "declined";
  // Written in both cases, so StoredAnswer also works during a run without a store.
  state.answer = answer;
  if (Prefs* prefs = state.engine.GetPrefs()) prefs->SetString(kLocalConsentKey, answer);
}

// The consent form: an overlay with the question and two answers. Either answer obtains
// consent information (a declined player still sees ads, less personal ones).
class LocalConsentForm : public ConsentForm {
 public:
  explicit LocalConsentForm(std::shared_ptr<NetworkState> state) : state_(std::move(state)) {}

  void Show(std::function<void(std::optional<ConsentError>)> onDismissed) override {
    Overlay form;
    form.kind = OverlayKind::ConsentForm;
    form.service = kService;
    form.title = "Your privacy choices";
    form.text =
        "Cleanup Crew is free because it shows ads. May our ad partners use data from this "
        "device to choose ads that suit you? If you decline you still see ads, only less "
        "personal ones.";
    // onDismissed is copied rather than moved because the path for a refused overlay below needs
    // it too. The answer and the status are set at once, before the posted callback, so ads may be
    // requested from inside onDismissed.
    form.onAnswer = [state = state_, onDismissed](bool consent) {
      StoreAnswer(*state, consent);
      state->consent = ConsentStatus::Obtained;
      state->Post([onDismissed] {
        if (onDismissed) onDismissed(std::nullopt);
      });
    };
    // If the form cannot open, the consent status is untouched and the form can be shown again
    // later.
    if (state_->Screen().Open(std::move(form))) return;
    state_->Post([onDismissed] {
      if (onDismissed)
        onDismissed(ConsentError{kConsentErrorCovered,
                                 "The consent form cannot be shown while an ad is on the screen."});
    });
  }

 private:
  std::shared_ptr<NetworkState> state_;
};

// The consent module: consent is required when the settings say so and the player has not
// answered the form yet (in this data folder).
class LocalConsentInfo : public ConsentInfo {
 public:
  explicit LocalConsentInfo(std::shared_ptr<NetworkState> state) : state_(std::move(state)) {}

  void Update(const ConsentRequestParameters&,
              std::function<void(std::optional<ConsentError>)> onComplete) override {
    // Captures the shared state and not this object, so the callback can still arrive after the
    // network is gone and must not rely on it.
    state_->Later([state = state_, onComplete = std::move(onComplete)] {
      if (!state->settings.consentRequired) {
        state->consent = ConsentStatus::NotRequired;
      } else {
        // A declined answer counts as Obtained just like a granted one; only the lack of an answer
        // leaves the form to be shown.
        state->consent =
            StoredAnswer(*state).empty() ? ConsentStatus::Required : ConsentStatus::Obtained;
      }
      state->consentUpdated = true;
      if (onComplete) onComplete(std::nullopt);
    });
  }

  // Stays true after the player has answered, so the form can be opened again to change the
  // choice.
  bool IsConsentFormAvailable() const override {
    return state_->consentUpdated && state_->settings.consentRequired;
  }
  ConsentStatus GetConsentStatus() const override { return state_->consent; }
  bool CanRequestAds() const override { return state_->CanRequestAds(); }

  void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded)
      override {
    state_->Later([state = state_, onLoaded = std::move(onLoaded)] {
      if (!onLoaded) return;
      // Tested when the answer runs, not when the form was requested, so an Update that completes
      // in between counts.
      if (!state->consentUpdated || !state->settings.consentRequired) {
        onLoaded(nullptr, ConsentError{kConsentErrorNoForm,
                                       "No consent form: consent is not required here."});
        return;
      }
      onLoaded(std::make_shared<LocalConsentForm>(state), std::nullopt);
    });
  }

 private:
  std::shared_ptr<NetworkState> state_;
};

}  // namespace

// --- the network ---------------------------------------------------------------------------------

LocalAdNetwork::LocalAdNetwork(Engine& engine, LocalAdSettings settings, std::uint32_t seed)
    : state_(std::make_shared<NetworkState>(engine, std::move(settings), seed)),
      consent_(std::make_unique<LocalConsentInfo>(state_)) {
  // The handler uses this, so the connection is tied to life_ and not to the shared state, which
  // can outlive the network.
  engine.PauseChanged().Connect(life_, [this](bool paused) { OnPauseChanged(paused); });
}

// Answers to network calls still on their way find life_ expired and are dropped. Views and ads
// already handed out share the state and go on working.
LocalAdNetwork::~LocalAdNetwork() = default;

const LocalAdSettings& LocalAdNetwork::AdSettings() const {
  return state_->settings;
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  // Here initialized stays false as well, so with this setting later loads are refused internally
  // and neither they nor this call report back.
  if (state_->settings.neverAnswer) return;
  state_->Later([state = state_, life = life_.Life(), onComplete = std::move(onComplete)] {
    if (life.expired()) return;
    // Set before the callback, so that code run from onComplete already passes the start-up check.
    state->initialized = true;
    if (onComplete) onComplete();
  });
}

// Every event of the local network is raised on the main thread already.
void LocalAdNetwork::SetRaiseAdEventsOnMainThread(bool) {}

// The view must be owned by a shared_ptr, because Load and Show call shared_from_this. Nothing
// reaches the screen until a load has been filled.
std::shared_ptr<BannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                             BannerSize size, AdPosition position) {
  return std::make_shared<LocalBannerView>(state_, adUnitId, size, position);
}

// Impl is the class created and Ad the interface its callback receives; Impl cannot be deduced, so
// callers name it.
template <class Impl, class Ad>
void LocalAdNetwork::LoadFullScreen(AdFormat format, const std::string& adUnitId,
                                    AdLoadCallback<Ad> onLoaded) {
  local_ads::CountLoadRequest(state_->engine, kService, format);
  // The outcome is fixed now, not when it is delivered: if consent is obtained during the latency,
  // a load already refused still fails and has to be requested again.
  const std::string refusal = state_->Refusal(format, adUnitId);
  const bool fill =
      refusal.empty() && local_ads::DrawFill(state_->random, state_->settings.fillRate);
  const std::int64_t value = fill ? local_ads::DrawValueMicros(state_->random, format) : 0;
  if (state_->settings.neverAnswer) return;
  state_->Later([state = state_, life = life_.Life(), format, adUnitId, fill, refusal, value,
                 onLoaded = std::move(onLoaded)] {
    // The ad is created only past this check, so a dropped answer uses up no number from the
    // shared counter.
    if (life.expired() || !onLoaded) return;
    if (fill) {
      // The callback gets either an ad with no error, or a null ad with an error.
      onLoaded(std::make_shared<Impl>(state, format, adUnitId, value), std::nullopt);
    } else {
      onLoaded(nullptr, LoadError(refusal));
    }
  });
}

// The orientation and the request have no effect on the result.
void LocalAdNetwork::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                                   AdLoadCallback<AppOpenAd> onLoaded) {
  LoadFullScreen<LocalAppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(onLoaded));
}

void LocalAdNetwork::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                        AdLoadCallback<InterstitialAd> onLoaded) {
  LoadFullScreen<LocalInterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(onLoaded));
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                    AdLoadCallback<RewardedAd> onLoaded) {
  LoadFullScreen<LocalRewardedAd>(AdFormat::Rewarded, adUnitId, std::move(onLoaded));
}

void LocalAdNetwork::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                                AdLoadCallback<RewardedInterstitialAd> onLoaded) {
  LoadFullScreen<LocalRewardedInterstitialAd>(AdFormat::RewardedInterstitial, adUnitId,
                                              std::move(onLoaded));
}

// The network owns the module, so the reference must not be kept beyond the network's life.
ConsentInfo& LocalAdNetwork::Consent() {
  return *consent_;
}

// The application went to the background or came back: the app-state notice, once per change.
void LocalAdNetwork::OnPauseChanged(bool paused) {
  if (paused == background_) return;
  background_ = paused;
  const AppState appState = paused ? AppState::Background : AppState::Foreground;
  // appState is captured by value, so a pause and a resume before the queue runs give two notices,
  // each with its own state. The life check must come before onAppStateChanged is touched, as that
  // belongs to this.
  state_->Post([this, life = life_.Life(), appState] {
    if (!life.expired()) onAppStateChanged.Emit(appState);
  });
}

}  // namespace platform::services
