// The timed interstitial: a minute of play, the "3 2 1" panel, the request to the mediation
// controller, and when the timer runs again.
#include "game/ads/time_base_inter_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fake_ad_controllers.h"
#include "common/table_rows.h"
#include "common/test_world.h"
#include "game/ads/ads_calling_manager.h"
#include "platform/ui/text.h"

namespace {

using crewtest::FakeMediationAds;
using crewtest::PrintTo;

constexpr float kDt = 0.25f;  // exact in binary: the frame times below add up without rounding

// A mediation controller that has an interstitial ready every time: it marks it on screen, as
// the real one does, until the test closes it.
class ReadyMediation : public FakeMediationAds {
 public:
  void ShowInterstitial() override {
    FakeMediationAds::ShowInterstitial();
    Ads_Calling_Manager::Flags(GetEngine()).Is_Interstitial_Showing = true;
  }
  // The player closes it: the controller clears the flag and starts the timer again.
  void Close() {
    Ads_Calling_Manager::Flags(GetEngine()).Is_Interstitial_Showing = false;
    if (TimeBaseInterAds* timed = TimeBaseInterAds::Find(GetEngine())) {
      timed->timerIsRunning = true;
    }
  }
};

class TimedInterstitialTest : public crewtest::TestWorld {
 protected:
  // The timed-ad object with its countdown panel under it, as the first scene has it.
  TimeBaseInterAds& MakeTimedAds(const std::string& name = "TimeBaseInterAds") {
    platform::SceneObject& root = Make(name);
    platform::SceneObject& panel = Make("AdLoadingTimer", &root);
    panel.SetActive(false);
    platform::Text& number = Make("Timer", &panel).AddComponent<platform::Text>();
    TimeBaseInterAds& timed = root.AddComponent<TimeBaseInterAds>();
    timed.AdLoadingTimer = &panel;
    timed.Timer = &number;
    return timed;
  }
  bool PanelShown(const TimeBaseInterAds& timed) const {
    return timed.AdLoadingTimer && timed.AdLoadingTimer->ActiveSelf();
  }
  std::string Shown(const TimeBaseInterAds& timed) const {
    return PanelShown(timed) ? timed.Timer->text : "";
  }
  // What the panel shows in each of the next n frames.
  std::vector<std::string> Watch(const TimeBaseInterAds& timed, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      Frames(1, kDt);
      out.push_back(Shown(timed));
    }
    return out;
  }
  double Now() const { return engine.GetTime().unscaledTime; }
  void Until(double t) {
    while (Now() + 1e-9 < t) Frames(1, kDt);
  }
};

TEST_F(TimedInterstitialTest, AMinuteOfPlayThenThreeTwoOneThenTheInterstitial) {
  ReadyMediation& mediation = Make("Mediation").AddComponent<ReadyMediation>();
  TimeBaseInterAds& timed = MakeTimedAds();
  Frames(1, kDt);  // the first frame, at 0.25 s: registered, a minute to go
  EXPECT_EQ(TimeBaseInterAds::Find(engine), &timed);
  EXPECT_TRUE(timed.Object().IsPersistent());
  Until(60.0);
  EXPECT_FALSE(PanelShown(timed));

  // 60 s after the first frame: the panel, one second per number, then the request.
  const std::vector<std::string> seen = Watch(timed, 13);
  const std::vector<std::string> expected = {"3", "3", "3", "3", "2", "2", "2",
                                             "2", "1", "1", "1", "1", ""};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(engine.GetLog().Contains("show 3 2 1 panel"));
  EXPECT_TRUE(engine.GetLog().Contains("Inter Timer has ended!"));
  EXPECT_TRUE(timed.Is_Inter_Shown);
  ASSERT_EQ(mediation.Joined(), "ShowInterstitial");
  EXPECT_DOUBLE_EQ(mediation.requests[0].realTime, 63.25);

  // The interstitial is on screen: the timer waits for it, however long it stays.
  EXPECT_FALSE(timed.timerIsRunning);
  EXPECT_FLOAT_EQ(timed.timeRemaining, 60.0f);
  Until(300.0);
  EXPECT_EQ(mediation.requests.size(), 1u);

  // Closed, after the controller shortened the interval (past ten closed interstitials): the
  // countdown already loaded keeps its minute, the ones after it use the new interval.
  timed.duration = 30.0f;
  mediation.Close();
  Until(363.0);
  EXPECT_EQ(mediation.requests.size(), 1u);
  Until(363.25);
  ASSERT_EQ(mediation.requests.size(), 2u);
  EXPECT_DOUBLE_EQ(mediation.requests[1].realTime, 363.25);
  mediation.Close();
  Until(363.25 + 33.25);
  ASSERT_EQ(mediation.requests.size(), 3u);
  EXPECT_DOUBLE_EQ(mediation.requests[2].realTime, 363.25 + 33.25);
}

TEST_F(TimedInterstitialTest, NothingShownStartsTheTimerAgain) {
  // No interstitial ready (the fake marks nothing on screen), and then no controller at all:
  // each time the next countdown comes a whole interval later, never a stuck timer.
  FakeMediationAds& mediation = Make("Mediation").AddComponent<FakeMediationAds>();
  TimeBaseInterAds& timed = MakeTimedAds();
  Frames(1, kDt);
  Until(64.0);
  ASSERT_EQ(mediation.requests.size(), 1u);
  EXPECT_TRUE(timed.timerIsRunning);
  EXPECT_TRUE(engine.GetLog().Contains("No interstitial was shown: the timer starts again"));
  Until(130.0);
  ASSERT_EQ(mediation.requests.size(), 2u);
  EXPECT_DOUBLE_EQ(mediation.requests[1].realTime - mediation.requests[0].realTime, 63.25);

  engine.DestroyImmediate(&mediation.Object());
  Until(130.0 + 63.25 * 3);
  int panels = 0;
  for (const platform::LogLine& line : engine.GetLog().Lines()) {
    panels += line.text == "show 3 2 1 panel" ? 1 : 0;
  }
  EXPECT_EQ(panels, 5);  // at 60.25, 123.5, 186.75, 250 and 313.25 s
}

TEST_F(TimedInterstitialTest, TheAdPauseFreezesTheTimeLeft) {
  ReadyMediation& mediation = Make("Mediation").AddComponent<ReadyMediation>();
  TimeBaseInterAds& timed = MakeTimedAds();
  Frames(1, kDt);
  Until(20.0);
  const float left = timed.timeRemaining;
  EXPECT_FLOAT_EQ(left, 40.0f);
  AdFlags& flags = Ads_Calling_Manager::Flags(engine);
  flags.StopInterstitialAds = true;
  Until(200.0);
  EXPECT_FLOAT_EQ(timed.timeRemaining, left) << "frozen, not reset";
  EXPECT_TRUE(mediation.requests.empty());
  flags.StopInterstitialAds = false;  // resumes from what was left
  Until(200.0 + 40.0);
  EXPECT_FALSE(PanelShown(timed));
  Until(200.0 + 40.0 + 0.5);
  EXPECT_TRUE(PanelShown(timed));
}

TEST_F(TimedInterstitialTest, APausedGameHoldsTheTimerAndTheCountdown) {
  ReadyMediation& mediation = Make("Mediation").AddComponent<ReadyMediation>();
  TimeBaseInterAds& timed = MakeTimedAds();
  Frames(1, kDt);
  Until(30.0);
  engine.GetTime().timeScale = 0.0f;
  Until(500.0);
  EXPECT_FLOAT_EQ(timed.timeRemaining, 30.0f);
  engine.GetTime().timeScale = 1.0f;
  Until(500.0 + 30.5);
  EXPECT_EQ(Shown(timed), "3");
  engine.GetTime().timeScale = 0.0f;  // paused on the first number
  Until(900.0);
  EXPECT_EQ(Shown(timed), "3");
  EXPECT_TRUE(mediation.requests.empty());
  engine.GetTime().timeScale = 1.0f;
  Until(903.0);
  EXPECT_EQ(mediation.Joined(), "ShowInterstitial");
}

TEST_F(TimedInterstitialTest, ALaterCopyGoesAndTheFirstOneKeepsCounting) {
  engine.Scenes().RegisterBuilder("Again", [](platform::Engine& e) {
    e.CreateObject("TimeBaseInterAds").AddComponent<TimeBaseInterAds>();
  });
  ReadyMediation& mediation = Make("Mediation").AddComponent<ReadyMediation>();
  engine.DontDestroyOnLoad(&mediation.Object());
  TimeBaseInterAds& timed = MakeTimedAds();
  const platform::Ref<TimeBaseInterAds> copy = &MakeTimedAds("Copy");
  Frames(1, kDt);
  EXPECT_EQ(TimeBaseInterAds::Find(engine), &timed);
  EXPECT_FALSE(copy) << "the copy destroyed its object";

  Until(30.25);
  ASSERT_TRUE(engine.Scenes().LoadScene("Again"));  // a scene with its own copy
  Frames(2, kDt);
  EXPECT_EQ(TimeBaseInterAds::Find(engine), &timed);
  EXPECT_EQ(engine.FindObjectsOfType<TimeBaseInterAds>().size(), 1u);
  Until(64.0);
  EXPECT_EQ(mediation.Joined(), "ShowInterstitial");
}

TEST_F(TimedInterstitialTest, ResetTimerStopsItAndClearsTheShownMark) {
  TimeBaseInterAds& timed = MakeTimedAds();
  Frames(1, kDt);
  Until(62.0);
  EXPECT_TRUE(timed.Is_Inter_Shown);
  timed.duration = 45.0f;
  timed.ResetTimer();
  EXPECT_FALSE(timed.timerIsRunning);
  EXPECT_FALSE(timed.Is_Inter_Shown);
  EXPECT_FLOAT_EQ(timed.timeRemaining, 45.0f);
}

}  // namespace
