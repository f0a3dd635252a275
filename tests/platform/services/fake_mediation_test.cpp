/*
 * Drives the mediation fake through scripted loads and shows, and checks which signals come out
 * and in what order. Two tests build the fake without a queue, so handlers run inside the call
 * that causes them; the start-up test gives it a MainThreadQueue and has to drain that first.
 * Script() edits the standing answer for a format, while QueueScript() adds one for a coming load.
 */
#include "platform/services/fake_mediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/main_thread.h"

namespace platform::services {
namespace {

// The mediation fake, delivering at once (no queue).
TEST(FakeMediationTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  FakeMediation mediation;
  std::vector<std::string> seen;
  auto& events = mediation.rewardedEvents;
  events.onLoaded.ConnectUnowned(
      [&](const std::string& unit, const MediationAdInfo&) { seen.push_back("loaded " + unit); });
  // std::to_string writes a double with six decimals, so 0.02 becomes "0.020000" and its first
  // four characters give "0.02".
  events.onRevenuePaid.ConnectUnowned([&](const std::string&, const MediationAdInfo& info) {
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
  // A show without a loaded ad raises onDisplayFailed, which is why that entry leads the trace.
  mediation.ShowRewardedAd("rv");  // nothing loaded yet
  EXPECT_FALSE(mediation.IsRewardedAdReady("rv"));
  mediation.LoadRewardedAd("rv");
  EXPECT_TRUE(mediation.IsRewardedAdReady("rv"));
  mediation.ShowRewardedAd("rv");
  // The show used up the loaded ad; the next show needs a new load.
  EXPECT_FALSE(mediation.IsRewardedAdReady("rv"));
  EXPECT_EQ(seen, (std::vector<std::string>{"display failed: Ad not ready", "loaded rv",
                                            "revenue FakeNetwork 0.02", "reward", "hidden"}));

  seen.clear();
  FakeMediationScript early;
  early.outcome = FakeShowOutcome::ClosedEarly;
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
  // Initialize() with a queue only posts its work: the flag and the signal both wait for Drain().
  EXPECT_FALSE(mediation.IsInitialized());
  queue.Drain();
  EXPECT_TRUE(mediation.IsInitialized());
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(mediation.SdkKey(), "secret-sdk-key");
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
  // Creating the banner is enough to load it, without a load call; the revenue waits for
  // ShowBanner().
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(mediation.BannerVisible("b"));
  mediation.ShowBanner("b");
  mediation.HideBanner("b");
  mediation.ShowBanner("b");
  // Show, hide and show again on one load still pays once.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(mediation.BannerBackground("b"), Color::Black());
}

}  // namespace
}  // namespace platform::services
