// The app-open request when the app regains focus, and the optional focus timer.
#include "game/ads/app_open_toggle_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fake_ad_controllers.h"
#include "common/table_rows.h"
#include "common/test_world.h"
#include "game/ads/ads_calling_manager.h"

namespace {

using crewtest::FakePrimaryAds;
using crewtest::PrintTo;

class AppOpenFocusTest : public crewtest::TestWorld {
 protected:
  // The primary controller is a member initialiser, so it exists before this body runs and before
  // the toggle's first frame.
  AppOpenFocusTest() {
    toggle = &Make("AppOpenToggleManager").AddComponent<AppOpenToggleManager>();
    Frames(1);  // registers on its first frame
  }

  FakePrimaryAds& primary = Make("Primary").AddComponent<FakePrimaryAds>();
  AppOpenToggleManager* toggle = nullptr;
};

struct FocusRow {
  const char* name;
  bool focused;
  bool interstitialShowing;
  bool rewardedShowing;
  const char* primary;  // what the primary controller has received 1.5 s later
};

const FocusRow kFocus[] = {
    {"Gained", true, false, false, "HideBanner ShowAppOpenAd"},
    {"Lost", false, false, false, ""},
    {"GainedOverAnInterstitial", true, true, false, ""},
    {"GainedOverARewardedVideo", true, false, true, ""},
};

class AppOpenFocusRuleTest : public AppOpenFocusTest,
                             public ::testing::WithParamInterface<FocusRow> {};

TEST_P(AppOpenFocusRuleTest, OnlyAReturnFromOutsideTheGameAsksForAnAd) {
  AdFlags& flags = Ads_Calling_Manager::Flags(engine);
  flags.Is_Interstitial_Showing = GetParam().interstitialShowing;
  flags.Is_Rewarded_Showing = GetParam().rewardedShowing;
  // Set beforehand so that the request can be seen clearing it: only the Gained row ends with
  // false, and the other three must leave it true.
  toggle->Is_AppOpen_Shown = true;
  engine.SetFocus(GetParam().focused);
  // Longer than the one-second delay of the request, so an empty record means that nothing was
  // asked for, not that it is still on its way.
  Seconds(1.5f);
  EXPECT_EQ(primary.Joined(), GetParam().primary);
  const bool asked = std::string(GetParam().primary).empty() == false;
  EXPECT_EQ(toggle->Is_AppOpen_Shown, !asked);
}

INSTANTIATE_TEST_SUITE_P(Focus, AppOpenFocusRuleTest, ::testing::ValuesIn(kFocus),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpenFocusTest, TheBannerGoesAtOnceAndTheAdIsAskedForARealSecondLater) {
  engine.GetTime().timeScale = 0.0f;  // a paused game: the request still comes
  const double t0 = engine.GetTime().unscaledTime;
  engine.SetFocus(true);
  EXPECT_EQ(primary.Joined(), "HideBanner");
  Seconds(1.5f);
  ASSERT_EQ(primary.Joined(), "HideBanner ShowAppOpenAd");
  // The request fires on a frame, so it can come up to one frame (1/60 s) after the full second.
  // Real time is measured because game time stands still here.
  EXPECT_NEAR(primary.requests[1].realTime - t0, 1.0, 1.0 / 60 + 1e-9);
}

TEST_F(AppOpenFocusTest, ALaterCopyGoesAndFocusAsksOnce) {
  // A Ref rather than a plain pointer: it turns false when its component is destroyed, which is
  // what the test checks a frame later.
  const platform::Ref<AppOpenToggleManager> copy =
      &Make("Copy").AddComponent<AppOpenToggleManager>();
  engine.SetFocus(true);  // before the copy's first frame: it is not the registered one
  Frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(AppOpenToggleManager::Find(engine), toggle);
  EXPECT_TRUE(toggle->Object().IsPersistent());
  Seconds(2.0f);
  EXPECT_EQ(primary.Joined(), "HideBanner ShowAppOpenAd");
}

TEST_F(AppOpenFocusTest, TheFocusTimerOnlyMarksThatItsTimeIsUp) {
  toggle->IsTimeBased = true;
  toggle->duration = 5.0f;
  toggle->timeRemaining = 5.0f;
  // 4.9 s leaves the five-second timer just short of its end, and the 0.2 s below take it to 5.1
  // s. The test does not start the timer; it is already running.
  Seconds(4.9f);
  EXPECT_FALSE(toggle->Is_AppOpen_Shown);
  EXPECT_TRUE(toggle->timerIsRunning);
  Seconds(0.2f);
  EXPECT_TRUE(toggle->Is_AppOpen_Shown);
  EXPECT_FALSE(toggle->timerIsRunning);
  // When the time is up the remaining time goes back to the duration, so a restart counts the full
  // five seconds again.
  EXPECT_FLOAT_EQ(toggle->timeRemaining, 5.0f);
  EXPECT_TRUE(engine.GetLog().Contains("Timer has ended!"));
  EXPECT_EQ(primary.Joined(), "") << "nothing is requested by the timer";

  // Started again (the mediation controller does it when an app-open ad loads).
  toggle->timerIsRunning = true;
  engine.GetTime().timeScale = 0.0f;
  // Twice the duration in real time, yet the timer does not move, because at time scale 0 no game
  // time passes.
  Seconds(10.0f);
  EXPECT_FLOAT_EQ(toggle->timeRemaining, 5.0f) << "game time";

  toggle->IsTimeBased = false;
  engine.GetTime().timeScale = 1.0f;
  Seconds(10.0f);
  EXPECT_FLOAT_EQ(toggle->timeRemaining, 5.0f) << "not a timed manager";
}

}  // namespace
