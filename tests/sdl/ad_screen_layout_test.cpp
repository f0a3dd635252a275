// The local ad screen's layout: banner sizes and slots on any screen, the overlay's controls for
// each kind, the countdown's line and its progress from frame to frame.
#include "sdl/ad_screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using crewsdl::AdControl;
using crewsdl::AdScreenLayout;
using platform::Rect;
using platform::Vector2;
using platform::services::AdFormat;
using platform::services::AdPosition;
using platform::services::LocalAdScreen;
using platform::services::Overlay;
using platform::services::OverlayKind;

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// Banners keep their point size scaled with the screen's height, sit in their slot of the safe
// area (a notch's inset moves them), and shrink to fit a safe area too small for them.
TEST(AdScreenLayout, BannersScaleWithTheScreenAndFitTheirSafeArea) {
  struct Row {
    const char* name;
    AdFormat format;
    AdPosition position;
    Rect safeArea;
    float screenHeight;
    Rect want;
  };
  const Row rows[] = {
      {"720p bottom right",
       AdFormat::Banner,
       AdPosition::BottomRight,
       {0, 0, 1280, 720},
       720,
       {960, 0, 320, 50}},
      {"1080p top right",
       AdFormat::Banner,
       AdPosition::TopRight,
       {0, 0, 1920, 1080},
       1080,
       {1440, 1005, 480, 75}},
      {"360p top",
       AdFormat::Banner,
       AdPosition::Top,
       {0, 0, 640, 360},
       360,
       {240, 335, 160, 25}},
      {"notch on the left",
       AdFormat::MediumRectangle,
       AdPosition::BottomLeft,
       {44, 0, 1192, 720},
       720,
       {44, 0, 300, 250}},
      {"centre",
       AdFormat::MediumRectangle,
       AdPosition::Center,
       {0, 0, 1280, 720},
       720,
       {490, 235, 300, 250}},
      {"too narrow",
       AdFormat::Banner,
       AdPosition::Bottom,
       {0, 0, 300, 720},
       720,
       {0, 0, 300, 46.875f}},
      {"too low",
       AdFormat::MediumRectangle,
       AdPosition::TopLeft,
       {0, 0, 1280, 200},
       720,
       {0, 0, 240, 200}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ExpectRect(crewsdl::BannerRect(r.format, r.position, r.safeArea,
                                   crewsdl::AdPixelsPerPoint(r.screenHeight)),
               r.want);
  }
  ExpectRect(crewsdl::BannerRect(AdFormat::Banner, AdPosition::Top, {0, 0, 0, 0}, 1.5f), {});
}

TEST(AdScreenLayout, TheCountdownLineCountsWholeSecondsUp) {
  const std::pair<double, const char*> rows[] = {
      {5.0, "Reward in 5"},  {4.0000000001, "Reward in 4"}, {3.2, "Reward in 4"},
      {0.01, "Reward in 1"}, {0.0, "Reward earned"},        {-0.5, "Reward earned"},
  };
  for (const auto& [seconds, line] : rows) EXPECT_EQ(crewsdl::CountdownText(seconds), line);
}

// The bar's progress follows the seconds left against the first value seen; a countdown that
// starts again, or any other overlay, starts from nothing.
TEST(AdScreenLayout, RewardProgressTakesTheFirstValueAsTheLength) {
  crewsdl::RewardProgress progress;
  Overlay rewarded;
  rewarded.kind = OverlayKind::Rewarded;
  const auto at = [&](double left) {
    rewarded.secondsLeft = left;
    return progress.Update(&rewarded);
  };
  EXPECT_FLOAT_EQ(at(5), 0);
  EXPECT_NEAR(at(3.2), 0.36f, 1e-5f);
  EXPECT_FLOAT_EQ(at(0), 1);
  EXPECT_FLOAT_EQ(at(8), 0) << "the next video";
  EXPECT_NEAR(at(2), 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(progress.Update(nullptr), 0);
  EXPECT_FLOAT_EQ(at(4), 0);
  Overlay interstitial;
  interstitial.kind = OverlayKind::Interstitial;
  EXPECT_FLOAT_EQ(progress.Update(&interstitial), 0);
  EXPECT_FLOAT_EQ(at(0), 1) << "a video opened at its end";
}

// Every overlay kind on screens from small to wide: the ads have one close control in the
// top-right corner, the consent form two answers and no close; each control is large enough to
// hit, inside the screen and clear of the others, and a press beside them finds none.
TEST(AdScreenLayout, EachOverlayHasItsControlsOnAnyScreen) {
  const Vector2 screens[] = {{1280, 720}, {1920, 1080}, {640, 360}, {800, 600}, {2560, 1080}};
  const OverlayKind kinds[] = {OverlayKind::Interstitial, OverlayKind::AppOpen,
                               OverlayKind::Rewarded, OverlayKind::RewardedInterstitial,
                               OverlayKind::ConsentForm};
  for (const Vector2 size : screens) {
    for (const OverlayKind kind : kinds) {
      SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                   std::to_string(static_cast<int>(size.y)) + " kind " +
                   std::to_string(static_cast<int>(kind)));
      LocalAdScreen screen;
      Overlay o;
      o.kind = kind;
      o.service = "ads";
      o.title = "Title";
      o.text = "Body";
      o.secondsLeft =
          kind == OverlayKind::Rewarded || kind == OverlayKind::RewardedInterstitial ? 3.0 : 0.0;
      ASSERT_TRUE(screen.Open(o));
      const Rect whole{0, 0, size.x, size.y};
      const AdScreenLayout layout = crewsdl::LayOutAdScreen(screen, size, whole, 0.5f);
      std::vector<AdControl> controls;
      for (const auto& c : layout.controls) {
        controls.push_back(c.control);
        EXPECT_GE(c.rect.width, 40);
        EXPECT_GE(c.rect.height, 40);
        EXPECT_GE(c.rect.x, 0);
        EXPECT_GE(c.rect.y, 0);
        EXPECT_LE(c.rect.XMax(), size.x);
        EXPECT_LE(c.rect.YMax(), size.y);
        EXPECT_EQ(layout.ControlAt(c.rect.Center()), c.control);
        for (const auto& other : layout.controls) {
          if (&other == &c) continue;
          EXPECT_FALSE(Overlaps(c.rect, other.rect));
        }
      }
      if (kind == OverlayKind::ConsentForm) {
        EXPECT_EQ(controls, (std::vector{AdControl::Consent, AdControl::DoNotConsent}));
      } else {
        ASSERT_EQ(controls, std::vector{AdControl::Close});
        const Rect& close = layout.controls.front().rect;
        EXPECT_GT(close.x, size.x * 0.5f);
        EXPECT_GT(close.y, size.y * 0.8f);
      }
      EXPECT_EQ(layout.ControlAt(size * 0.5f), AdControl::None);
      EXPECT_EQ(layout.ControlAt({2, 2}), AdControl::None);
      // Every piece lies on the screen.
      for (const auto& p : layout.pieces) {
        EXPECT_GE(p.rect.x, -0.5f) << p.text;
        EXPECT_GE(p.rect.y, -0.5f) << p.text;
        EXPECT_LE(p.rect.XMax(), size.x + 0.5f) << p.text;
        EXPECT_LE(p.rect.YMax(), size.y + 0.5f) << p.text;
      }
    }
  }
}

// The close control's words: before a rewarded video's end it says that closing forfeits the
// reward; an ad with nothing to forfeit, or a video at its end, shows a plain X.
TEST(AdScreenLayout, TheCloseControlNamesTheForfeitOnlyWhileThereIsOne) {
  struct Row {
    OverlayKind kind;
    double secondsLeft;
    const char* label;
  };
  const Row rows[] = {{OverlayKind::Rewarded, 3, "Close (no reward)  X"},
                      {OverlayKind::RewardedInterstitial, 0.5, "Close (no reward)  X"},
                      {OverlayKind::Rewarded, 0, "X"},
                      {OverlayKind::Interstitial, 0, "X"},
                      {OverlayKind::AppOpen, 0, "X"}};
  for (const Row& r : rows) {
    LocalAdScreen screen;
    Overlay o;
    o.kind = r.kind;
    o.secondsLeft = r.secondsLeft;
    ASSERT_TRUE(screen.Open(o));
    const AdScreenLayout layout =
        crewsdl::LayOutAdScreen(screen, {1280, 720}, {0, 0, 1280, 720}, 0);
    ASSERT_EQ(layout.controls.size(), 1u);
    const Rect close = layout.controls.front().rect;
    std::string label;
    for (const auto& p : layout.pieces) {
      if (!p.text.empty() && p.rect == close) label = p.text;
    }
    EXPECT_EQ(label, r.label) << static_cast<int>(r.kind) << " " << r.secondsLeft;
  }
}

}  // namespace
