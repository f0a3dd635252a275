// LocalAdsWorld: an engine with preferences in memory and the "ads" settings the local ad
// services are tested with (every format has units; overrides are merged over them), plus the
// helpers to run frames until something happens.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/test_world.h"
#include "platform/io/json.h"
#include "platform/prefs/prefs.h"
#include "platform/services/local_ad_screen.h"
#include "platform/services/local_ad_settings.h"

namespace crewtest {

class LocalAdsWorld : public TestWorld {
 protected:
  static constexpr const char* kSdkKey = "sdk-key-never-logged-1234";
  static constexpr double kLatency = 0.25;
  static constexpr double kRewardedSeconds = 2.0;

  LocalAdsWorld() { engine.SetPrefs(platform::Prefs::OpenInMemory(engine.GetLog())); }

  // The test settings with overrides merged over them (a null member removes the key).
  static platform::Json AdsJson(const platform::Json& overrides = platform::Json::object()) {
    platform::Json ads = {
        {"testMode", false},
        {"consentRequired", false},
        {"fillRate", 1.0},
        {"loadLatencySeconds", kLatency},
        {"rewardedSeconds", kRewardedSeconds},
        {"primary",
         {{"units",
           {{"AppOpen", {"p-appopen"}},
            {"Banner", {"p-banner-1", "p-banner-2"}},
            {"MediumRectangle", {"p-mrec-left"}},
            {"RightMediumRectangle", {"p-mrec-right"}},
            {"Interstitial", {"p-inter"}},
            {"Rewarded", {"p-rewarded"}},
            {"RewardedInterstitial", {"p-rewarded-inter"}}}}}},
        {"mediation",
         {{"sdkKey", kSdkKey},
          {"units",
           {{"Banner", "m-banner"},
            {"MediumRectangle", "m-mrec"},
            {"AppOpen", "m-appopen"},
            {"Interstitial", "m-inter"},
            {"Rewarded", "m-rewarded"}}}}},
    };
    ads.merge_patch(overrides);
    return ads;
  }

  platform::services::LocalAdSettings AdSettings(
      const platform::Json& overrides = platform::Json::object()) {
    const platform::Json ads = AdsJson(overrides);
    return platform::services::ReadLocalAdSettings(&ads, engine.GetLog());
  }

  platform::services::LocalAdScreen& Screen() {
    return engine.Context<platform::services::LocalAdScreen>();
  }

  // Runs frames of 1/60 s until done() holds, at most seconds; true when it came to hold. The ad
  // screen's countdown runs with the frames, as in the host.
  bool Until(const std::function<bool()>& done, double seconds = 3.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame();
    return done();
  }
  void Frame(double dt = 1.0 / 60.0) {
    Screen().Tick(dt);
    engine.Tick(static_cast<float>(dt));
  }
  void FramesFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }
};

}  // namespace crewtest
