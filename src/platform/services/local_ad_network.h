// LocalAdNetwork: the primary ad network as the desktop game and the headless runs play it. Its
// banners and full-screen ads appear on the engine's LocalAdScreen, its consent form too; loads
// answer after the configured latency, filled or not by the fill rate drawn from a seeded
// generator, so a run with the same seed and the same inputs sees the same ads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/ref.h"
#include "platform/services/ad_network.h"
#include "platform/services/local_ad_settings.h"

namespace platform {
class Engine;
}

namespace platform::services {

namespace local_ads {
struct NetworkState;
}

// The preferences key where the local consent module keeps the player's answer ("granted" or
// "declined"), so that the form is asked once per data folder.
inline constexpr const char* kLocalConsentKey = "localAds.consent";

// The local primary ad network. Every answer and every ad event is raised on the engine's main
// thread (through its MainThreadQueue). Loads are served only once the start-up has completed
// and the consent module allows ads; a refused load fails with a message that says why. Nothing
// it logs holds a device id.
//
// Events of a full-screen ad: on show opened, impression and paid (value in micros, "USD"); for
// the rewarded kinds the reward when the overlay's countdown ends; closed when the overlay is
// closed; failed to show when the ad was shown before or another overlay is up. A banner view
// is visible from its creation and raises impression and paid once per filled load while it is
// shown.
class LocalAdNetwork : public AdNetwork {
 public:
  // seed drives the fill-rate draws and the paid values.
  LocalAdNetwork(Engine& engine, LocalAdSettings settings, std::uint32_t seed);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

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

  const LocalAdSettings& AdSettings() const;

 private:
  template <class Impl, class Ad>
  void LoadFullScreen(AdFormat format, const std::string& adUnitId, AdLoadCallback<Ad> onLoaded);
  void OnPauseChanged(bool paused);

  std::shared_ptr<local_ads::NetworkState> state_;
  std::unique_ptr<ConsentInfo> consent_;
  Tracked life_;  // answers and notices check it: the network may be gone before them
  bool background_ = false;
};

}  // namespace platform::services
