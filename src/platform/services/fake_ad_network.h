// A scriptable stand-in for the primary ad network: banner views, full-screen ads and the consent
// module, answering loads and shows as the test scripts them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/services/fake_support.h"

namespace platform::services {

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

}  // namespace platform::services
