// LocalMediation: the ad mediation service as the desktop game and the headless runs play it,
// one ad per ad unit id, shown on the engine's LocalAdScreen like the local ad network's.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/app/random.h"
#include "platform/scene/ref.h"
#include "platform/services/local_ad_settings.h"
#include "platform/services/mediation.h"

namespace platform {
class Engine;
}

namespace platform::services {

// The local mediation service. Start-up completes after the configured latency once it was
// given the key of the settings (ads.mediation.sdkKey); any other key, or none, leaves it
// uninitialised with one warning that never shows the key. Loads answer after the latency,
// filled or not by the fill rate drawn from a seeded generator; a load before the start-up has
// completed, of a format the settings make unavailable or of an unknown unit fails with a
// message that says why. Every event is raised on the engine's main thread.
//
// Banners and medium rectangles load when created, stay hidden until shown, and pay their
// revenue once per filled load while shown. A full-screen ad is ready after a filled load until
// it is shown: displayed and revenue paid on show, for rewarded videos the reward when the
// overlay's countdown ends, hidden when the overlay is closed; a show of an ad that is not
// ready, or while another overlay is up, raises display failed.
class LocalMediation : public MediationService {
 public:
  // seed drives the fill-rate draws and the revenues.
  LocalMediation(Engine& engine, LocalAdSettings settings, std::uint32_t seed);
  ~LocalMediation() override;
  LocalMediation(const LocalMediation&) = delete;
  LocalMediation& operator=(const LocalMediation&) = delete;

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

  const LocalAdSettings& AdSettings() const { return settings_; }
  const std::string& UserId() const { return userId_; }

 private:
  // One banner, rectangle or full-screen unit.
  struct Unit {
    bool created = false;  // banners and rectangles: created and not destroyed
    bool visible = false;
    bool loading = false;
    bool loaded = false;
    bool showing = false;
    bool paid = false;
    int generation = 0;
    int number = 0;  // the house ad it shows
    double revenue = 0;
    AdPosition position = AdPosition::BottomRight;
    std::string screenId;
    Color background{0, 0, 0, 1};
  };
  using UnitKey = std::pair<AdFormat, std::string>;

  MediationAdEvents& EventsOf(AdFormat format);
  MediationAdInfo Info(AdFormat format, const std::string& adUnitId, double revenue) const;
  std::string Refusal(AdFormat format, const std::string& adUnitId) const;
  void Load(AdFormat format, const std::string& adUnitId);
  void Answer(const UnitKey& key, int generation, bool fill, const std::string& refusal);
  void CreateView(AdFormat format, const std::string& adUnitId, AdPosition position);
  void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible);
  void DestroyView(AdFormat format, const std::string& adUnitId);
  void PresentView(const UnitKey& key);
  bool Ready(AdFormat format, const std::string& adUnitId) const;
  void ShowFullScreen(AdFormat format, const std::string& adUnitId);
  void Closed(const UnitKey& key, double revenue);
  // Runs fn on the main thread (now, or after the latency) unless the service is gone by then.
  void Post(std::function<void()> fn);
  void Later(std::function<void()> fn);

  Engine& engine_;
  LocalAdSettings settings_;
  Random random_;
  std::string sdkKey_;  // a credential: never written to a log
  std::string userId_;
  bool initialized_ = false;
  bool keyWarned_ = false;
  int nextNumber_ = 1;
  std::map<UnitKey, Unit> units_;
  Tracked life_;  // answers on their way check it: the service may be gone before them
};

}  // namespace platform::services
