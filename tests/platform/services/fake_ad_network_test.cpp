/*
 * Drives the fake ad network through loading, showing, banner retries and consent. A test first
 * scripts the outcome, then makes the request, then drains the queue, which is when callbacks and
 * ad events arrive. What is checked before a drain shows that nothing is delivered from inside the
 * request itself. The order of events matters as much as their presence, so they are collected as
 * text in one list.
 */
#include "platform/services/fake_ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/main_thread.h"

namespace platform::services {
namespace {

// Records what a full-screen ad raises, in order.
template <class Ad>
std::shared_ptr<std::vector<std::string>> Watch(Ad& ad) {
  // The list is shared with each handler, so it stays valid after this helper returns, for as long
  // as the ad or the test holds it.
  auto seen = std::make_shared<std::vector<std::string>>();
  ad.events.onOpened.ConnectUnowned([seen] { seen->push_back("opened"); });
  ad.events.onImpression.ConnectUnowned([seen] { seen->push_back("impression"); });
  ad.events.onPaid.ConnectUnowned([seen](const AdValue& v) {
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
  // Returns null when the load gives no ad. The callback writes to a local variable, so the
  // scripted load has to answer within this drain and not later.
  std::shared_ptr<RewardedAd> LoadRewarded() {
    std::shared_ptr<RewardedAd> loaded;
    network.LoadRewardedAd(
        "rewarded-unit", AdRequest{}.AddKeyword("game"),
        [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) { loaded = std::move(ad); });
    queue.Drain();
    return loaded;
  }

  // Declared before the network, which keeps a pointer to it: members are built in this order and
  // destroyed in reverse, so the queue outlives its user.
  MainThreadQueue queue;
  FakeAdNetwork network{&queue};
};

TEST_F(FakeAdNetworkTest, FailedLoadGivesNoAdAndTheMessageOnlyAtDrain) {
  // The script belongs to the ad format and is read by later loads, so it is set before the
  // request.
  network.Script(AdFormat::Interstitial).fills = false;
  network.Script(AdFormat::Interstitial).failMessage = "No fill for this unit";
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

  // The error still holds the first failure here, so finding it empty after the drain proves that
  // the second callback ran and passed none.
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
  // An ad can be shown once. It stops being showable as soon as Show is called, before any event
  // has been delivered.
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_TRUE(seen->empty());
  queue.Drain();
  // The trailing 3 is the numeric value of the Precise precision. The reward comes before the
  // close, so code that reacts to the close can already know whether a reward was earned.
  EXPECT_EQ(*seen, (std::vector<std::string>{"opened", "impression", "paid 1250 EUR 3", "reward 50",
                                             "closed"}));
}

TEST_F(FakeAdNetworkTest, RewardedAdClosedEarlyGrantsNothing) {
  // The ad opens and closes as usual, and the missing reward callback is the only sign that it was
  // not watched to the end.
  network.Script(AdFormat::Rewarded).outcome = FakeShowOutcome::ClosedEarly;
  std::shared_ptr<RewardedAd> ad = LoadRewarded();
  ASSERT_NE(ad, nullptr);
  auto seen = Watch(*ad);
  ad->Show([seen](const AdReward&) { seen->push_back("reward"); });
  queue.Drain();
  EXPECT_EQ(*seen, (std::vector<std::string>{"opened", "impression", "closed"}));
}

TEST_F(FakeAdNetworkTest, AdThatCannotBeShownFailsToShow) {
  // The load itself succeeds; only showing fails. No opened or closed event comes, so code waiting
  // for a close has to handle the failure event too.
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
  FakeAdScript fail;
  fail.fills = false;
  fail.failMessage = "timeout";
  FakeAdScript late;
  late.answers = false;
  late.paid = AdValue{10, "USD", AdValuePrecision::Estimated};
  // Queued scripts are used up one per load, in order: the first Load fails with "timeout" and the
  // second is held back without an answer.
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
  // Releases the one load held back and returns how many there were. Its events still go through
  // the queue, hence the second drain.
  EXPECT_EQ(network.AnswerPendingLoads(), 1u);
  queue.Drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"failed timeout", "loaded", "impression", "paid"}));
  // Calls are recorded when they are made, so the failed load and the late one both count.
  EXPECT_EQ(network.Calls().Count("Banner.Load(banner-unit)"), 2u);
  EXPECT_TRUE(network.Calls().Contains("CreateBannerView(banner-unit,Banner,TopRight)"));
}

TEST_F(FakeAdNetworkTest, ConsentFormIsShownUntilConsentIsObtained) {
  network.ConsentScript().statusAfterUpdate = ConsentStatus::Required;
  network.ConsentScript().formAvailable = true;
  ConsentInfo& consent = network.Consent();
  ConsentRequestParameters parameters;
  parameters.debugSettings.testDeviceHashedIds = {"hash-a", "hash-b"};

  // Starts out holding an error, so an empty value after the drain proves that the update answered
  // without one.
  std::optional<ConsentError> updateError{ConsentError{}};
  consent.Update(parameters, [&](std::optional<ConsentError> e) { updateError = e; });
  EXPECT_FALSE(consent.CanRequestAds());
  queue.Drain();
  EXPECT_FALSE(updateError.has_value());
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Required);
  // A successful update is not enough: while consent is required but not yet given, ads stay
  // blocked.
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
  // Set only when the form closes without an error. Closing it is what moves the status from
  // Required to Obtained and unblocks ads.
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

}  // namespace
}  // namespace platform::services
