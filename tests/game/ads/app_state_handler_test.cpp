// The app-open request when the primary ad network reports the app back in the foreground.
#include "game/ads/app_state_handler.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/fake_ad_controllers.h"
#include "common/test_world.h"
#include "game/ads/ads_calling_manager.h"
#include "platform/services/fake_ad_network.h"
#include "platform/services/service_set.h"

namespace {

using crewtest::FakePrimaryAds;
using platform::services::AppState;
using platform::services::FakeAdNetwork;

class AppStateHandlerTest : public crewtest::TestWorld {
 protected:
  // The network is in place before a test makes its first handler, since a handler takes its
  // subscription from the service set. Each test makes its own handlers, so that it can change the
  // services or flags first.
  AppStateHandlerTest() { engine.Context<platform::services::ServiceSet>().ads = network; }

  AppStateHandler& MakeHandler(const std::string& name = "AppStateHandler") {
    return Make(name).AddComponent<AppStateHandler>();
  }
  std::size_t Subscribers() const { return network->onAppStateChanged.Count(); }

  std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
  FakePrimaryAds& primary = Make("Primary").AddComponent<FakePrimaryAds>();
};

TEST_F(AppStateHandlerTest, ForegroundAsksForAnAppOpenAdWhateverIsOnScreen) {
  MakeHandler();
  Frames(1);
  AdFlags& flags = Ads_Calling_Manager::Flags(engine);
  // Both flags would silence the focus rule of AppOpenToggleManager. The foreground rule must ask
  // for the ad in spite of them.
  flags.Is_Interstitial_Showing = true;
  flags.Is_Rewarded_Showing = true;

  network->RaiseAppState(AppState::Background);
  // Waits out the one-second delay, so that a request made for the background state would have
  // arrived by now.
  Seconds(1.5f);
  EXPECT_TRUE(engine.GetLog().Contains("App State changed to : Background"));
  EXPECT_TRUE(engine.GetLog().Contains("App in Background."));
  EXPECT_EQ(primary.Joined(), "");

  const double t0 = engine.GetTime().unscaledTime;
  network->RaiseAppState(AppState::Foreground);
  EXPECT_TRUE(engine.GetLog().Contains("App State changed to : Foreground"));
  EXPECT_TRUE(engine.GetLog().Contains("App in Foreground."));
  Seconds(1.5f);
  ASSERT_EQ(primary.Joined(), "ShowAppOpenAd");
  EXPECT_NEAR(primary.requests[0].realTime - t0, 1.0, 1.0 / 60 + 1e-9);
}

TEST_F(AppStateHandlerTest, OneHandlerAnswersHoweverManyCopiesComeAlong) {
  engine.Scenes().RegisterBuilder("Again", [](platform::Engine& e) {
    e.CreateObject("AppStateHandler").AddComponent<AppStateHandler>();
  });
  // Loading the scene below destroys objects that are not persistent. The controller has to
  // outlive it to receive the request, and the reference held by the fixture has to stay valid.
  engine.DontDestroyOnLoad(&primary.Object());
  AppStateHandler& handler = MakeHandler();
  const platform::Ref<AppStateHandler> early = &MakeHandler("EarlyCopy");
  Frames(1);
  EXPECT_EQ(AppStateHandler::Find(engine), &handler);
  EXPECT_TRUE(handler.Object().IsPersistent());
  EXPECT_FALSE(early) << "a later copy destroys its object";
  EXPECT_EQ(Subscribers(), 1u);

  // A copy that is awake but has not had its first frame does not subscribe either.
  const platform::Ref<AppStateHandler> late = &MakeHandler("LateCopy");
  // The late copy exists at this point, so the count of one shows that being awake is not enough
  // to subscribe. The state raised next is therefore answered once, by the registered handler.
  EXPECT_EQ(Subscribers(), 1u);
  network->RaiseAppState(AppState::Foreground);
  Frames(1);
  EXPECT_FALSE(late);

  // A scene loaded again brings its own copy, which goes the same way.
  ASSERT_TRUE(engine.Scenes().LoadScene("Again"));
  Frames(2);
  EXPECT_EQ(engine.FindObjectsOfType<AppStateHandler>().size(), 1u);
  EXPECT_EQ(Subscribers(), 1u);
  Seconds(1.5f);
  // The request was raised before the scene was loaded and still arrives, once.
  EXPECT_EQ(primary.Joined(), "ShowAppOpenAd");
  int answers = 0;
  for (const platform::LogLine& line : engine.GetLog().Lines()) {
    answers += line.text == "App in Foreground." ? 1 : 0;
  }
  EXPECT_EQ(answers, 1);
}

TEST_F(AppStateHandlerTest, SubscribedOnlyWhileEnabled) {
  AppStateHandler& handler = MakeHandler();
  Frames(1);
  handler.SetEnabled(false);
  EXPECT_EQ(Subscribers(), 0u);
  network->RaiseAppState(AppState::Foreground);
  Seconds(1.5f);
  // The notification that came while the handler was disabled is lost: enabling it again does not
  // make up for it, so the record at the end holds one request, not two.
  EXPECT_EQ(primary.Joined(), "");
  handler.SetEnabled(true);
  EXPECT_EQ(Subscribers(), 1u);
  network->RaiseAppState(AppState::Foreground);
  Seconds(1.5f);
  EXPECT_EQ(primary.Joined(), "ShowAppOpenAd");
}

TEST_F(AppStateHandlerTest, ARunWithoutThePrimaryNetworkSaysSoOnce) {
  // This empties the service set only. The fixture keeps its own pointer to the network, so
  // Subscribers() can still be read.
  engine.Context<platform::services::ServiceSet>().ads.reset();
  AppStateHandler& handler = MakeHandler();
  Frames(1);
  // Enabling again repeats the attempt to subscribe, which must not repeat the notice.
  handler.SetEnabled(false);
  handler.SetEnabled(true);
  int notices = 0;
  for (const platform::LogLine& line : engine.GetLog().Lines()) {
    notices += line.text.find("no app state notifications") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 0u);
  EXPECT_EQ(Subscribers(), 0u);
}

}  // namespace
