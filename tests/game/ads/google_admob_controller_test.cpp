// The primary ad network's controller with the fake network: consent before any ad, the slot-1
// banner and the medium rectangles, the app-open ad, the full-screen flows with their loading
// panel, retries after failed loads, and what goes to analytics.
#include "game/ads/google_admob_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "common/ad_world.h"
#include "common/fake_ad_controllers.h"
#include "common/table_rows.h"
#include "game/ads/ad_consent.h"
#include "game/ads/ads_calling_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/services/fakes.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

using crewtest::PrintTo;
using crewtest::Scripted;
using platform::services::AdFormat;
using platform::services::AdPosition;
using platform::services::BannerSize;
using platform::services::ConsentStatus;
using platform::services::FakeAdScript;
using platform::services::FakeShowOutcome;

class GoogleAdMobTest : public crewtest::AdWorld {
 protected:
  // The controller on its object; it starts with the next frame.
  GoogleAdMobController& Controller() {
    // Created on first use. Scripts and settings that must be in place when the controller is
    // created go before the first call, while fields such as IsShowBanner can still be set between
    // this call and the next frame.
    if (controller == nullptr) {
      controller = &Make("GoogleAdMobController").AddComponent<GoogleAdMobController>();
    }
    return *controller;
  }
  // The controller started, with consent not required, and every first answer in.
  GoogleAdMobController& Started(bool showBanner = false) {
    Controller().IsShowBanner = showBanner;
    Frames(4);
    return *controller;
  }
  // Index of the first call starting with prefix, or the number of calls.
  std::size_t FirstCall(std::string_view prefix) const {
    // Returning the number of calls for a missing prefix makes the order checks strict on one
    // side: a gate that was not called can't be less than any other index, so the comparison
    // fails.
    const std::vector<std::string>& calls = network->Calls().All();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (std::string_view(calls[i]).substr(0, prefix.size()) == prefix) return i;
    }
    return calls.size();
  }
  // Sums the calls that ask for an ad in any format. Initialize and the consent calls are left
  // out, because they happen even when no ad may be requested.
  std::size_t AdCalls() const {
    return network->Calls().Count("CreateBannerView") + network->Calls().Count("LoadAppOpenAd") +
           network->Calls().Count("LoadInterstitialAd") + network->Calls().Count("LoadRewarded");
  }

  GoogleAdMobController* controller = nullptr;
};

// --- consent --------------------------------------------------------------------------------

struct ConsentRow {
  const char* name;
  ConsentStatus status;
  bool formAvailable;
  const char* updateError;    // null: the update succeeds
  const char* formLoadError;  // null: the form loads
  bool adsLoad;               // ads are requested in the end
  const char* gate;           // the call after which the first ad request comes
};

// A row with adsLoad false has no gate, as there is no ad request to put in order. Where consent
// is required, it takes a form that is shown and dismissed: without a form, or with one that fails
// to load, no ads are requested.
const ConsentRow kConsentRows[] = {
    {"NotRequired", ConsentStatus::NotRequired, false, nullptr, nullptr, true, "Consent.Update"},
    {"NotRequiredWithForm", ConsentStatus::NotRequired, true, nullptr, nullptr, true,
     "Consent.Update"},
    {"RequiredFormDismissed", ConsentStatus::Required, true, nullptr, nullptr, true,
     "ConsentForm.Show"},
    {"RequiredWithoutForm", ConsentStatus::Required, false, nullptr, nullptr, false, nullptr},
    {"RequiredFormFails", ConsentStatus::Required, true, nullptr, "form broke", false, nullptr},
    {"UpdateFails", ConsentStatus::NotRequired, false, "offline", nullptr, false, nullptr},
};

class GoogleAdMobConsentTest : public GoogleAdMobTest,
                               public ::testing::WithParamInterface<ConsentRow> {};

TEST_P(GoogleAdMobConsentTest, NoAdIsRequestedBeforeTheConsentIsSettled) {
  const ConsentRow& row = GetParam();
  auto& script = network->ConsentScript();
  // The answers are scripted before Controller() is first called below, so the consent update of
  // the first frames already meets them.
  script.statusAfterUpdate = row.status;
  script.formAvailable = row.formAvailable;
  if (row.updateError) script.updateError = row.updateError;
  if (row.formLoadError) script.formLoadError = row.formLoadError;
  Controller().IsShowBanner = true;
  // Far longer than start-up takes, so a request that slips out late is counted too, and the exact
  // counts below also rule out repeated ones.
  Seconds(30);

  EXPECT_TRUE(Controller().IsAdsIntitialized);  // the network starts whatever the answer
  EXPECT_EQ(network->Calls().Count("Initialize"), 1u);
  EXPECT_EQ(AdConsent::CanRequestAds(engine), row.adsLoad);
  if (!row.adsLoad) {
    EXPECT_EQ(AdCalls(), 0u);
    EXPECT_GE(engine.GetLog().Count(platform::LogLevel::Error), 1u);
    // Asking for ads changes nothing.
    Ads_Calling_Manager::ShowBanner1(engine);
    Ads_Calling_Manager::ShowMediumBanner1(engine);
    Ads_Calling_Manager::showAppOpen(engine);
    // The app-open request waits a second before it reaches the controller, so the count is taken
    // well after that.
    Seconds(5);
    EXPECT_EQ(AdCalls(), 0u);
    // The checks below need a gate, which is null in these rows and must not be turned into a
    // string_view.
    return;
  }
  // These comparisons would also hold if the ad request were missing, since its index would then
  // be the number of calls. The counts that follow prove that each request was made.
  EXPECT_LT(FirstCall(row.gate), FirstCall("CreateBannerView"));
  EXPECT_LT(FirstCall(row.gate), FirstCall("LoadAppOpenAd"));
  EXPECT_EQ(network->Calls().Count("CreateBannerView(banner-1,Banner,TopRight)"), 1u);
  EXPECT_EQ(network->Calls().Count("CreateBannerView(rect-1,MediumRectangle,BottomLeft)"), 1u);
  EXPECT_EQ(network->Calls().Count("LoadAppOpenAd(open-1,LandscapeLeft)"), 1u);
  // The form shows while consent is required and is loaded again after its dismissal, then
  // not shown again.
  EXPECT_EQ(network->Calls().Count("ConsentForm.Show"),
            row.status == ConsentStatus::Required ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, GoogleAdMobConsentTest, ::testing::ValuesIn(kConsentRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoogleAdMobTest, TestModeUsesTheSampleUnitsAndTheTestDevicesOfTheSettings) {
  // Off: the real units, and no test devices in the consent request.
  Started(true);
  ASSERT_TRUE(network->LastConsentRequest().has_value());
  EXPECT_TRUE(network->LastConsentRequest()->debugSettings.testDeviceHashedIds.empty());
  EXPECT_FALSE(network->LastConsentRequest()->tagForUnderAgeOfConsent);
  EXPECT_EQ(network->LastConsentRequest()->debugSettings.debugGeography,
            platform::services::DebugGeography::Disabled);
  EXPECT_EQ(Controller().BannerAdUnitId, "banner-1");

  // On: the hashes of the settings go with the request, and every format uses its sample unit
  // (both rectangles the banner's).
  engine.DestroyImmediate(&Controller().Object());
  // The old controller is destroyed, so the pointer is cleared to let Controller() build a new
  // one. The settings are merged before that because isTestAds is already expected to be true
  // straight after creation, before any frame.
  controller = nullptr;
  engine.GetSettings().Merge(platform::Json::parse(R"({"ads": {"testMode": true}})"));
  GoogleAdMobController& test = Controller();
  EXPECT_TRUE(test.isTestAds);
  Frames(4);
  ASSERT_TRUE(network->LastConsentRequest().has_value());
  EXPECT_EQ(network->LastConsentRequest()->debugSettings.testDeviceHashedIds,
            std::vector<std::string>{"0123456789abcdef0123456789abcdef"});
  // The app-open ad and the left rectangle are requested at start-up, but these formats only when
  // asked for, so their unit fields are compared after these calls. Two frames end long before the
  // two-second wait for a full-screen ad, so the empty reward callbacks are not reached.
  test.ShowRightMediumRectangleAd();
  test.ShowInterstitialAd();
  test.ShowRewardedAd({});
  test.ShowRewardedInterstitialAd({});
  Frames(2);
  EXPECT_EQ(test.AppOpenAdUnitId, test.Test_AppOpen_ID);
  EXPECT_EQ(test.MediumBannerAdUnitId, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(test.MediumBannerAdUnitId_Right, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(test.InterstitialAdUnitId, test.Test_Interstital_ID);
  EXPECT_EQ(test.RewardedAdUnitId, test.Test_Rewarded_ID);
  EXPECT_EQ(test.RewardedInterAdUnitId, test.Test_RewardedInterstitial_ID);
}

// --- banner and rectangles ------------------------------------------------------------------

TEST_F(GoogleAdMobTest, TheBannerShowsAtOnceAndTheRectanglesOnlyOnRequest) {
  GoogleAdMobController& ads = Started(true);
  // The banner is created first and the left rectangle second, which is what the indexes below
  // rely on. The right rectangle is not among them until it is asked for.
  ASSERT_EQ(network->Banners().size(), 2u);
  const auto& banner = network->Banners()[0];
  const auto& rect = network->Banners()[1];
  EXPECT_EQ(banner->Size(), BannerSize::Banner);
  EXPECT_TRUE(banner->Loaded());
  EXPECT_TRUE(banner->Visible());
  EXPECT_EQ(rect->Position(), AdPosition::BottomLeft);
  EXPECT_TRUE(rect->Loaded());
  // The rectangle is loaded ahead of time but kept hidden, so that the first request for it can
  // show it at once.
  EXPECT_FALSE(rect->Visible());
  EXPECT_TRUE(Logged("Banner ad loaded."));
  EXPECT_TRUE(Logged("Medium Rectangle ad loaded."));
  ASSERT_EQ(banner->LastRequest().keywords.size(), 1u);

  Ads_Calling_Manager::ShowMediumBanner1(engine);
  EXPECT_TRUE(rect->Visible());
  EXPECT_TRUE(Logged("Showing Left Big Banner"));
  Ads_Calling_Manager::HideMediumBanner1(engine);
  EXPECT_FALSE(rect->Visible());
  Ads_Calling_Manager::HideBanner1(engine);
  EXPECT_FALSE(banner->Visible());
  Ads_Calling_Manager::ShowBanner1(engine);
  EXPECT_TRUE(banner->Visible());

  // Starting again asks only for what is missing: nothing is replaced.
  ads.Initialization();
  // Gives a repeated request time to reach the network. With the banner and the left rectangle in
  // place the count has to stay at two, and the network must not be initialised a second time.
  Frames(2);
  EXPECT_EQ(network->Banners().size(), 2u);
  EXPECT_FALSE(banner->Destroyed());
  EXPECT_EQ(network->Calls().Count("Initialize"), 1u);

  // The right rectangle is requested on its first show and shown on the next.
  ads.ShowRightMediumRectangleAd();
  Frames(1);
  EXPECT_TRUE(Logged("Requesting Banner  Right"));
  ASSERT_EQ(network->Banners().size(), 3u);
  EXPECT_EQ(network->Banners()[2]->Position(), AdPosition::BottomRight);
  // The call that requests the right rectangle does not show it, even once a frame has passed. It
  // takes the second call below to make it visible.
  EXPECT_FALSE(network->Banners()[2]->Visible());
  ads.ShowRightMediumRectangleAd();
  EXPECT_TRUE(network->Banners()[2]->Visible());
  EXPECT_TRUE(Logged("Showing Right Big Banner"));
}

TEST_F(GoogleAdMobTest, ABannerAskedForWithoutOneIsRequested) {
  Started(false);
  // The left rectangle is created even with IsShowBanner off. The text up to "(banner" matches
  // banner-1 and banner-2 but not rect-1, so the rectangle is not counted here.
  EXPECT_EQ(network->Calls().Count("CreateBannerView(banner"), 0u);
  Ads_Calling_Manager::ShowBanner1(engine);
  Frames(1);
  EXPECT_EQ(network->Calls().Count("CreateBannerView(banner-1,Banner,TopRight)"), 1u);
  // Unlike the right rectangle, a banner that was missing becomes visible from the same request
  // that created it. It is the last view because the rectangle came first, at start-up.
  EXPECT_TRUE(network->Banners().back()->Visible());
}

// --- retries --------------------------------------------------------------------------------

TEST_F(GoogleAdMobTest, AFailedBannerTriesTheNextUnitAfterAWaitThatDoublesUntilALoad) {
  network->Script(AdFormat::Banner).fills = false;
  Started(true);
  EXPECT_TRUE(Logged("Banner ad failed to load with error: No fill"));
  EXPECT_EQ(network->Calls().Count("CreateBannerView(banner"), 1u);  // never at once

  // Two units take turns; each wait doubles.
  EXPECT_NEAR(SecondsUntilNextCall(*network, "CreateBannerView(banner-2"), 2.0, 0.1);
  EXPECT_NEAR(SecondsUntilNextCall(*network, "CreateBannerView(banner-1"), 4.0, 0.1);
  EXPECT_NEAR(SecondsUntilNextCall(*network, "CreateBannerView(banner-2"), 8.0, 0.1);
  // A load resets the wait: the next failure waits 2 seconds again.
  network->Script(AdFormat::Banner).fills = true;
  // The banner-2 request made just before the script changed has still failed, so the doubled wait
  // of 16 seconds runs in full. The request that ends it is the first to be filled.
  EXPECT_NEAR(SecondsUntilNextCall(*network, "CreateBannerView(banner"), 16.0, 0.1);
  Frames(2);
  ASSERT_TRUE(network->Banners().back()->Loaded());
  network->Script(AdFormat::Banner).fills = false;
  // Asks for a new banner directly, although one is loaded, to produce a fresh failure. Had the
  // load not reset the wait, the next request would come after 32 seconds rather than 2.
  Controller().RequestBannerAd();
  Frames(2);
  EXPECT_NEAR(SecondsUntilNextCall(*network, "CreateBannerView(banner"), 2.0, 0.1);
}

TEST_F(GoogleAdMobTest, AFailedAppOpenLoadWaitsAndTheWaitStopsWhileTheGameIsPaused) {
  // A queued script serves one load, so the first app-open load fails and the retry is filled as
  // usual. With no error object the log has to fall back to "Unknown error".
  network->QueueScript(AdFormat::AppOpen, Scripted<FakeAdScript>([](auto& s) {
                         s.fills = false;
                         s.hasError = false;
                       }));
  Started();
  EXPECT_TRUE(Logged("App open ad failed to load: Unknown error"));
  engine.GetTime().timeScale = 0.0f;
  // Five times the retry wait in real time. The wait runs on game time, so no second load is made,
  // and after the pause the whole two seconds are still to come. The delay of showAppOpen, by
  // contrast, runs on real time.
  Seconds(10);
  EXPECT_EQ(network->Calls().Count("LoadAppOpenAd"), 1u);
  engine.GetTime().timeScale = 1.0f;
  EXPECT_NEAR(SecondsUntilNextCall(*network, "LoadAppOpenAd(open-2"), 2.0, 0.1);
  Frames(2);
  EXPECT_TRUE(Logged("App Open ad loaded successfully."));
  EXPECT_TRUE(Controller().appOpenAd != nullptr);
}

// --- app-open -------------------------------------------------------------------------------

TEST_F(GoogleAdMobTest, AnAppOpenAdShowsWithTheBannersHiddenAndTheNextLoadsWhenItCloses) {
  crewtest::FakeMediationAds& mediationAds =
      Make("Mediation").AddComponent<crewtest::FakeMediationAds>();
  // Set before the controller starts, because the app-open ad that will report this value is
  // already loaded during start-up.
  network->Script(AdFormat::AppOpen).paid =
      platform::services::AdValue{1500, "USD", platform::services::AdValuePrecision::Precise};
  network->Script(AdFormat::AppOpen).adapterClassName = "OpenAdapter";
  GoogleAdMobController& ads = Started(true);
  ASSERT_TRUE(ads.appOpenAd != nullptr);
  const auto& banner = network->Banners()[0];

  Ads_Calling_Manager::showAppOpen(engine);
  // 0.9 s is just short of the one-second delay; the 0.2 s that follow bring the total to 1.1 s.
  Seconds(0.9f);
  EXPECT_EQ(network->Calls().Count("AppOpen.Show"), 0u);
  Seconds(0.2f);  // shown one second after the request: opened, impression, paid, closed
  EXPECT_EQ(network->Calls().Count("AppOpen.Show(open-1)"), 1u);
  EXPECT_TRUE(Logged("App open ad opened."));
  EXPECT_TRUE(Logged("appOpenAd recorded an impression."));
  EXPECT_TRUE(Logged("user_watched_appopen_ad"));
  EXPECT_TRUE(Logged("App open ad closed."));
  EXPECT_TRUE(banner->Visible());  // banner 1 is back, and banner 2
  // The mediation banner and its rectangle are hidden for the ad, but only the banner is brought
  // back when it closes.
  EXPECT_EQ(mediationAds.Joined(), "HideBanner HideMediumBanner ShowBanner");
  // One load at start-up and one on closing. The second is there before another frame runs, so it
  // does not go through the retry wait.
  EXPECT_EQ(network->Calls().Count("LoadAppOpenAd"), 2u);  // at once
  Frames(1);
  EXPECT_TRUE(ads.appOpenAd != nullptr);

  const auto paid = EventsNamed("ad_impression");
  ASSERT_EQ(paid.size(), 1u);
  // Names, types and order all count, since the lists are compared whole. The amount is passed on
  // in micros as it came, and the precision as a number, 3 for Precise.
  const std::vector<platform::services::AnalyticsParameter> expected{
      {"valuemicros", std::int64_t{1500}},
      {"currency", std::string("USD")},
      {"precision", std::int64_t{3}},
      {"adunitid", std::string("open-1")},
      {"network", std::string("OpenAdapter")}};
  EXPECT_EQ(paid[0].parameters, expected);
}

TEST_F(GoogleAdMobTest, AnAppOpenAdThatCannotBeShownIsReplaced) {
  network->QueueScript(AdFormat::AppOpen,
                       Scripted<FakeAdScript>([](auto& s) { s.canShow = false; }));
  GoogleAdMobController& ads = Started();
  // Called on the controller itself, which skips the one-second delay of the facade.
  ads.ShowAppOpenAd();
  EXPECT_EQ(network->Calls().Count("AppOpen.Destroy(open-1)"), 1u);
  EXPECT_EQ(network->Calls().Count("AppOpen.Show"), 0u);
  Frames(1);
  ads.ShowAppOpenAd();
  // The replacement comes from the same unit, open-1: an ad that can't be shown is loaded again
  // without moving on in the list, whereas a show that fails moves on to open-2.
  EXPECT_EQ(network->Calls().Count("AppOpen.Show(open-1)"), 1u);
}

TEST_F(GoogleAdMobTest, AFailedShowTriesTheNextAppOpenUnit) {
  network->QueueScript(AdFormat::AppOpen, Scripted<FakeAdScript>([](auto& s) {
                         s.outcome = FakeShowOutcome::FailedToShow;
                       }));
  GoogleAdMobController& ads = Started(true);
  ads.ShowAppOpenAd();
  Frames(1);
  EXPECT_TRUE(Logged("App open ad failed to show: Ad failed to show"));
  // The banner hidden for the ad has to come back when the show fails as well, since no closing
  // event follows to restore it.
  EXPECT_TRUE(network->Banners()[0]->Visible());
  // Found after a single frame, so a failed show moves to the next unit without the two-second
  // wait of a failed load.
  EXPECT_EQ(network->Calls().Count("LoadAppOpenAd(open-2"), 1u);
}

TEST_F(GoogleAdMobTest, LittleMemoryOrNoInternetShowsNoRectangleAndNoAppOpenAd) {
  for (const bool lowMemory : {true, false}) {
    SCOPED_TRACE(lowMemory ? "1000 MB" : "offline");
    if (lowMemory) {
      engine.App().SetSystemMemoryOverride(1000);
    } else {
      // Enough memory again, so that in the second pass the missing connection alone is what stops
      // the ads.
      engine.App().SetSystemMemoryOverride(4096);
      engine.App().SetReachabilityOverride(platform::NetworkReachability::NotReachable);
    }
    // Made here rather than through Controller(), which would hand back the same one in both
    // passes. It is destroyed at the end of the pass, so the facade's requests reach the new
    // controller in the next.
    GoogleAdMobController& ads = Make("Ads").AddComponent<GoogleAdMobController>();
    Frames(4);
    Ads_Calling_Manager::ShowMediumBanner1(engine);
    Ads_Calling_Manager::showAppOpen(engine);
    Seconds(2);
    // The same network serves both passes, so these counts are totals: in the second pass they
    // still cover the first.
    EXPECT_EQ(network->Calls().Count("Initialize"), 0u);
    EXPECT_EQ(AdCalls(), 0u);
    EXPECT_FALSE(ads.IsAdsIntitialized);
    engine.DestroyImmediate(&ads.Object());
  }
}

// --- empty unit lists -----------------------------------------------------------------------

TEST_F(GoogleAdMobTest, AFormatWithoutUnitsIsNotRequestedAndSaysSoOnce) {
  // Merged before the controller is created, so that start-up already finds the three lists empty.
  // The other formats keep their units.
  engine.GetSettings().Merge(platform::Json::parse(
      R"({"ads": {"primary": {"units": {"Banner": [], "MediumRectangle": [], "AppOpen": []}}}})"));
  GoogleAdMobController& ads = Started(true);
  // Three rounds on top of the start-up requests give each notice several chances to be repeated;
  // the counts below allow one per format.
  for (int i = 0; i < 3; ++i) {
    ads.ShowBannerAd();
    ads.ShowMediumRectangleAd();
    ads.ShowAppOpenAd();
    Frames(1);
  }
  EXPECT_EQ(network->Calls().Count("CreateBannerView"), 0u);
  EXPECT_EQ(network->Calls().Count("LoadAppOpenAd"), 0u);
  EXPECT_EQ(Count("No banner ad unit is set (ads.primary.units.Banner)"), 1u);
  EXPECT_EQ(Count("No medium rectangle ad unit is set"), 1u);
  EXPECT_EQ(Count("No app-open ad unit is set"), 1u);
}

// --- full-screen flows ----------------------------------------------------------------------

class GoogleAdMobFullScreenTest : public GoogleAdMobTest {
 protected:
  GoogleAdMobFullScreenTest() {
    platform::SceneObject& panel = Make("LoadingCanvas");
    canvas = &panel.AddComponent<platform::Canvas>();
    text = &Make("LoadingText", &panel).AddComponent<platform::Text>();
    // The panel starts closed, so that PanelUp() reports what the controller does with it. The
    // text is a child of the panel and goes up and down with it.
    panel.SetActive(false);
    // Controller() creates the controller here, but no frame has run yet, so it has its panel and
    // text before it starts.
    Controller().LoadingCanvas = canvas;
    Controller().LoadingText = text;
  }
  bool PanelUp() const { return canvas->Object().ActiveSelf(); }

  platform::Canvas* canvas = nullptr;
  platform::Text* text = nullptr;
};

TEST_F(GoogleAdMobFullScreenTest, ARewardedAdShowsTwoSecondsAfterItLoadedAndGrantsItsReward) {
  network->Script(AdFormat::Rewarded).paid =
      platform::services::AdValue{2500, "EUR", platform::services::AdValuePrecision::Estimated};
  GoogleAdMobController& ads = Started();
  int granted = 0;
  ads.ShowRewardedAd([&granted] { ++granted; });
  EXPECT_TRUE(PanelUp());
  EXPECT_EQ(text->text, "Please Wait Loading Ads...");
  Frames(1);
  EXPECT_TRUE(Logged("Rewarded ad loaded."));
  // The ad loaded within the frame before, so about 1.9 s of the two-second wait have passed here
  // and about 2.1 s after the next step. The wait counts from the load, not from the request.
  Seconds(1.9f);
  EXPECT_EQ(network->Calls().Count("Rewarded.Show"), 0u);
  Seconds(0.2f);
  EXPECT_EQ(network->Calls().Count("Rewarded.Show(reward-1)"), 1u);
  EXPECT_FALSE(PanelUp());
  EXPECT_TRUE(ads._isRewardedShown);
  Frames(1);
  // The reward is checked a frame after the show, and must have been granted exactly once.
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(Logged("Rewarded ad granted a reward: 1"));
  EXPECT_TRUE(Logged("user_watched_rewarded_ad"));
  EXPECT_TRUE(Logged("Rewarded ad closed."));
  const auto paid = EventsNamed("ad_impression");
  ASSERT_EQ(paid.size(), 1u);
  // Index 3 is the ad unit, after the amount, the currency and the precision, in the same order as
  // for the app-open ad.
  EXPECT_EQ(std::get<std::string>(paid[0].parameters[3].value), "reward-1");
}

TEST_F(GoogleAdMobFullScreenTest, AClosedInterstitialIsDestroyedAndForgotten) {
  GoogleAdMobController& ads = Started();
  ads.ShowInterstitialAd();
  // Past the load and the two-second wait that follows it, so the ad has been shown.
  Seconds(2.2f);
  EXPECT_EQ(network->Calls().Count("Interstitial.Show(inter-1)"), 1u);
  Frames(1);
  EXPECT_TRUE(Logged("Interstitial ad closed."));
  EXPECT_EQ(network->Calls().Count("Interstitial.Destroy(inter-1)"), 1u);
  // The pointer has to be cleared along with the ad, or the controller would go on holding one
  // that is already destroyed.
  EXPECT_EQ(ads.interstitialAd, nullptr);
  EXPECT_TRUE(EventsNamed("ad_impression").empty());  // an interstitial reports no paid value
}

TEST_F(GoogleAdMobFullScreenTest, ThePanelSaysWhyNothingCameAndCloses) {
  struct Case {
    const char* what;
    // A std::function, because each case changes the network or the engine of the running test and
    // so has to capture it.
    std::function<void()> arrange;
    const char* message;
    float seconds;  // how long the message stays
  };
  const Case cases[] = {
      {"no fill",
       [this] {
         network->QueueScript(AdFormat::Rewarded,
                              Scripted<FakeAdScript>([](auto& s) { s.fills = false; }));
       },
       "Ads Not Available This Time...", 2.0f},
      {"offline",
       [this] {
         engine.App().SetReachabilityOverride(platform::NetworkReachability::NotReachable);
       },
       "Please Check Internet Connection...", 2.0f},
      {"no answer",
       [this] {
         network->QueueScript(AdFormat::Rewarded,
                              Scripted<FakeAdScript>([](auto& s) { s.answers = false; }));
       },
       "Ads Not Available This Time...", 11.0f},
  };
  GoogleAdMobController& ads = Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the connection before each case; otherwise the offline case would also decide the
    // one after it.
    engine.App().SetReachabilityOverride(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    c.arrange();
    int granted = 0;
    ads.ShowRewardedAd([&granted] { ++granted; });
    // Looks half a second before the panel should close and 0.2 s after it: at 1.5 s and 2.2 s for
    // the two short cases, at 10.5 s and 11.2 s for the unanswered load.
    Seconds(c.seconds - 0.5f);
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(text->text, c.message);
    Seconds(0.7f);
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(granted, 0);
    Seconds(12);  // the loading timeout finds the panel closed and does nothing more
  }
  EXPECT_EQ(network->Calls().Count("Rewarded.Show"), 0u);
  // One load is still open in the network, that of the unanswered case. The case without fill got
  // its answer, and the offline case left no load waiting.
  EXPECT_EQ(network->AnswerPendingLoads(), 1u);
}

}  // namespace
