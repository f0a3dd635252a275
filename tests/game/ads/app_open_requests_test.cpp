// Coming back to the game raises both the focus rule and the foreground rule: one app-open ad is
// asked for, not two.
#include "game/ads/app_open_requests.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/fake_ad_controllers.h"
#include "common/test_world.h"
#include "game/ads/ads_calling_manager.h"
#include "game/ads/app_open_toggle_manager.h"
#include "game/ads/app_state_handler.h"
#include "platform/services/fake_ad_network.h"
#include "platform/services/service_set.h"

namespace {

using crewtest::FakePrimaryAds;
using platform::services::AppState;
using platform::services::FakeAdNetwork;

class ReturnToGameTest : public crewtest::TestWorld {
 protected:
  ReturnToGameTest() {
    engine.Context<platform::services::ServiceSet>().ads = network;
    Make("AppOpenToggleManager").AddComponent<AppOpenToggleManager>();
    Make("AppStateHandler").AddComponent<AppStateHandler>();
    Frames(1);
  }
  // What the runner's background and foreground steps do, with the network's notification.
  void LeaveAndComeBack() {
    engine.SetFocus(false);
    engine.SetPaused(true);
    network->RaiseAppState(AppState::Background);
    Frames(1);
    engine.SetPaused(false);
    engine.SetFocus(true);
    network->RaiseAppState(AppState::Foreground);
  }
  std::size_t AppOpenRequests() const {
    std::size_t n = 0;
    for (const crewtest::AdRequest& r : primary.requests) n += r.what == "ShowAppOpenAd" ? 1 : 0;
    return n;
  }

  std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
  FakePrimaryAds& primary = Make("Primary").AddComponent<FakePrimaryAds>();
};

TEST_F(ReturnToGameTest, ComingBackAsksForOneAd) {
  LeaveAndComeBack();
  Seconds(2.0f);
  EXPECT_EQ(primary.Joined(), "HideBanner ShowAppOpenAd");
  EXPECT_TRUE(engine.GetLog().Contains("the foreground request is dropped"));

  // Another return later on asks again, once; a focus change a third of a second after it is
  // dropped too.
  LeaveAndComeBack();
  Frames(20);
  engine.SetFocus(true);
  Seconds(2.0f);
  EXPECT_EQ(AppOpenRequests(), 2u);
}

TEST_F(ReturnToGameTest, RequestsASecondApartBothGo) {
  engine.SetFocus(true);
  Seconds(0.5f);
  network->RaiseAppState(AppState::Foreground);  // half a second later: dropped
  Seconds(0.5f);
  network->RaiseAppState(AppState::Foreground);  // a second after the first: asked
  Seconds(2.0f);
  ASSERT_EQ(AppOpenRequests(), 2u);
}

TEST_F(ReturnToGameTest, OverAMediationAdOnlyTheForegroundAsks) {
  Ads_Calling_Manager::Flags(engine).Is_Interstitial_Showing = true;
  LeaveAndComeBack();
  Seconds(2.0f);
  EXPECT_EQ(primary.Joined(), "ShowAppOpenAd");
}

}  // namespace
