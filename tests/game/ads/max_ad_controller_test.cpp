// The mediation controller with the fake mediation service: its start from the settings, the
// formats once the consent is settled, each format's show and close with the facade's flags and
// the timed-ad timers, rewards only for a watched video, retries after failed loads, and the
// revenue events.
#include "game/ads/max_ad_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "common/ad_world.h"
#include "common/fake_ad_controllers.h"
#include "common/table_rows.h"
#include "game/ads/ad_consent.h"
#include "game/ads/ads_calling_manager.h"
#include "game/ads/app_open_toggle_manager.h"
#include "game/ads/time_base_inter_ads.h"
#include "game/ui/ui_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/services/fakes.h"
#include "platform/ui/text.h"

namespace {

using crewtest::PrintTo;
using crewtest::Scripted;
using platform::services::AdFormat;
using platform::services::AnalyticsParameter;
using platform::services::FakeMediationScript;
using platform::services::FakeShowOutcome;

// Base fixture for the cases below. It puts the neighbours the controller reports to in the world
// first: the primary ad controller fake, the timed-interstitial component and the app-open toggle.
// The controller itself is left out, so a test can change settings or script the mediation fake
// before Started() adds it.
class MaxAdTest : public crewtest::AdWorld {
 protected:
  MaxAdTest() {
    // These pointers only observe: the components belong to the objects in the test world, so
    // nothing here deletes them.
    primary = &Make("Primary").AddComponent<crewtest::FakePrimaryAds>();
    timed = &Make("TimeBaseInterAds").AddComponent<TimeBaseInterAds>();
    timed->timerIsRunning = false;  // counts only once an interstitial has ended
    toggle = &Make("AppOpenToggleManager").AddComponent<AppOpenToggleManager>();
    // Both timers begin stopped, so a test that later finds one running knows the controller
    // started it.
    toggle->timerIsRunning = false;
  }
  // The controller started, the consent settled and every first answer in.
  Max_AdController& Started() {
    // The controller goes in before the consent is settled, and the frames then let the service
    // initialize and answer the first loads. Settings and scripts meant for those first loads must
    // be in place before this call.
    Max_AdController& ads = Make("Max_AdController").AddComponent<Max_AdController>();
    AdConsent::Settle(engine);
    Frames(3);
    return ads;
  }
  // Looks the flags up through the engine on each call, so an expectation sees the state of that
  // moment.
  AdFlags& Flags() { return Ads_Calling_Manager::Flags(engine); }

  // The count is kept per engine rather than in the controller, and a show that fails does not
  // raise it.
  int ClosedInterstitials() { return TimeBaseInterAds::AdCounter(engine); }

  crewtest::FakePrimaryAds* primary = nullptr;
  TimeBaseInterAds* timed = nullptr;
  AppOpenToggleManager* toggle = nullptr;
};

TEST_F(MaxAdTest, TheServiceStartsWithTheSettingsKeyAndTheFormatsWaitForConsent) {
  Make("Max_AdController").AddComponent<Max_AdController>();
  Frames(3);
  EXPECT_EQ(mediation->SdkKey(), kSdkKey);
  EXPECT_EQ(mediation->UserId(), "USER_ID");
  EXPECT_TRUE(mediation->IsInitialized());
  // Comparing the whole call list does two jobs: the key and the user id must come before
  // Initialize, and a banner or load request sent before the consent would show up as an extra
  // entry.
  EXPECT_EQ(mediation->Calls().All(),
            (std::vector<std::string>{"SetSdkKey", "SetUserId(USER_ID)", "Initialize"}));

  AdConsent::Settle(engine);
  Frames(2);
  const auto& calls = mediation->Calls();
  EXPECT_EQ(calls.Count("CreateBanner(m-banner,BottomRight)"), 1u);
  EXPECT_EQ(calls.Count("SetBannerBackgroundColor(m-banner,0.000000,0.000000,0.000000,1.000000)"),
            1u);
  EXPECT_EQ(calls.Count("CreateMRec(m-mrec,BottomRight)"), 1u);
  EXPECT_EQ(calls.Count("LoadAppOpenAd(m-open)"), 1u);
  EXPECT_EQ(calls.Count("LoadInterstitial(m-inter)"), 1u);
  EXPECT_EQ(calls.Count("LoadRewardedAd(m-reward)"), 1u);
  // The counts above prove only that the requests went out; these lines prove that the answers
  // came back to the controller.
  for (const char* loaded : {"Banner is loaded", "Mrect is loaded", "app open loaded",
                             "interstitial is loaded", "rewarded is loaded"}) {
    EXPECT_TRUE(Logged(loaded)) << loaded;
  }
}

TEST_F(MaxAdTest, WithoutAKeyNothingStarts) {
  // Must come before Started(), because the controller takes the key when it starts.
  engine.GetSettings().Merge(platform::Json::parse(R"({"ads": {"mediation": {"sdkKey": ""}}})"));
  Started();
  // Not even SetSdkKey is recorded, and settling the consent inside Started() does not set off the
  // formats either.
  EXPECT_TRUE(mediation->Calls().All().empty());
  EXPECT_TRUE(engine.GetLog().Contains("ads.mediation.sdkKey", platform::LogLevel::Error));
  // The facade can still be called when the service never started; such calls must end without
  // reaching the service.
  Ads_Calling_Manager::ShowInterstitial(engine);
  Ads_Calling_Manager::ShowBanner2(engine);
  EXPECT_TRUE(mediation->Calls().All().empty());
}

TEST_F(MaxAdTest, TheBannerAndTheRectangleShowAndHideAndTheRectangleKeepsItsFlag) {
  Started();
  Ads_Calling_Manager::ShowBanner2(engine);
  EXPECT_TRUE(mediation->BannerVisible("m-banner"));
  Ads_Calling_Manager::HideBanner2(engine);
  EXPECT_FALSE(mediation->BannerVisible("m-banner"));

  Ads_Calling_Manager::ShowMediumBanner2(engine);
  EXPECT_TRUE(mediation->MRecVisible("m-mrec"));
  // This flag lives in the controller's own flag set, not in the facade's set that Flags()
  // returns.
  EXPECT_TRUE(Max_AdController::Flags(engine).m_banner_2);
  Ads_Calling_Manager::HideMediumBanner2(engine);
  EXPECT_FALSE(mediation->MRecVisible("m-mrec"));
  EXPECT_FALSE(Max_AdController::Flags(engine).m_banner_2);

  // Offline: the rectangle is not shown and its flag stays clear.
  engine.App().SetReachabilityOverride(platform::NetworkReachability::NotReachable);
  Ads_Calling_Manager::ShowMediumBanner2(engine);
  EXPECT_FALSE(mediation->MRecVisible("m-mrec"));
  EXPECT_FALSE(Max_AdController::Flags(engine).m_banner_2);
}

// --- interstitial ---------------------------------------------------------------------------

TEST_F(MaxAdTest, AClosedInterstitialRestartsTheTimerAndAsksForAnAppOpenAd) {
  Started();
  Ads_Calling_Manager::ShowInterstitial(engine);
  EXPECT_TRUE(Logged("Showing Max interstitial"));
  // The flag is up as soon as the show call returns, before a frame has passed, so other code can
  // already see that an ad is on its way.
  EXPECT_TRUE(Flags().Is_Interstitial_Showing);
  Frames(1);  // displayed, hidden
  EXPECT_FALSE(Flags().Is_Interstitial_Showing);
  EXPECT_TRUE(timed->timerIsRunning);
  EXPECT_EQ(ClosedInterstitials(), 1);
  // One load from the start and one asked for by the close, so that the next interstitial is
  // ready.
  EXPECT_EQ(mediation->Calls().Count("LoadInterstitial(m-inter)"), 2u);
  // The app-open request does not have to come in the same frame as the close; it must have
  // arrived within this 1.1 seconds.
  Seconds(1.1f);
  EXPECT_EQ(primary->Joined(), "ShowAppOpenAd");

  // The eleventh closed interstitial of the run makes the timed ones come every 30 seconds.
  for (int i = 2; i <= 11; ++i) {
    // Checked before each show. At i = 11 ten ads have closed and the interval is still 60, so the
    // change to 30 belongs to the eleventh close and not to the tenth.
    EXPECT_EQ(timed->duration, 60.0f) << i;
    Ads_Calling_Manager::ShowInterstitial(engine);
    // Two frames, not one: the ad has to close and the reload it asks for has to be answered, or
    // the next round would find nothing ready.
    Frames(2);
  }
  // Confirms that each round of the loop really showed and closed an ad; a "not ready" round would
  // leave the count short.
  EXPECT_EQ(ClosedInterstitials(), 11);
  EXPECT_EQ(timed->duration, 30.0f);
}

TEST_F(MaxAdTest, AnInterstitialThatFailsToShowRestartsTheTimerOnly) {
  // Queued ahead of Started() because the first load goes out there.
  mediation->QueueScript(AdFormat::Interstitial, Scripted<FakeMediationScript>([](auto& s) {
                           s.outcome = FakeShowOutcome::FailedToShow;
                         }));
  Started();
  Ads_Calling_Manager::ShowInterstitial(engine);
  Frames(1);
  EXPECT_FALSE(Flags().Is_Interstitial_Showing);
  EXPECT_TRUE(timed->timerIsRunning);
  EXPECT_EQ(ClosedInterstitials(), 0);
  EXPECT_EQ(mediation->Calls().Count("LoadInterstitial(m-inter)"), 2u);
  // Longer than the 1.1 seconds the closed case allows, so a late app-open request would be caught
  // here.
  Seconds(2);
  EXPECT_EQ(primary->Joined(), "");

  // Not ready: said, and a load is asked for (one at a time).
  mediation->Script(AdFormat::Interstitial).answers = false;
  Frames(1);
  Ads_Calling_Manager::ShowInterstitial(engine);  // the reload above is still ready
  Frames(1);
  Ads_Calling_Manager::ShowInterstitial(engine);
  Ads_Calling_Manager::ShowInterstitial(engine);
  // Load three follows the show above and is never answered. Both presses after it log the line,
  // but neither sends a fourth load while that one is pending.
  EXPECT_EQ(Count("interstitial not ready"), 2u);
  EXPECT_EQ(mediation->Calls().Count("LoadInterstitial(m-inter)"), 3u);
}

// --- rewarded -------------------------------------------------------------------------------

struct RewardRow {
  const char* name;
  FakeShowOutcome outcome;
  // Whether the key must be granted. The middle row matters most: the video did appear, yet
  // closing it early earns nothing.
  bool granted;
};

const RewardRow kRewardRows[] = {
    {"Watched", FakeShowOutcome::Completed, true},
    {"ClosedEarly", FakeShowOutcome::ClosedEarly, false},
    {"FailedToShow", FakeShowOutcome::FailedToShow, false},
};

class MaxRewardTest : public MaxAdTest, public ::testing::WithParamInterface<RewardRow> {};

// "StopAds" is a key whose grant is easy to see: the UI pauses the timed interstitials.
TEST_P(MaxRewardTest, OnlyAWatchedVideoGrantsItsKey) {
  mediation->QueueScript(AdFormat::Rewarded, Scripted<FakeMediationScript>(
                                                 [](auto& s) { s.outcome = GetParam().outcome; }));
  // The UI component has to exist for the grant to have a receiver; being disabled does not stop
  // the grant from reaching it.
  Make("UI").AddComponent<UIManager>().SetEnabled(false);
  Max_AdController& ads = Started();
  Ads_Calling_Manager::ShowRewardedVideo(engine, "StopAds");
  EXPECT_TRUE(Logged("ready to show rewarded ad"));
  // The key is stored when the show begins, since the reward arrives only later, from the service.
  EXPECT_EQ(ads.RewardType, "StopAds");
  EXPECT_TRUE(Flags().Is_Rewarded_Showing);
  Frames(1);
  EXPECT_FALSE(Flags().Is_Rewarded_Showing);
  EXPECT_EQ(Flags().StopInterstitialAds, GetParam().granted);
  // The match includes the error level, so logging this line at another level would fail the
  // Watched row.
  EXPECT_EQ(engine.GetLog().Contains("Reward Completed", platform::LogLevel::Error),
            GetParam().granted);
  EXPECT_EQ(Count("Giving Reward here"), GetParam().granted ? 1u : 0u);
  // The reload follows each of the three outcomes, not just a completed video.
  EXPECT_EQ(mediation->Calls().Count("LoadRewardedAd(m-reward)"), 2u);  // the next video
}

// The row name becomes part of the test name, so names must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Outcomes, MaxRewardTest, ::testing::ValuesIn(kRewardRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaxAdTest, AVideoThatIsNotReadyGrantsNothingAndThePlayerIsTold) {
  UIManager& ui = Make("UI").AddComponent<UIManager>();
  ui.SetEnabled(false);
  platform::SceneObject& notice = Make("Notice");
  ui.CleanInSinkObject = &notice;
  ui.DirtyToolDesc = &Make("Desc", &notice).AddComponent<platform::Text>();
  // Hidden first, so that finding it active later proves the controller brought it up.
  notice.SetActive(false);

  // An unanswered load neither succeeds nor fails, so no retry is scheduled and the ad simply
  // stays not ready.
  mediation->QueueScript(AdFormat::Rewarded,
                         Scripted<FakeMediationScript>([](auto& s) { s.answers = false; }));
  Max_AdController& ads = Started();
  EXPECT_FALSE(ads.CheckRewardedReady());
  Ads_Calling_Manager::ShowRewardedVideo(engine, "StopAds");
  EXPECT_TRUE(Logged("not ready to show rewarded ad"));
  EXPECT_TRUE(notice.ActiveSelf());
  EXPECT_EQ(ui.DirtyToolDesc->text, "Ads Not Available This Time...");
  EXPECT_FALSE(Flags().Is_Rewarded_Showing);
  // Count also takes a bare method name, which matches the call whatever its arguments.
  EXPECT_EQ(mediation->Calls().Count("LoadRewardedAd"), 1u);  // the first load is under way
  // The refused press must not be remembered: a second of frames later there is still no grant.
  Frames(60);
  EXPECT_FALSE(Flags().StopInterstitialAds);

  // Once it has loaded, the next press shows it.
  mediation->AnswerPendingLoads();
  Frames(1);
  ASSERT_TRUE(ads.CheckRewardedReady());
  Ads_Calling_Manager::ShowRewardedVideo(engine, "StopAds");
  Frames(1);
  EXPECT_TRUE(Flags().StopInterstitialAds);

  // Offline, the player is told the same.
  notice.SetActive(false);
  engine.App().SetReachabilityOverride(platform::NetworkReachability::NotReachable);
  Ads_Calling_Manager::ShowRewardedVideo(engine, "StopAds");
  EXPECT_TRUE(notice.ActiveSelf());
}

// --- app-open -------------------------------------------------------------------------------

TEST_F(MaxAdTest, AnAppOpenAdBringsBannerOneBackAndStartsTheFocusTimerWhenItEnds) {
  mediation->Script(AdFormat::AppOpen).revenue = 0.002;
  Max_AdController& ads = Started();
  ads.ShowAppOpen_Ad();
  EXPECT_TRUE(Logged("ready to show open ad"));
  // The primary controller's banner is hidden within the show call itself. Joined() lists all
  // calls since the start, so the later strings grow from this one.
  EXPECT_EQ(primary->Joined(), "HideBanner");
  Frames(1);
  EXPECT_EQ(primary->Joined(), "HideBanner ShowBanner");
  EXPECT_TRUE(toggle->timerIsRunning);
  EXPECT_EQ(mediation->Calls().Count("LoadAppOpenAd(m-open)"), 2u);
  EXPECT_TRUE(Logged("user_watched_appopen_ad"));

  // A streak of failed loads does it once, at its first failure.
  mediation->Script(AdFormat::AppOpen).fills = false;
  Frames(1);
  ads.ShowAppOpen_Ad();  // the reload above filled
  toggle->timerIsRunning = false;
  Frames(2);  // closed (the timer runs again), the reload fails: the streak's first failure
  // The close and the failed load both fall within those two frames, so this alone cannot tell
  // them apart. The extra ShowBanner in the final list does.
  EXPECT_TRUE(toggle->timerIsRunning);
  toggle->timerIsRunning = false;
  // With waits of 2, 4, 8, 16 and 32 seconds the retries fall at about 2, 6, 14, 30 and 62
  // seconds, so several later failures happen while the timer must stay stopped.
  Seconds(70);
  EXPECT_GE(mediation->Calls().Count("LoadAppOpenAd(m-open)"), 6u);
  EXPECT_FALSE(toggle->timerIsRunning);  // the later failures of the streak leave it
  EXPECT_EQ(primary->Joined(), "HideBanner ShowBanner HideBanner ShowBanner ShowBanner");
}

// --- retries --------------------------------------------------------------------------------

struct RetryRow {
  const char* name;
  AdFormat format;
  // For the banner and the rectangle this is the create call, so a retry creates the view again.
  const char* load;  // the call that loads the format
};

const RetryRow kRetryRows[] = {
    {"Banner", AdFormat::Banner, "CreateBanner"},
    {"MRec", AdFormat::MediumRectangle, "CreateMRec"},
    {"AppOpen", AdFormat::AppOpen, "LoadAppOpenAd"},
    {"Interstitial", AdFormat::Interstitial, "LoadInterstitial"},
    {"Rewarded", AdFormat::Rewarded, "LoadRewardedAd"},
};

class MaxRetryTest : public MaxAdTest, public ::testing::WithParamInterface<RetryRow> {};

TEST_P(MaxRetryTest, AFailedLoadWaitsTwiceAsLongEachTimeUntilOneLoads) {
  mediation->Script(GetParam().format).fills = false;
  Started();
  ASSERT_EQ(mediation->Calls().Count(GetParam().load), 1u);
  // The wait doubles from 2 seconds up to 64. The second 64 shows the cap: without it the seventh
  // wait would be 128.
  for (const double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
    EXPECT_NEAR(SecondsUntilNextCall(*mediation, GetParam().load), wait, 0.1) << wait;
  }
  mediation->Script(GetParam().format).fills = true;
  // The wait already running is not shortened: the load that succeeds still comes 64 seconds after
  // the last failure.
  EXPECT_NEAR(SecondsUntilNextCall(*mediation, GetParam().load), 64.0, 0.1);
  Frames(2);  // loaded: the count starts over
  mediation->Script(GetParam().format).fills = false;
  if (GetParam().format == AdFormat::Banner || GetParam().format == AdFormat::MediumRectangle) {
    return;  // a view that loaded is not requested again
  }
  // A full-screen ad is loaded again once shown; its failure waits 2 seconds.
  Max_AdController& ads = *Max_AdController::Find(engine);
  if (GetParam().format == AdFormat::AppOpen) ads.ShowAppOpen_Ad();
  if (GetParam().format == AdFormat::Interstitial) ads.ShowInterstitial_Ad();
  if (GetParam().format == AdFormat::Rewarded) ads.ShowRewarded_Ad("Hint");
  Frames(2);
  // Back to 2 seconds rather than 64, which proves that the successful load cleared the failure
  // count.
  EXPECT_NEAR(SecondsUntilNextCall(*mediation, GetParam().load), 2.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Formats, MaxRetryTest, ::testing::ValuesIn(kRetryRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- revenue --------------------------------------------------------------------------------

struct RevenueRow {
  const char* name;
  AdFormat format;
  const char* unit;
  const char* adFormat;  // as the service reports it
  const char* watched;
};

const RevenueRow kRevenueRows[] = {
    {"Banner", AdFormat::Banner, "m-banner", "BANNER", "user_watched_banner_ad"},
    {"MRec", AdFormat::MediumRectangle, "m-mrec", "MREC", "user_watched_bigbanner_ad"},
    {"AppOpen", AdFormat::AppOpen, "m-open", "APPOPEN", "user_watched_appopen_ad"},
    {"Interstitial", AdFormat::Interstitial, "m-inter", "INTER", "user_watched_interstitial_ad"},
    {"Rewarded", AdFormat::Rewarded, "m-reward", "REWARDED", "user_watched_rewarded_ad"},
};

class MaxRevenueTest : public MaxAdTest, public ::testing::WithParamInterface<RevenueRow> {};

TEST_P(MaxRevenueTest, PaidRevenueSendsTheImpressionAndThenTheWatchedEvent) {
  const RevenueRow& row = GetParam();
  // Set before Started() so that the first ad of the format already carries this revenue and
  // network.
  mediation->Script(row.format).revenue = 0.0125;
  mediation->Script(row.format).networkName = "SomeNetwork";
  Max_AdController& ads = Started();
  // Each format is shown through the controller directly. The banner and the rectangle are paid
  // for by being on screen, the others by their one show.
  switch (row.format) {
    case AdFormat::Banner:
      ads.ShowBanner_Ad();
      break;
    case AdFormat::MediumRectangle:
      ads.ShowMRect_Ad();
      break;
    case AdFormat::AppOpen:
      ads.ShowAppOpen_Ad();
      break;
    case AdFormat::Interstitial:
      ads.ShowInterstitial_Ad();
      break;
    default:
      ads.ShowRewarded_Ad("Hint");
      break;
  }
  Frames(1);
  const auto paid = EventsNamed("ad_impression");
  // The count covers the start as well, so loading the formats must not send an impression by
  // itself.
  ASSERT_EQ(paid.size(), 1u);
  const std::vector<AnalyticsParameter> expected{{"ad_platform", std::string("AppLovin")},
                                                 {"ad_source", std::string("SomeNetwork")},
                                                 {"ad_unit_name", std::string(row.unit)},
                                                 {"ad_format", std::string(row.adFormat)},
                                                 {"value", 0.0125},
                                                 {"currency", std::string("USD")}};
  // Vector equality also checks the order of the parameters, and the value has to be the number
  // 0.0125, not its text.
  EXPECT_EQ(paid[0].parameters, expected);
  EXPECT_TRUE(Logged(row.watched));
  // No format may send this name; the rectangle's event is the "bigbanner" one in the table.
  EXPECT_EQ(Count("user_watched_medium_banner_ad"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, MaxRevenueTest, ::testing::ValuesIn(kRevenueRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- empty units ----------------------------------------------------------------------------

TEST_F(MaxAdTest, AFormatWithoutAUnitIsNotRequestedAndSaysSoOnce) {
  // The merge replaces only these two units; the rewarded unit keeps its id, which the last check
  // relies on.
  engine.GetSettings().Merge(platform::Json::parse(
      R"({"ads": {"mediation": {"units": {"Interstitial": "", "Banner": ""}}}})"));
  Max_AdController& ads = Started();
  for (int i = 0; i < 3; ++i) {
    // Started() has already tried both formats once, so these rounds are repeats, and they must
    // add neither a request nor another log line.
    ads.ShowInterstitial_Ad();
    ads.InitializeBannerAds();
    Frames(1);
  }
  EXPECT_EQ(mediation->Calls().Count("LoadInterstitial"), 0u);
  EXPECT_EQ(mediation->Calls().Count("CreateBanner"), 0u);
  EXPECT_EQ(Count("No interstitial ad unit is set (ads.mediation.units.Interstitial)"), 1u);
  EXPECT_EQ(Count("No banner ad unit is set (ads.mediation.units.Banner)"), 1u);
  EXPECT_EQ(mediation->Calls().Count("LoadRewardedAd(m-reward)"), 1u);  // the others load
}

}  // namespace
