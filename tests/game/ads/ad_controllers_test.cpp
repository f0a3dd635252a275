// The two ad controllers together: what never reaches the log, and services that never answer
// or always fail, which must not turn into a storm of requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ad_world.h"
#include "common/table_rows.h"
#include "game/ads/ad_retry.h"
#include "game/ads/ads_calling_manager.h"
#include "game/ads/google_admob_controller.h"
#include "game/ads/max_ad_controller.h"
#include "platform/services/fakes.h"

namespace {

using crewtest::PrintTo;
using platform::services::AdFormat;
using platform::services::ConsentStatus;

// --- the retry wait -------------------------------------------------------------------------

struct DelayRow {
  // Becomes the suffix of the test's name, so it has to be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  // Failures so far, the one just seen included.
  int failures;
  float seconds;
};

// The wait is 2 to the power of the failures: 5 give 32 seconds and 6 give 64. A seventh would
// give 128 and is held at 64. A hundred failures show that the doubling does not overflow, and
// zero or a negative count gets the first wait.
const DelayRow kDelays[] = {
    {"First", 1, 2.0f},   {"Second", 2, 4.0f},    {"Third", 3, 8.0f},    {"Fourth", 4, 16.0f},
    {"Fifth", 5, 32.0f},  {"Sixth", 6, 64.0f},    {"Seventh", 7, 64.0f}, {"Hundredth", 100, 64.0f},
    {"NoneYet", 0, 2.0f}, {"Negative", -3, 2.0f},
};

class AdRetryDelayTest : public ::testing::TestWithParam<DelayRow> {};

TEST_P(AdRetryDelayTest, DoublesFromTwoSecondsToAtMostSixtyFour) {
  EXPECT_FLOAT_EQ(AdRetryDelaySeconds(GetParam().failures), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Failures, AdRetryDelayTest, ::testing::ValuesIn(kDelays),
                         [](const auto& info) { return std::string(info.param.name); });

// --- both controllers -----------------------------------------------------------------------

class AdControllersTest : public crewtest::AdWorld {
 protected:
  // The fakes read their scripts as the controllers call them, so a test arranges the fakes before
  // it calls this.
  void MakeControllers() {
    Make("GoogleAdMobController").AddComponent<GoogleAdMobController>().IsShowBanner = true;
    Make("Max_AdController").AddComponent<Max_AdController>();
  }
  // The facade's requests a player causes, once each.
  void AskForEverything() {
    Ads_Calling_Manager::ShowBanner1(engine);
    Ads_Calling_Manager::ShowBanner2(engine);
    Ads_Calling_Manager::ShowMediumBanner1(engine);
    Ads_Calling_Manager::ShowMediumBanner2(engine);
    // Hides the medium banner asked for just above, so every round covers a show followed at once
    // by a hide.
    Ads_Calling_Manager::HideMediumBanner2(engine);
    Ads_Calling_Manager::ShowInterstitial(engine);
    Ads_Calling_Manager::ShowRewardedVideo(engine, "Hint");
    Ads_Calling_Manager::showAppOpen(engine);
  }
};

// Drives the controllers through consent, payment, reward and failed-load paths, then searches all
// that was logged or sent to analytics for the two values.
TEST_F(AdControllersTest, NeitherTheDeviceIdNorTheMediationKeyIsEverLogged) {
  const std::string deviceId = engine.App().DeviceUniqueIdentifier();
  network->ConsentScript().statusAfterUpdate = ConsentStatus::Required;
  network->ConsentScript().formAvailable = true;
  network->Script(AdFormat::Banner).paid = platform::services::AdValue{10, "USD", {}};
  mediation->Script(AdFormat::Rewarded).revenue = 0.01;
  network->QueueScript(
      AdFormat::MediumRectangle,
      crewtest::Scripted<platform::services::FakeAdScript>([](auto& s) { s.fills = false; }));
  MakeControllers();
  // Twenty rounds of three seconds make a minute, long enough for the early retry waits of 2, 4, 8
  // and 16 seconds to run out.
  for (int i = 0; i < 20; ++i) {
    AskForEverything();
    Seconds(3);
  }
  // These two lines show that the start and a reward really happened; without them the search
  // below could pass on a nearly empty log.
  EXPECT_TRUE(Logged("Mobile Ads Initilized"));
  EXPECT_TRUE(Logged("Reward Completed"));
  ASSERT_FALSE(lines->empty());
  for (const platform::LogLine& line : *lines) {
    EXPECT_EQ(line.text.find(deviceId), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kSdkKey), std::string::npos) << line.text;
  }
  for (const auto& event : analytics->Events()) {
    for (const auto& parameter : event.parameters) {
      // Parameter values are a variant, and only the text ones are searched.
      if (const auto* text = std::get_if<std::string>(&parameter.value)) {
        EXPECT_EQ(text->find(deviceId), std::string::npos);
        EXPECT_EQ(text->find(kSdkKey), std::string::npos);
      }
    }
  }
}

TEST_F(AdControllersTest, BothLiveForTheWholeRunAndALaterCopyGoesAway) {
  // The next scene brings its own copy of each controller, as a scene does that is loaded while
  // the first ones still live.
  engine.Scenes().RegisterBuilder("Next", [](platform::Engine& e) {
    e.CreateObject("GoogleAdMobController").AddComponent<GoogleAdMobController>();
    e.CreateObject("Max_AdController").AddComponent<Max_AdController>();
  });
  MakeControllers();
  Frames(4);
  GoogleAdMobController* primary = GoogleAdMobController::Find(engine);
  Max_AdController* mediationAds = Max_AdController::Find(engine);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(mediationAds, nullptr);

  ASSERT_TRUE(engine.Scenes().LoadScene("Next"));
  Frames(4);
  // The same pointers prove that the first controllers survived the scene change, and the counts
  // of one below prove that the copies are gone.
  EXPECT_EQ(GoogleAdMobController::Find(engine), primary);
  EXPECT_EQ(Max_AdController::Find(engine), mediationAds);
  EXPECT_EQ(engine.FindObjectsOfType<GoogleAdMobController>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Max_AdController>().size(), 1u);
  // The counts cover the whole run, so a copy that started a service or asked for consent before
  // going away would make them 2.
  EXPECT_EQ(network->Calls().Count("Initialize"), 1u);
  EXPECT_EQ(mediation->Calls().Count("Initialize"), 1u);
  EXPECT_EQ(network->Calls().Count("Consent.Update"), 1u);
  // The facade still reaches the first ones.
  Ads_Calling_Manager::ShowBanner2(engine);
  EXPECT_TRUE(mediation->BannerVisible("m-banner"));
}

TEST_F(AdControllersTest, SettingsOfTheWrongKindAreNamedAndLeaveTheScenesValues) {
  // Each value has the wrong kind in its own way: text for a switch, text for a list, a list with
  // a number in it, a number for text, and a list for text.
  engine.GetSettings().Merge(platform::Json::parse(R"({"ads": {"testMode": "yes",
      "primary": {"units": {"Banner": "banner-9", "AppOpen": ["open-1", 7]}},
      "mediation": {"sdkKey": 12345, "units": {"Rewarded": ["m-reward"]}}}})"));
  // No frame runs before the checks below, so the settings must already have been read when
  // AddComponent returns.
  GoogleAdMobController& primary =
      Make("GoogleAdMobController").AddComponent<GoogleAdMobController>();
  Max_AdController& mediationAds = Make("Max_AdController").AddComponent<Max_AdController>();
  for (const char* key : {"ads.testMode", "ads.primary.units.Banner", "ads.primary.units.AppOpen",
                          "ads.mediation.sdkKey", "ads.mediation.units.Rewarded"}) {
    EXPECT_TRUE(
        engine.GetLog().Contains(std::string("settings: ") + key, platform::LogLevel::Warning))
        << key;
  }
  // The warnings name the key but must not repeat the value, which for the mediation key would put
  // it in the log.
  EXPECT_FALSE(Logged("banner-9"));
  EXPECT_FALSE(Logged("12345"));
  EXPECT_FALSE(primary.isTestAds);
  EXPECT_TRUE(primary.AdmobBanner_ID.empty());
  // One bad element rejects the whole list: the valid "open-1" beside the 7 is not kept either.
  EXPECT_TRUE(primary.AdmobAppOpen_ID.empty());
  // The settings merged here do not mention interstitials, so a fault in the neighbouring units
  // must leave this list alone.
  EXPECT_EQ(primary.AdmobInterstital_ID, std::vector<std::string>{"inter-1"});
  EXPECT_TRUE(mediationAds.Sdk_Key.empty());
  EXPECT_EQ(mediationAds.rewarded_adUnitId, "");
  Frames(2);
  EXPECT_TRUE(mediation->Calls().All().empty());  // no key, no start
}

struct StormRow {
  const char* name;
  // Runs on the fakes before the controllers exist, so the very first request already meets the
  // broken service.
  std::function<void(platform::services::FakeAdNetwork&, platform::services::FakeMediation&)>
      arrange;
  std::size_t mostLoadsPerFormat;  // in ten minutes
};

// Ten minutes of play in which the player asks for every kind of ad every two seconds.
class AdStormTest : public AdControllersTest, public ::testing::WithParamInterface<StormRow> {
 protected:
  // Adds up both services, so a limit of 0 forbids the request to either of them.
  std::size_t Loads(const char* call) const {
    return network->Calls().Count(call) + mediation->Calls().Count(call);
  }
};

TEST_P(AdStormTest, ServicesThatNeverAnswerOrAlwaysFailAreNotFlooded) {
  GetParam().arrange(*network, *mediation);
  MakeControllers();
  // 300 rounds of 2 seconds are the ten minutes, stepped at a tenth of a second.
  for (int i = 0; i < 300; ++i) {
    AskForEverything();
    Seconds(2, 0.1f);
  }
  // At most one, not exactly one, because a row may keep a service from getting as far as its
  // start.
  EXPECT_LE(network->Calls().Count("Initialize"), 1u);
  EXPECT_LE(mediation->Calls().Count("Initialize"), 1u);
  EXPECT_LE(network->Calls().Count("Consent.Update"), 1u);
  const std::size_t most = GetParam().mostLoadsPerFormat;
  // The names carry the beginning of the unit id, which keeps banner and rectangle requests apart
  // although both go through CreateBannerView.
  for (const char* call :
       {"CreateBannerView(banner", "CreateBannerView(rect", "LoadAppOpenAd(open",
        "CreateBanner(m-banner", "CreateMRec", "LoadAppOpenAd(m-open", "LoadRewardedAd(m-reward"}) {
    EXPECT_LE(Loads(call), most) << call;
  }
  // The interstitial is asked for every two seconds; each not-ready answer asks for one load
  // at most, and only when none is under way or waiting.
  EXPECT_LE(mediation->Calls().Count("LoadInterstitial"), most);
}

// Each row breaks the services in one way and gives the number of loads per format that may still
// go out.
const StormRow kStorms[] = {
    {"NetworksNeverStart",
     [](platform::services::FakeAdNetwork& network, platform::services::FakeMediation& mediation) {
       network.initializes = false;
       mediation.initializes = false;
     },
     0},
    {"ConsentNeverAnswers",
     [](platform::services::FakeAdNetwork& network, platform::services::FakeMediation&) {
       // Consent is required but its form cannot be loaded. Only the network's fake is changed,
       // yet the limit of 0 counts the mediation's loads too, so both have to wait for consent.
       network.ConsentScript().statusAfterUpdate = ConsentStatus::Required;
       network.ConsentScript().formAvailable = true;
       network.ConsentScript().formLoadError = "no answer";
     },
     0},
    {"LoadsNeverAnswer",
     [](platform::services::FakeAdNetwork& network, platform::services::FakeMediation& mediation) {
       for (AdFormat f : {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::AppOpen,
                          AdFormat::Interstitial, AdFormat::Rewarded}) {
         // No answer is neither a fill nor a failure, so no retry wait begins and the first load
         // stays the only one, however often the player asks.
         network.Script(f).answers = false;
         mediation.Script(f).answers = false;
       }
     },
     1},
    // 2 + 4 + ... + 64 seconds, then one every 64 seconds: 14 tries in ten minutes.
    {"LoadsAlwaysFail",
     [](platform::services::FakeAdNetwork& network, platform::services::FakeMediation& mediation) {
       for (AdFormat f : {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::AppOpen,
                          AdFormat::Interstitial, AdFormat::Rewarded}) {
         // With failures that come at once, tries fall at 0, 2, 6, 14, 30, 62 and 126 seconds,
         // then every 64 up to 574. The next, at 638, lies beyond the 600 played, which leaves 14.
         network.Script(f).fills = false;
         mediation.Script(f).fills = false;
       }
     },
     14},
};

INSTANTIATE_TEST_SUITE_P(Services, AdStormTest, ::testing::ValuesIn(kStorms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
