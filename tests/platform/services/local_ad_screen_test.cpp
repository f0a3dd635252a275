// The local ad screen: one overlay at a time, the close control, the rewarded countdown that
// grants once at its end, the consent form's answer, and banners by id.
#include "platform/services/local_ad_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::services::AdFormat;
using platform::services::LocalAdScreen;
using platform::services::Overlay;
using platform::services::OverlayKind;
using platform::services::ShownBanner;

Overlay Of(OverlayKind kind) {
  Overlay overlay;
  overlay.kind = kind;
  return overlay;
}

ShownBanner Banner(const std::string& id, AdFormat format) {
  ShownBanner banner;
  banner.id = id;
  banner.format = format;
  return banner;
}

TEST(LocalAdScreen, ARewardedVideoGrantsOnceAtItsEndAndNothingWhenClosedEarly) {
  LocalAdScreen screen;
  int finished = 0;
  int closed = 0;
  Overlay video = Of(OverlayKind::Rewarded);
  video.secondsLeft = 5.0;
  video.onFinished = [&] { ++finished; };
  video.onClose = [&] { ++closed; };
  ASSERT_TRUE(screen.Open(video));
  EXPECT_FALSE(screen.Open(Of(OverlayKind::Interstitial))) << "one at a time";
  // One of the five seconds is left after this tick, so nothing may be granted yet.
  screen.Tick(4.0);
  EXPECT_EQ(finished, 0);
  // This tick runs past the end, with 1 second left and 2 taken off, and grants the reward. The
  // next one finds the countdown already over and must not grant again.
  screen.Tick(2.0);
  screen.Tick(2.0);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(screen.HasOverlay()) << "stays up until closed";
  screen.Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(screen.HasOverlay());

  // The test's own video still has secondsLeft at 5.0, so this is a fresh countdown. Closing after
  // one second raises closed to 2 while finished keeps the 1 from the first showing.
  ASSERT_TRUE(screen.Open(video));
  screen.Tick(1.0);
  screen.Close();
  EXPECT_EQ(finished, 1) << "closed early: no reward";
  EXPECT_EQ(closed, 2);
}

TEST(LocalAdScreen, TheConsentFormIsAnsweredNotClosedAndItsCallbackMayOpenTheNext) {
  LocalAdScreen screen;
  bool answer = false;
  Overlay form = Of(OverlayKind::ConsentForm);
  form.onAnswer = [&](bool consent) {
    answer = consent;
    // Open refuses while an overlay is up, so this works only if the form has left the screen
    // before its callback runs. The result is ignored here; the check for AppOpen below catches a
    // refusal.
    screen.Open(Of(OverlayKind::AppOpen));
  };
  ASSERT_TRUE(screen.Open(form));
  screen.Close();
  EXPECT_EQ(screen.Current().kind, OverlayKind::ConsentForm);
  screen.Answer(true);
  EXPECT_TRUE(answer);
  EXPECT_EQ(screen.Current().kind, OverlayKind::AppOpen);
  screen.Answer(false);
  EXPECT_EQ(screen.Current().kind, OverlayKind::AppOpen) << "only the form takes an answer";
}

TEST(LocalAdScreen, BannersAreKeptByIdInShowingOrder) {
  LocalAdScreen screen;
  screen.ShowBanner(Banner("a", AdFormat::Banner));
  screen.ShowBanner(Banner("b", AdFormat::MediumRectangle));
  ShownBanner again = Banner("a", AdFormat::Banner);
  again.text = "again";
  // Showing an id again replaces its entry and moves it to the end: a, b becomes b, a, with the
  // new text on a.
  screen.ShowBanner(again);
  ASSERT_EQ(screen.Banners().size(), 2u);
  EXPECT_EQ(screen.Banners()[0].id, "b");
  EXPECT_EQ(screen.Banners()[1].text, "again");
  screen.HideBanner("b");
  screen.HideBanner("nothing");
  ASSERT_EQ(screen.Banners().size(), 1u);
}

}  // namespace
