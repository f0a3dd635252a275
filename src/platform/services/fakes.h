// Recording, scriptable stand-ins for the outside services, for tests and headless runs.
// Scripted answers go through the MainThreadQueue given to a fake (delivered at its next Drain),
// or run at once when there is none. A fake must outlive the drains of its queue.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/main_thread.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics.h"
#include "platform/services/android_bridge.h"
#include "platform/services/mediation.h"
#include "platform/services/push.h"

namespace platform::services {

// The calls a fake received, one line each, e.g. "LoadRewardedAd(unit-1)". Secrets (keys,
// tokens) are never part of a line.
class CallLog {
 public:
  void Add(std::string call) { calls_.push_back(std::move(call)); }
  const std::vector<std::string>& All() const { return calls_; }
  // How many lines start with prefix.
  std::size_t Count(std::string_view prefix) const;
  bool Contains(std::string_view prefix) const { return Count(prefix) > 0; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

// Runs scripted answers through a queue, or at once without one.
class FakeDelivery {
 public:
  explicit FakeDelivery(MainThreadQueue* queue) : queue_(queue) {}
  void operator()(std::function<void()> fn) const;

 private:
  MainThreadQueue* queue_;
};

// How a shown fake ad ends.
enum class FakeShowOutcome { Completed, ClosedEarly, FailedToShow };

// --- primary ad network --------------------------------------------------------------------------

// How the fake network answers one load and the show of the ad it gives.
struct FakeAdScript {
  bool answers = true;   // false: the load waits for FakeAdNetwork::AnswerPendingLoads
  bool fills = true;     // false: the load fails
  bool hasError = true;  // a failed full-screen load: false gives neither ad nor error
  std::string failMessage = "No fill";
  bool canShow = true;  // what CanShowAd answers (until the ad is shown or destroyed)
  FakeShowOutcome outcome = FakeShowOutcome::Completed;  // rewards only when Completed
  std::string showFailMessage = "Ad failed to show";
  AdReward reward{"Reward", 1};
  std::optional<AdValue> paid;  // raised right after the impression
  std::string adapterClassName = "FakeMediationAdapter";
};

// How the fake consent module answers.
struct FakeConsentScript {
  std::optional<std::string> updateError;  // the update completes with this error
  ConsentStatus statusAfterUpdate = ConsentStatus::NotRequired;
  bool formAvailable = false;
  std::optional<std::string> formLoadError;
  std::optional<std::string> dismissError;
  ConsentStatus statusAfterDismiss = ConsentStatus::Obtained;
};

namespace detail {
struct FakeAdNetworkState;
}

// A fake banner view. Visible from creation (like the network's); a load with a fill raises
// loaded, then impression (and paid) once per load while it is loaded and visible.
class FakeBannerView : public BannerView, public std::enable_shared_from_this<FakeBannerView> {
 public:
  FakeBannerView(std::shared_ptr<detail::FakeAdNetworkState> state, std::string adUnitId,
                 BannerSize size, AdPosition position);
  void Load(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  ResponseInfo GetResponseInfo() const override;

  const std::string& AdUnitId() const { return adUnitId_; }
  BannerSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  bool Visible() const { return visible_; }
  bool Loaded() const { return loaded_; }
  bool Destroyed() const { return destroyed_; }
  const AdRequest& LastRequest() const { return lastRequest_; }

 private:
  void Answer(const FakeAdScript& script);
  void MaybeImpression();
  std::string Name() const;

  std::shared_ptr<detail::FakeAdNetworkState> state_;
  std::string adUnitId_;
  BannerSize size_;
  AdPosition position_;
  AdRequest lastRequest_;
  std::optional<FakeAdScript> script_;
  bool visible_ = true;
  bool loaded_ = false;
  bool impressed_ = false;
  bool destroyed_ = false;
};

// A scriptable primary ad network with its consent module.
class FakeAdNetwork : public AdNetwork {
 public:
  explicit FakeAdNetwork(MainThreadQueue* queue = nullptr);
  ~FakeAdNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, BannerSize size,
                                               AdPosition position) override;
  void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, AdLoadCallback<AppOpenAd> onLoaded) override;
  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          AdLoadCallback<InterstitialAd> onLoaded) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                      AdLoadCallback<RewardedAd> onLoaded) override;
  void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  AdLoadCallback<RewardedInterstitialAd> onLoaded) override;
  ConsentInfo& Consent() override;

  // --- scripting -------------------------------------------------------------------------------
  bool initializes = true;  // false: Initialize never completes
  // The script every load of the format uses unless one is queued.
  FakeAdScript& Script(AdFormat format);
  // A one-off script for the next load of the format (queued ones are used in order).
  void QueueScript(AdFormat format, FakeAdScript script);
  FakeConsentScript& ConsentScript();
  // Answers the loads whose script said answers = false; returns how many.
  std::size_t AnswerPendingLoads();
  // Raises the foreground/background notification (through the queue when there is one).
  void RaiseAppState(AppState state);

  // --- inspection ------------------------------------------------------------------------------
  const CallLog& Calls() const;
  bool EventsOnMainThread() const { return eventsOnMainThread_; }
  // Every banner view made, oldest first.
  const std::vector<std::shared_ptr<FakeBannerView>>& Banners() const { return banners_; }
  const std::optional<ConsentRequestParameters>& LastConsentRequest() const;

 private:
  template <class Impl, class Ad>
  void LoadFullScreen(AdFormat format, const std::string& adUnitId, std::string call,
                      AdLoadCallback<Ad> onLoaded);

  std::shared_ptr<detail::FakeAdNetworkState> state_;
  std::vector<std::shared_ptr<FakeBannerView>> banners_;
  bool eventsOnMainThread_ = false;
  std::unique_ptr<ConsentInfo> consent_;
};

// --- mediation -----------------------------------------------------------------------------------

// How the fake mediation service answers one load and the show that follows.
struct FakeMediationScript {
  bool answers = true;  // false: the load waits for FakeMediation::AnswerPendingLoads
  bool fills = true;    // false: load failed with failMessage
  std::string failMessage = "No fill";
  FakeShowOutcome outcome = FakeShowOutcome::Completed;  // rewards only when Completed
  std::string displayFailMessage = "Display failed";
  std::optional<double> revenue;  // revenue paid once the ad is displayed
  std::string networkName = "FakeNetwork";
  MediationReward reward{"Reward", 1};
};

// A scriptable mediation service. Banners and medium rectangles load when created and pay their
// revenue once per load when shown; full-screen ads are ready after a filled load until shown.
class FakeMediation : public MediationService {
 public:
  explicit FakeMediation(MainThreadQueue* queue = nullptr);

  void SetSdkKey(const std::string& sdkKey) override;
  void SetUserId(const std::string& userId) override;
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }

  void CreateBanner(const std::string& adUnitId, AdPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void DestroyBanner(const std::string& adUnitId) override;

  void CreateMRec(const std::string& adUnitId, AdPosition position) override;
  void ShowMRec(const std::string& adUnitId) override;
  void HideMRec(const std::string& adUnitId) override;
  void DestroyMRec(const std::string& adUnitId) override;

  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId) override;
  void LoadAppOpenAd(const std::string& adUnitId) override;
  bool IsAppOpenAdReady(const std::string& adUnitId) const override;
  void ShowAppOpenAd(const std::string& adUnitId) override;

  // --- scripting -------------------------------------------------------------------------------
  bool initializes = true;  // false: onInitialized is never raised
  FakeMediationScript& Script(AdFormat format);
  void QueueScript(AdFormat format, FakeMediationScript script);
  std::size_t AnswerPendingLoads();

  // --- inspection ------------------------------------------------------------------------------
  const CallLog& Calls() const { return calls_; }
  // The key that was set (for checking it came from settings; never log it).
  const std::string& SdkKey() const { return sdkKey_; }
  const std::string& UserId() const { return userId_; }
  bool BannerVisible(const std::string& adUnitId) const;
  bool MRecVisible(const std::string& adUnitId) const;
  std::optional<Color> BannerBackground(const std::string& adUnitId) const;

 private:
  // One banner, rectangle or full-screen unit.
  struct Unit {
    bool created = false;
    bool visible = false;
    bool loaded = false;
    bool paid = false;
    std::optional<Color> background;
    FakeMediationScript script;
  };
  using UnitKey = std::pair<AdFormat, std::string>;

  MediationAdEvents& EventsOf(AdFormat format);
  FakeMediationScript NextScript(AdFormat format);
  MediationAdInfo Info(AdFormat format, const std::string& adUnitId,
                       const FakeMediationScript& script) const;
  void Load(AdFormat format, const std::string& adUnitId, const std::string& call);
  void Answer(AdFormat format, const std::string& adUnitId, const FakeMediationScript& script);
  void CreateView(AdFormat format, const std::string& adUnitId, AdPosition position,
                  const std::string& call);
  void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible,
                      const std::string& call);
  void DestroyView(AdFormat format, const std::string& adUnitId, const std::string& call);
  void MaybePayView(AdFormat format, const std::string& adUnitId);
  bool Ready(AdFormat format, const std::string& adUnitId) const;
  void ShowFullScreen(AdFormat format, const std::string& adUnitId, const std::string& call);

  FakeDelivery deliver_;
  CallLog calls_;
  bool initialized_ = false;
  std::string sdkKey_;
  std::string userId_;
  std::map<UnitKey, Unit> units_;
  std::map<AdFormat, FakeMediationScript> scripts_;
  std::map<AdFormat, std::deque<FakeMediationScript>> queued_;
  std::vector<std::pair<UnitKey, FakeMediationScript>> pending_;
};

// --- analytics and push --------------------------------------------------------------------------

// The scriptable dependency check and default app shared by the analytics and push fakes.
template <class Service>
class FakeServiceApp : public Service {
 public:
  explicit FakeServiceApp(MainThreadQueue* queue) : deliver_(queue) {}

  DependencyStatus dependencyStatus = DependencyStatus::Available;
  bool answersDependencyCheck = true;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override {
    calls_.Add("CheckAndFixDependencies");
    if (!answersDependencyCheck) return;
    deliver_([onResult = std::move(onResult), status = dependencyStatus] {
      if (onResult) onResult(status);
    });
  }
  const ServiceAppInfo& DefaultApp() override {
    calls_.Add("DefaultApp");
    return app_;
  }
  const CallLog& Calls() const { return calls_; }

 protected:
  FakeDelivery deliver_;
  CallLog calls_;
  ServiceAppInfo app_{"[DEFAULT]"};
};

// One event the fake analytics service received.
struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

// A recording analytics service.
class FakeAnalytics : public FakeServiceApp<AnalyticsService> {
 public:
  explicit FakeAnalytics(MainThreadQueue* queue = nullptr) : FakeServiceApp(queue) {}

  void SetCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;
  void ResetAnalyticsData() override;

  bool CollectionEnabled() const { return collectionEnabled_; }
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  std::vector<std::string> EventNames() const;

 private:
  bool collectionEnabled_ = false;
  std::vector<AnalyticsEvent> events_;
};

// A push service whose token and messages the test raises.
class FakePush : public FakeServiceApp<PushService> {
 public:
  explicit FakePush(MainThreadQueue* queue = nullptr) : FakeServiceApp(queue) {}

  void RaiseToken(std::string token);
  void RaiseMessage(PushMessage message);
};

// --- Android -------------------------------------------------------------------------------------

// An Android bridge with a settable SDK level that records reads and calls.
class FakeAndroidBridge : public AndroidBridge {
 public:
  FakeAndroidBridge();

  bool isAndroid = true;
  int sdkLevel = 33;
  // Set: every read and call (also on activities already handed out) throws AndroidBridgeError.
  void SetFailure(std::optional<std::string> message) { state_->failure = std::move(message); }

  bool IsAndroid() const override { return isAndroid; }
  // Knows only Build$VERSION.SDK_INT; other fields throw.
  int GetStaticIntField(const std::string& className, const std::string& fieldName) override;
  std::shared_ptr<AndroidObject> CurrentActivity() override;

  // "class.field" per static read.
  const std::vector<std::string>& FieldReads() const { return fieldReads_; }
  const std::vector<AndroidCall>& Calls() const { return state_->calls; }
  // requestPermissions calls made on the activity.
  std::size_t PermissionRequestCount() const;
  // Activity handles not yet released.
  int LiveHandles() const { return state_->liveHandles; }

 private:
  struct State {
    std::vector<AndroidCall> calls;
    int liveHandles = 0;
    std::optional<std::string> failure;
  };
  std::shared_ptr<State> state_;
  std::vector<std::string> fieldReads_;
};

}  // namespace platform::services
