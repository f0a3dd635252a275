// A scriptable stand-in for the ad mediation service: banners, medium rectangles and full-screen
// ads by unit id, answering loads and shows as the test scripts them.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/fake_support.h"
#include "platform/services/mediation.h"

namespace platform::services {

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

}  // namespace platform::services
