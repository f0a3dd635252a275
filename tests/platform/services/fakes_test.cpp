/*
 * Runs the scripted fakes of the platform services and checks what their callers see: ads and
 * consent, mediation, analytics, push messages and the Android bridge. A test sets the script
 * first, then makes the call and, where a MainThreadQueue was passed in, drains it before reading
 * the result. Event traces are lists of short strings compared whole, so a missing, extra or
 * misplaced event fails. The call logs show which requests reached a fake and with which
 * arguments.
 */
#include "platform/services/fakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::services {
namespace {

// Records what a full-screen ad raises, in order.
template <class Ad>
std::shared_ptr<std::vector<std::string>> Watch(Ad& ad) {
  // The handlers hold the list through shared pointers, so it lives as long as they do, and the
  // test reads the same list through the returned copy.
  auto seen = std::make_shared<std::vector<std::string>>();
  ad.events.onOpened.ConnectUnowned([seen] { seen->push_back("opened"); });
  ad.events.onImpression.ConnectUnowned([seen] { seen->push_back("impression"); });
  ad.events.onPaid.ConnectUnowned([seen](const AdValue& v) {
    // The precision is written as its enum number: 1250 micros in EUR with Precise gives "paid
    // 1250 EUR 3".
    seen->push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + " " +
                    std::to_string(static_cast<int>(v.precision)));
  });
  ad.events.onClosed.ConnectUnowned([seen] { seen->push_back("closed"); });
  ad.events.onFailedToShow.ConnectUnowned(
      [seen](const AdError& e) { seen->push_back("failed to show: " + e.message); });
  return seen;
}

// A fake network delivering through a queue, and the last rewarded ad it gave.
class FakeAdNetworkTest : public testing::Test {
 protected:
  // The result stays null when the script gives no ad. The callback writes to a local by
  // reference, so the queue has to be drained before this returns.
  std::shared_ptr<RewardedAd> LoadRewarded() {
    std::shared_ptr<RewardedAd> loaded;
    network.LoadRewardedAd(
        "rewarded-unit", AdRequest{}.AddKeyword("game"),
        [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) { loaded = std::move(ad); });
    queue.Drain();
    return loaded;
  }

  // Declared before the network, which is given its address: members are built in this order and
  // destroyed in reverse, so the queue outlives the network.
  MainThreadQueue queue;
  FakeAdNetwork network{&queue};
};

TEST_F(FakeAdNetworkTest, FailedLoadGivesNoAdAndTheMessageOnlyAtDrain) {
  network.Script(AdFormat::Interstitial).fills = false;
  network.Script(AdFormat::Interstitial).failMessage = "No fill for this unit";
  // A separate flag is needed because ad and error are both empty before the answer too.
  bool answered = false;
  std::optional<AdError> error;
  std::shared_ptr<InterstitialAd> ad;
  network.LoadInterstitialAd("inter-unit", {}, [&](auto a, auto e) {
    answered = true;
    ad = a;
    error = e;
  });
  EXPECT_FALSE(answered);
  queue.Drain();
  ASSERT_TRUE(answered);
  EXPECT_EQ(ad, nullptr);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, "No fill for this unit");

  // Script() hands out the stored script itself, so fills is still false from above and just the
  // error object goes away. The old error in the variable has to be overwritten with an empty one.
  network.Script(AdFormat::Interstitial).hasError = false;  // "no ad and no error object"
  network.LoadInterstitialAd("inter-unit", {}, [&](auto, auto e) { error = e; });
  queue.Drain();
  EXPECT_FALSE(error.has_value());
  EXPECT_EQ(network.Calls().Count("LoadInterstitialAd(inter-unit)"), 2u);
}

TEST_F(FakeAdNetworkTest, RewardedAdShownToTheEndGrantsTheRewardBeforeItCloses) {
  network.Script(AdFormat::Rewarded).reward = AdReward{"coins", 50};
  network.Script(AdFormat::Rewarded).paid = AdValue{1250, "EUR", AdValuePrecision::Precise};
  network.Script(AdFormat::Rewarded).adapterClassName = "SomeAdapter";
  std::shared_ptr<RewardedAd> ad = LoadRewarded();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_EQ(ad->GetResponseInfo().mediationAdapterClassName, "SomeAdapter");
  auto seen = Watch(*ad);
  ad->Show(
      [seen](const AdReward& r) { seen->push_back("reward " + std::to_string(int(r.amount))); });
  // Show() takes the ad out of use at once, while its events wait for the drain: CanShowAd() is
  // already false with the trace still empty.
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_TRUE(seen->empty());
  queue.Drain();
  EXPECT_EQ(*seen, (std::vector<std::string>{"opened", "impression", "paid 1250 EUR 3", "reward 50",
                                             "closed"}));
}

TEST_F(FakeAdNetworkTest, RewardedAdClosedEarlyGrantsNothing) {
  network.Script(AdFormat::Rewarded).outcome = FakeShowOutcome::ClosedEarly;
  std::shared_ptr<RewardedAd> ad = LoadRewarded();
  ASSERT_NE(ad, nullptr);
  auto seen = Watch(*ad);
  ad->Show([seen](const AdReward&) { seen->push_back("reward"); });
  queue.Drain();
  // Closing early still gives an opening and an impression before the close; the reward callback
  // isn't called.
  EXPECT_EQ(*seen, (std::vector<std::string>{"opened", "impression", "closed"}));
}

TEST_F(FakeAdNetworkTest, AdThatCannotBeShownFailsToShow) {
  // canShow doesn't stop the load: the ad arrives, and the failure comes from Show(), with no
  // "opened" or "closed" around it.
  network.Script(AdFormat::Rewarded).canShow = false;
  network.Script(AdFormat::Rewarded).showFailMessage = "expired";
  std::shared_ptr<RewardedAd> ad = LoadRewarded();
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->CanShowAd());
  auto seen = Watch(*ad);
  ad->Show([seen](const AdReward&) { seen->push_back("reward"); });
  queue.Drain();
  EXPECT_EQ(*seen, (std::vector<std::string>{"failed to show: expired"}));
}

TEST_F(FakeAdNetworkTest, QueuedScriptsAndLateAnswersDriveBannerRetries) {
  // Queued scripts are taken in order, one for each load: the first load fails with "timeout", the
  // second is held back until AnswerPendingLoads().
  FakeAdScript fail;
  fail.fills = false;
  fail.failMessage = "timeout";
  FakeAdScript late;
  late.answers = false;
  late.paid = AdValue{10, "USD", AdValuePrecision::Estimated};
  network.QueueScript(AdFormat::Banner, fail);
  network.QueueScript(AdFormat::Banner, late);

  std::vector<std::string> seen;
  auto view = network.CreateBannerView("banner-unit", BannerSize::Banner, AdPosition::TopRight);
  view->onLoaded.ConnectUnowned([&] { seen.push_back("loaded"); });
  view->onFailedToLoad.ConnectUnowned(
      [&](const AdError& e) { seen.push_back("failed " + e.message); });
  view->events.onImpression.ConnectUnowned([&] { seen.push_back("impression"); });
  view->events.onPaid.ConnectUnowned([&](const AdValue&) { seen.push_back("paid"); });

  view->Load({});
  view->Load({});
  queue.Drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"failed timeout"}));
  // The result is the number of held loads that were let go, here 1. Their answers still go
  // through the queue, so a second drain is needed before "loaded" shows up.
  EXPECT_EQ(network.AnswerPendingLoads(), 1u);
  queue.Drain();
  // The view was never told to show: impression and payment follow the load by themselves.
  EXPECT_EQ(seen, (std::vector<std::string>{"failed timeout", "loaded", "impression", "paid"}));
  EXPECT_EQ(network.Calls().Count("Banner.Load(banner-unit)"), 2u);
  EXPECT_TRUE(network.Calls().Contains("CreateBannerView(banner-unit,Banner,TopRight)"));
}

TEST_F(FakeAdNetworkTest, ConsentFormIsShownUntilConsentIsObtained) {
  network.ConsentScript().statusAfterUpdate = ConsentStatus::Required;
  network.ConsentScript().formAvailable = true;
  ConsentInfo& consent = network.Consent();
  ConsentRequestParameters parameters;
  parameters.debugSettings.testDeviceHashedIds = {"hash-a", "hash-b"};

  // Starts out holding an error, so finding it empty after the drain proves that the callback ran.
  std::optional<ConsentError> updateError{ConsentError{}};
  consent.Update(parameters, [&](std::optional<ConsentError> e) { updateError = e; });
  EXPECT_FALSE(consent.CanRequestAds());
  queue.Drain();
  EXPECT_FALSE(updateError.has_value());
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Required);
  // Knowing the status isn't enough: with Required, ads stay blocked until the form has been
  // answered.
  EXPECT_FALSE(consent.CanRequestAds());
  ASSERT_TRUE(network.LastConsentRequest().has_value());
  EXPECT_FALSE(network.LastConsentRequest()->tagForUnderAgeOfConsent);
  EXPECT_EQ(network.LastConsentRequest()->debugSettings.testDeviceHashedIds.size(), 2u);

  std::shared_ptr<ConsentForm> form;
  consent.LoadConsentForm(
      [&](std::shared_ptr<ConsentForm> f, std::optional<ConsentError>) { form = std::move(f); });
  queue.Drain();
  ASSERT_NE(form, nullptr);
  bool dismissed = false;
  // The callback gets an error or nothing, and dismissed turns true for nothing alone, so a form
  // that failed to show would leave it false.
  form->Show([&](std::optional<ConsentError> e) { dismissed = !e.has_value(); });
  queue.Drain();
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(consent.CanRequestAds());
}

TEST_F(FakeAdNetworkTest, ConsentUpdateErrorLeavesAdsBlocked) {
  network.ConsentScript().updateError = "network down";
  std::optional<ConsentError> error;
  network.Consent().Update({}, [&](std::optional<ConsentError> e) { error = e; });
  queue.Drain();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, "network down");
  EXPECT_FALSE(network.Consent().CanRequestAds());
}

// The mediation fake, delivering at once (no queue).
TEST(FakeMediationTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  FakeMediation mediation;
  std::vector<std::string> seen;
  auto& events = mediation.rewardedEvents;
  events.onLoaded.ConnectUnowned(
      [&](const std::string& unit, const MediationAdInfo&) { seen.push_back("loaded " + unit); });
  events.onRevenuePaid.ConnectUnowned([&](const std::string&, const MediationAdInfo& info) {
    // Cuts the six decimals of std::to_string down to two: "0.020000" becomes "0.02".
    seen.push_back("revenue " + info.networkName + " " + std::to_string(info.revenue).substr(0, 4));
  });
  events.onRewardReceived.ConnectUnowned([&](const std::string&, const MediationReward&,
                                             const MediationAdInfo&) { seen.push_back("reward"); });
  events.onHidden.ConnectUnowned(
      [&](const std::string&, const MediationAdInfo&) { seen.push_back("hidden"); });
  events.onDisplayFailed.ConnectUnowned(
      [&](const std::string&, const MediationError& e, const MediationAdInfo&) {
        seen.push_back("display failed: " + e.message);
      });

  mediation.Script(AdFormat::Rewarded).revenue = 0.02;
  // Not ignored, but answered with a display failure, the first entry of the trace below.
  mediation.ShowRewardedAd("rv");  // nothing loaded yet
  EXPECT_FALSE(mediation.IsRewardedAdReady("rv"));
  mediation.LoadRewardedAd("rv");
  EXPECT_TRUE(mediation.IsRewardedAdReady("rv"));
  mediation.ShowRewardedAd("rv");
  EXPECT_FALSE(mediation.IsRewardedAdReady("rv"));
  EXPECT_EQ(seen, (std::vector<std::string>{"display failed: Ad not ready", "loaded rv",
                                            "revenue FakeNetwork 0.02", "reward", "hidden"}));

  seen.clear();
  FakeMediationScript early;
  early.outcome = FakeShowOutcome::ClosedEarly;
  // The queued script serves the next load ahead of the standing one, which still has its revenue
  // of 0.02.
  mediation.QueueScript(AdFormat::Rewarded, early);
  mediation.LoadRewardedAd("rv");
  mediation.ShowRewardedAd("rv");
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded rv", "hidden"}));
}

TEST(FakeMediationTest, InitialisesAndKeepsTheKeyOutOfTheCallLog) {
  MainThreadQueue queue;
  FakeMediation mediation(&queue);
  int initialised = 0;
  mediation.onInitialized.ConnectUnowned([&] { ++initialised; });
  mediation.SetSdkKey("secret-sdk-key");
  mediation.SetUserId("USER_ID");
  mediation.Initialize();
  // With a queue, nothing has happened yet when Initialize() returns.
  EXPECT_FALSE(mediation.IsInitialized());
  queue.Drain();
  EXPECT_TRUE(mediation.IsInitialized());
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(mediation.SdkKey(), "secret-sdk-key");
  // Searches the entries of all calls, not just that of SetSdkKey(), so the key can't slip in
  // through another one.
  for (const auto& call : mediation.Calls().All()) {
    EXPECT_EQ(call.find("secret-sdk-key"), std::string::npos) << call;
  }
}

TEST(FakeMediationTest, BannerLoadsWhenCreatedAndPaysOnceShown) {
  FakeMediation mediation;
  mediation.Script(AdFormat::Banner).revenue = 0.001;
  int loaded = 0;
  int paid = 0;
  mediation.bannerEvents.onLoaded.ConnectUnowned([&](const auto&, const auto&) { ++loaded; });
  mediation.bannerEvents.onRevenuePaid.ConnectUnowned(
      [&](const auto&, const MediationAdInfo& info) {
        EXPECT_EQ(info.adFormat, "BANNER");
        ++paid;
      });
  mediation.CreateBanner("b", AdPosition::BottomRight);
  mediation.SetBannerBackgroundColor("b", Color::Black());
  EXPECT_EQ(loaded, 1);
  // Loaded but not yet shown: a banner earns when it becomes visible, not when it loads.
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(mediation.BannerVisible("b"));
  mediation.ShowBanner("b");
  mediation.HideBanner("b");
  mediation.ShowBanner("b");
  // The second ShowBanner() adds nothing, as the same load has already paid.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(mediation.BannerBackground("b"), Color::Black());
}

TEST(FakeAnalyticsTest, DependencyStatusArrivesAtDrainAndEventsAreRecorded) {
  MainThreadQueue queue;
  FakeAnalytics analytics(&queue);
  analytics.dependencyStatus = DependencyStatus::UnavailableMissing;
  std::optional<DependencyStatus> status;
  analytics.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
  // The answer is taken from dependencyStatus but delivered through the queue, so the optional is
  // still empty here.
  EXPECT_FALSE(status.has_value());
  queue.Drain();
  EXPECT_EQ(status, DependencyStatus::UnavailableMissing);

  analytics.LogEvent(std::string(AnalyticsService::kLoginEvent));
  // The value types are spelled out because they choose the variant alternative: a bare 1250 would
  // be an int and a bare "USD" a const char pointer.
  analytics.LogEvent(
      "ad_impression",
      {{"valuemicros", std::int64_t{1250}}, {"value", 0.5}, {"currency", std::string("USD")}});
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"login", "ad_impression"}));
  const auto& parameters = analytics.Events()[1].parameters;
  ASSERT_EQ(parameters.size(), 3u);
  // std::get throws when the variant holds another type, so these three lines check the stored
  // type along with the value. The indexes rely on the parameters keeping the order in which they
  // were passed.
  EXPECT_EQ(std::get<std::int64_t>(parameters[0].value), 1250);
  EXPECT_EQ(std::get<double>(parameters[1].value), 0.5);
  EXPECT_EQ(std::get<std::string>(parameters[2].value), "USD");
}

TEST(FakePushTest, TokenAndMessagesReachSubscribersButTheTokenIsNotRecorded) {
  MainThreadQueue queue;
  FakePush push(&queue);
  std::string token;
  std::string from;
  push.onTokenReceived.ConnectUnowned([&](const PushToken& t) { token = t.token; });
  push.onMessageReceived.ConnectUnowned([&](const PushMessage& m) { from = m.from; });
  push.RaiseToken("tok-123");
  PushMessage message;
  message.from = "sender-1";
  push.RaiseMessage(message);
  // Both the token and the message are still in the queue; one drain delivers the two.
  EXPECT_TRUE(token.empty());
  queue.Drain();
  EXPECT_EQ(token, "tok-123");
  EXPECT_EQ(from, "sender-1");
  for (const auto& call : push.Calls().All()) {
    EXPECT_EQ(call.find("tok-123"), std::string::npos) << call;
  }
}

TEST(AndroidBridgeTest, FakeReadsTheSdkLevelAndRecordsThePermissionRequest) {
  FakeAndroidBridge bridge;
  bridge.sdkLevel = 32;
  EXPECT_EQ(bridge.SdkLevel(), 32);
  // The level comes from a static field read, and the fake notes the full name of the field.
  EXPECT_EQ(bridge.FieldReads(), (std::vector<std::string>{"android.os.Build$VERSION.SDK_INT"}));

  bridge.RequestPermissions({AndroidBridge::kPostNotifications}, 0);
  ASSERT_EQ(bridge.PermissionRequestCount(), 1u);
  const AndroidCall& call = bridge.Calls()[0];
  EXPECT_FALSE(call.refused);
  // The recorded arguments follow the Android method: first the list of permissions, then the
  // request code.
  ASSERT_EQ(call.args.size(), 2u);
  EXPECT_EQ(std::get<std::vector<std::string>>(call.args[0]),
            (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));
  EXPECT_EQ(std::get<int>(call.args[1]), 0);
  EXPECT_EQ(bridge.LiveHandles(), 0);  // the activity handle was released

  // The failure stays set, so each of the three calls below throws, the plain field read included.
  bridge.SetFailure("no JVM");
  EXPECT_THROW(bridge.SdkLevel(), AndroidBridgeError);
  EXPECT_THROW(bridge.RequestPermissions({AndroidBridge::kPostNotifications}, 0),
               AndroidBridgeError);
  EXPECT_THROW(bridge.GetStaticIntField("android.os.Build", "MODEL"), AndroidBridgeError);
}

TEST(AndroidBridgeTest, DesktopBridgeIsNotAndroidAndRefusesRequests) {
  DesktopAndroidBridge bridge;
  EXPECT_FALSE(bridge.IsAndroid());
  EXPECT_EQ(bridge.SdkLevel(), 0);
  // On the desktop a request doesn't throw: it is recorded like a call and marked as refused, so
  // callers need no platform check of their own around it.
  bridge.RequestPermissions({AndroidBridge::kPostNotifications}, 0);
  ASSERT_EQ(bridge.Calls().size(), 1u);
  EXPECT_EQ(bridge.Calls()[0].method, "requestPermissions");
  EXPECT_TRUE(bridge.Calls()[0].refused);
}

}  // namespace
}  // namespace platform::services
