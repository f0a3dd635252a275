// The ad facade: which controller each request goes to, the delayed app-open request, and the
// dispatch of a watched video's reward to the subsystem that owns its key.
#include "game/ads/ads_calling_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fake_ad_controllers.h"
#include "common/game_world.h"
#include "common/table_rows.h"
#include "common/test_world.h"
#include "game/scene/game_manager.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_manager.h"

namespace {

using crewtest::FakeMediationAds;
using crewtest::FakePrimaryAds;
using crewtest::PrintTo;

// --- routing ------------------------------------------------------------------------------------

struct RouteRow {
  const char* name;
  void (*call)(platform::Engine&);
  const char* primary;    // what the primary controller receives
  const char* mediation;  // what the mediation controller receives
};

const RouteRow kRoutes[] = {
    {"ShowBanner1", &Ads_Calling_Manager::ShowBanner1, "ShowBanner", ""},
    {"HideBanner1", &Ads_Calling_Manager::HideBanner1, "HideBanner", ""},
    {"ShowBanner2", &Ads_Calling_Manager::ShowBanner2, "", "ShowBanner"},
    {"HideBanner2", &Ads_Calling_Manager::HideBanner2, "", "HideBanner"},
    {"ShowMediumBanner1", &Ads_Calling_Manager::ShowMediumBanner1, "ShowMediumBanner", ""},
    {"HideMediumBanner1", &Ads_Calling_Manager::HideMediumBanner1, "HideMediumBanner", ""},
    {"ShowMediumBanner2", &Ads_Calling_Manager::ShowMediumBanner2, "HideBanner",
     "HideBanner ShowMediumBanner"},
    {"HideMediumBanner2", &Ads_Calling_Manager::HideMediumBanner2, "", "HideMediumBanner"},
    {"ShowInterstitial", &Ads_Calling_Manager::ShowInterstitial, "", "ShowInterstitial"},
    {"ShowRewardedVideo",
     [](platform::Engine& e) { Ads_Calling_Manager::ShowRewardedVideo(e, "Revive"); }, "",
     "ShowRewardedVideo:Revive"},
    {"showAppOpen", &Ads_Calling_Manager::showAppOpen, "", ""},  // nothing yet: a second later
};

class AdRoutingTest : public crewtest::TestWorld, public ::testing::WithParamInterface<RouteRow> {
 protected:
  FakePrimaryAds& primary = Make("Primary").AddComponent<FakePrimaryAds>();
  FakeMediationAds& mediation = Make("Mediation").AddComponent<FakeMediationAds>();
};

TEST_P(AdRoutingTest, EachRequestGoesToItsController) {
  GetParam().call(engine);
  EXPECT_EQ(primary.Joined(), GetParam().primary);
  EXPECT_EQ(mediation.Joined(), GetParam().mediation);
}

INSTANTIATE_TEST_SUITE_P(Requests, AdRoutingTest, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

class AdFacadeTest : public crewtest::TestWorld {
 protected:
  void CallEveryRequest() {
    for (const RouteRow& row : kRoutes) row.call(engine);
  }
};

TEST_F(AdFacadeTest, RequestsWithoutTheirControllerShowNothing) {
  // Neither controller has come: nothing is shown, nothing breaks, nothing is left pending but
  // the app-open request, which then finds no one either.
  CallEveryRequest();
  Frames(70);
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 0u);

  // The mediation controller alone: the medium rectangle of slot 2 still hides both banners it
  // can reach and is shown.
  FakeMediationAds& mediation = Make("Mediation").AddComponent<FakeMediationAds>();
  Ads_Calling_Manager::ShowMediumBanner2(engine);
  EXPECT_EQ(mediation.Joined(), "HideBanner ShowMediumBanner");

  // A controller that is destroyed is forgotten; one that registers later is served.
  engine.DestroyImmediate(&mediation.Object());
  CallEveryRequest();
  FakeMediationAds& next = Make("Mediation2").AddComponent<FakeMediationAds>();
  Ads_Calling_Manager::ShowInterstitial(engine);
  EXPECT_EQ(next.Joined(), "ShowInterstitial");
}

TEST_F(AdFacadeTest, EveryAppOpenRequestReachesThePrimaryControllerOneRealSecondLater) {
  engine.Scenes().RegisterBuilder("Other", [](platform::Engine& e) { e.CreateObject("Floor"); });
  FakePrimaryAds& primary = Make("Primary").AddComponent<FakePrimaryAds>();
  engine.DontDestroyOnLoad(&primary.Object());
  engine.GetTime().timeScale = 0.0f;  // the game is paused: real time still runs

  const float dt = 0.25f;
  Ads_Calling_Manager::showAppOpen(engine);
  ASSERT_TRUE(engine.Scenes().LoadScene("Other"));  // a scene change cancels nothing
  Frames(2, dt);
  Ads_Calling_Manager::showAppOpen(engine);  // half a second after the first
  Frames(1, dt);
  EXPECT_EQ(primary.Joined(), "");
  Frames(1, dt);
  ASSERT_EQ(primary.Joined(), "ShowAppOpenAd");
  EXPECT_DOUBLE_EQ(primary.requests[0].realTime, 1.0);
  Frames(2, dt);
  ASSERT_EQ(primary.Joined(), "ShowAppOpenAd ShowAppOpenAd");
  EXPECT_DOUBLE_EQ(primary.requests[1].realTime, 1.5);
  Frames(8, dt);
  EXPECT_EQ(primary.requests.size(), 2u);
}

TEST_F(AdFacadeTest, AppOpenRequestFindsTheControllerWhenItFires) {
  Ads_Calling_Manager::showAppOpen(engine);
  Frames(30);
  FakePrimaryAds& primary = Make("Primary").AddComponent<FakePrimaryAds>();
  Frames(31);
  EXPECT_EQ(primary.Joined(), "ShowAppOpenAd");
}

TEST_F(AdFacadeTest, FlagsBelongToTheirEngine) {
  Ads_Calling_Manager::Flags(engine).StopInterstitialAds = true;
  platform::Engine other(
      platform::EngineOptions{.dataFolder = "", .echoLog = false, .randomSeed = 1});
  EXPECT_FALSE(Ads_Calling_Manager::Flags(other).StopInterstitialAds);
  EXPECT_FALSE(Ads_Calling_Manager::Flags(other).Is_Rewarded_Showing);
  EXPECT_TRUE(Ads_Calling_Manager::Flags(engine).StopInterstitialAds);
}

// --- reward dispatch ----------------------------------------------------------------------------

// A gameplay scene whose controllers are registered but do not run their own start-up: the
// rewards reach them as they would in the middle of a game.
class RewardDispatchTest : public crewtest::GameWorld {
 protected:
  RewardDispatchTest() {
    Launch();
    game = &engine->CreateObject("GameManager").AddComponent<GameManager>();
    game->SetEnabled(false);
    store = &engine->CreateObject("Computer").AddComponent<StoreController>();
    store->SetEnabled(false);
    game->_Store = store;
  }

  GameManager* game = nullptr;
  StoreController* store = nullptr;
};

struct RewardRow {
  const char* name;
  const char* key;
  int money;
  int stars;
};

const RewardRow kRewardKeys[] = {
    {"Cash", "CashReward", 100, 0},
    {"Stars", "StarReward", 0, 10},
    {"CaseDiffers", "cashreward", 0, 0},
    {"TrailingBlank", "StarReward ", 0, 0},
    {"Empty", "", 0, 0},
    {"NotAKey", "FreeMoney", 0, 0},
};

class RewardKeyTest : public RewardDispatchTest, public ::testing::WithParamInterface<RewardRow> {};

TEST_P(RewardKeyTest, OnlyAnExactKeyGrantsItsReward) {
  Record().Money = 40;
  Record().Stars = 3;
  Ads_Calling_Manager::GiveRewardedAd_Reward(*engine, GetParam().key);
  EXPECT_TRUE(Log().Contains("Giving Reward here", platform::LogLevel::Info));
  EXPECT_EQ(Record().Money, 40 + GetParam().money);
  EXPECT_EQ(Record().Stars, 3 + GetParam().stars);
  if (GetParam().money + GetParam().stars > 0) {  // granted rewards are saved at once
    EXPECT_EQ(SavedJson()["Money"], Record().Money);
    EXPECT_EQ(SavedJson()["Stars"], Record().Stars);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, RewardKeyTest, ::testing::ValuesIn(kRewardKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardDispatchTest, ARewardWhoseTargetIsGoneGrantsNothing) {
  game->_Store = nullptr;  // a scene controller without its computer
  Ads_Calling_Manager::GiveRewardedAd_Reward(*engine, "CashReward");
  EXPECT_EQ(Record().Money, 0);

  // The scene changed while the video played: no scene controller, no UI, no minigame.
  engine->DestroyImmediate(&game->Object());
  for (const char* key :
       {"SkipCutScene", "DoubleReward", "Revive", "CashReward", "StarReward", "UnlockMode", "Hint",
        "DoubleReward_MiniGame", "CleanStains", "StopAds"}) {
    Ads_Calling_Manager::GiveRewardedAd_Reward(*engine, key);
  }
  EXPECT_EQ(Record().Money, 0);
  EXPECT_EQ(Record().Stars, 0);

  // A UI without its job board: the office unlock has nothing to go to.
  engine->CreateObject("UI").AddComponent<UIManager>().SetEnabled(false);
  Ads_Calling_Manager::GiveRewardedAd_Reward(*engine, "UnlockMode");
  EXPECT_FALSE(Record().OfcModeUnlocked);
}

TEST_F(RewardDispatchTest, AWatchedVideoGrantsTheKeyItWasShownFor) {
  FakeMediationAds& mediation = engine->CreateObject("Mediation").AddComponent<FakeMediationAds>();
  Ads_Calling_Manager::ShowRewardedVideo(*engine, "StarReward");
  Ads_Calling_Manager::ShowRewardedVideo(*engine, "CashReward");  // the later video is on screen
  mediation.EarnReward();
  EXPECT_EQ(Record().Money, 100);
  EXPECT_EQ(Record().Stars, 0);
}

}  // namespace
