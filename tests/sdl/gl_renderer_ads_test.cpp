// The local ad screen as the GL renderer draws it over the game at 1280x720: banners flush in
// their slots, the full-screen overlay darkening everything under its card, the rewarded
// countdown's bar and close label, the consent form's answers. With CREW_TEST_FRAMES set to a
// folder, each frame is kept there as <test><tag>.png for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/gl_test_context.h"
#include "common/test_world.h"
#include "platform/render/camera.h"
#include "platform/services/local_ad_screen.h"
#include "platform/ui/screen.h"
#include "sdl/gl_renderer.h"

namespace {

using crewtest::Frame;
using platform::Color;
using platform::services::AdFormat;
using platform::services::AdPosition;
using platform::services::LocalAdScreen;
using platform::services::Overlay;
using platform::services::OverlayKind;
using platform::services::ShownBanner;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const Color kSky{0.55f, 0.75f, 0.9f, 1.0f};

struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const Frame& f, int x, int y) {
  const std::uint8_t* p = f.At(x, y);
  return {p[0], p[1], p[2]};
}
bool Near(Rgb a, Rgb b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
Rgb ToRgb(const Color& c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
          static_cast<int>(c.b * 255 + 0.5f)};
}
bool Dark(Rgb p) {
  return p.r < 60 && p.g < 60 && p.b < 60;
}
bool Greenish(Rgb p) {
  return p.g > 140 && p.r < 110 && p.b < 150 && p.g - p.r > 60;
}
bool Blueish(Rgb p) {
  return p.b > 170 && p.r < 90 && p.b - p.r > 100;
}

// Pixels (x from the left, y from the top) that are not the sky, as a box.
struct Box {
  int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;  // inclusive
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};
Box NotSky(const Frame& f) {
  Box b;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      if (Near(PixelAt(f, x, y), ToRgb(kSky))) continue;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x);
      b.y1 = std::max(b.y1, y);
    }
  }
  return b;
}

// An engine with a camera on a sky-coloured background, its ad screen, an offscreen GL context
// and a renderer at 1280x720; skips when the machine has no GL.
class GlAdScreenTest : public crewtest::TestWorld {
 protected:
  void SetUp() override {
    std::string why;
    if (!context.Create(kWidth, kHeight, why)) GTEST_SKIP() << "no GL context: " << why;
    std::string error;
    ASSERT_TRUE(renderer.Init(std::string(CREW_SOURCE_DIR) + "/content", error)) << error;
    engine.GetScreen().SetSize(kWidth, kHeight);
    platform::SceneObject& cam = Make("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<platform::Camera>().backgroundColor = kSky;
  }
  LocalAdScreen& Ads() { return engine.Context<LocalAdScreen>(); }

  // Runs a frame, renders it and reads it back (and keeps it to look at).
  Frame Draw(const std::string& tag = "") {
    engine.Tick(1.0f / 60.0f);
    renderer.Render(engine, kWidth, kHeight);
    Frame f{kWidth, kHeight, {}};
    EXPECT_TRUE(renderer.ReadPixels(kWidth, kHeight, f.rgba));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    crewtest::KeepFrame(std::string(info->test_suite_name()) + "_" + info->name() + tag, f);
    return f;
  }

  static Overlay MakeOverlay(OverlayKind kind, const std::string& service, double seconds = 0) {
    Overlay o;
    o.kind = kind;
    o.service = service;
    o.secondsLeft = seconds;
    switch (kind) {
      case OverlayKind::ConsentForm:
        o.title = "Your privacy";
        o.text =
            "Cleanup Crew shows ads. May our ad partners use data about this device to choose "
            "ads that suit you?";
        break;
      case OverlayKind::Rewarded:
        o.title = "Reward video";
        o.text = "Watch to the end and the reward is yours.";
        break;
      default:
        o.title = "Cleanup Crew";
        o.text = "Pro Washer in the store now: blast stains in half the time!";
        break;
    }
    return o;
  }

  crewtest::GlTestContext context;
  crewsdl::GlRenderer renderer;
};

// 320x50 and 300x250 points at 1 pixel a point on a 720-pixel-high screen, flush with their
// slot's edges, in their service's colour with the dark "Ad" badge in the top-left corner.
TEST_F(GlAdScreenTest, BannersSitFlushInTheirSlots) {
  struct Row {
    AdFormat format;
    AdPosition position;
    const char* service;
    Box want;
  };
  const Row rows[] = {
      {AdFormat::Banner, AdPosition::BottomRight, "mediation", {960, 670, 1279, 719}},
      {AdFormat::Banner, AdPosition::TopRight, "ads", {960, 0, 1279, 49}},
      {AdFormat::Banner, AdPosition::Top, "ads", {480, 0, 799, 49}},
      {AdFormat::Banner, AdPosition::Bottom, "ads", {480, 670, 799, 719}},
      {AdFormat::MediumRectangle, AdPosition::BottomLeft, "ads", {0, 470, 299, 719}},
      {AdFormat::MediumRectangle, AdPosition::BottomRight, "mediation", {980, 470, 1279, 719}},
      {AdFormat::MediumRectangle, AdPosition::TopLeft, "ads", {0, 0, 299, 249}},
  };
  for (const Row& r : rows) {
    const std::string name = std::string(platform::services::ToString(r.format)) + "_" +
                             std::string(platform::services::ToString(r.position));
    SCOPED_TRACE(name);
    Ads().ShowBanner(
        ShownBanner{"test/banner", r.service, r.format, r.position, "Pro Washer in the store!"});
    const Frame f = Draw("_" + name);
    const Box b = NotSky(f);
    EXPECT_NEAR(b.x0, r.want.x0, 1);
    EXPECT_NEAR(b.y0, r.want.y0, 1);
    EXPECT_NEAR(b.x1, r.want.x1, 1);
    EXPECT_NEAR(b.y1, r.want.y1, 1);
    // The card's colour near its right edge, half-way down; the badge at the top-left.
    const Rgb card = PixelAt(f, r.want.x1 - 4, (r.want.y0 + r.want.y1) / 2);
    const Color accent = std::string(r.service) == "ads" ? Color{0.24f, 0.49f, 0.85f, 1}
                                                         : Color{0.95f, 0.76f, 0.31f, 1};
    EXPECT_TRUE(Near(card, ToRgb(accent))) << card.r << "," << card.g << "," << card.b;
    EXPECT_TRUE(Dark(PixelAt(f, r.want.x0 + 5, r.want.y0 + 5)));
    Ads().HideBanner("test/banner");
  }
  EXPECT_EQ(NotSky(Draw("_none")).x1, -1) << "a hidden banner leaves nothing behind";
}

// A full-screen ad darkens the whole frame, banners included, around a lit card, with its close
// control in the top-right corner; closed, the game shows again.
TEST_F(GlAdScreenTest, AnOverlayDarkensTheWholeFrameAroundItsCard) {
  Ads().ShowBanner(
      ShownBanner{"ads/banner/1", "ads", AdFormat::Banner, AdPosition::TopLeft, "Cleanup Crew"});
  int closes = 0;
  Overlay ad = MakeOverlay(OverlayKind::Interstitial, "mediation");
  ad.onClose = [&closes] { ++closes; };
  ASSERT_TRUE(Ads().Open(std::move(ad)));
  const Frame f = Draw("_interstitial");
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {4, 4}, {4, 715}, {1275, 715}, {640, 20}, {640, 700}, {100, 360}, {1180, 360}}) {
    EXPECT_TRUE(Dark(PixelAt(f, x, y))) << x << "," << y;
  }
  // The banner under the backdrop is dimmed, not gone.
  const Rgb dimmed = PixelAt(f, 470, 37);
  EXPECT_TRUE(Dark(dimmed));
  EXPECT_GT(dimmed.b, dimmed.r + 10) << "still the banner's blue, dimmed";
  // The card: its body colour by the left edge, its yellow header at the top.
  EXPECT_TRUE(Near(PixelAt(f, 240, 400), ToRgb({0.18f, 0.2f, 0.26f, 1})));
  const Rgb header = PixelAt(f, 240, 150);
  EXPECT_TRUE(Near(header, ToRgb({0.95f, 0.76f, 0.31f, 1})));
  // The close control: a grey square with a white X at the top-right corner.
  int white = 0, grey = 0;
  for (int y = 18; y < 78; ++y) {
    for (int x = 1202; x < 1262; ++x) {
      const Rgb p = PixelAt(f, x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
      if (Near(p, ToRgb({0.3f, 0.33f, 0.4f, 1}), 10)) ++grey;
    }
  }
  EXPECT_GT(white, 60) << "the X";
  EXPECT_GT(grey, 2000) << "the control's face";

  Ads().Close();
  EXPECT_EQ(closes, 1);
  const Frame after = Draw("_closed");
  EXPECT_TRUE(Near(PixelAt(after, 640, 360), ToRgb(kSky)));
}

// A rewarded video mid-countdown: the bar fills with the time gone by, and the close control
// says that closing forfeits the reward; at the end the bar is full and the control is a plain X.
TEST_F(GlAdScreenTest, TheRewardedCountdownFillsItsBarAndNamesTheForfeit) {
  ASSERT_TRUE(Ads().Open(MakeOverlay(OverlayKind::Rewarded, "mediation", 5.0)));
  // The bar's row: the one with the most green-or-grey track pixels in the lower half.
  const auto bar = [](const Frame& f, int& green, int& track) {
    green = track = 0;
    for (int y = f.height / 2; y < f.height; ++y) {
      int g = 0, t = 0;
      for (int x = 0; x < f.width; ++x) {
        const Rgb p = PixelAt(f, x, y);
        if (Greenish(p)) {
          ++g;
          ++t;
        } else if (Near(p, ToRgb({0.3f, 0.33f, 0.4f, 1}), 6)) {
          ++t;
        }
      }
      if (t > track) {
        track = t;
        green = g;
      }
    }
  };
  // How far the close control reaches left along the top band.
  const auto closeLeft = [](const Frame& f) {
    int left = f.width;
    for (int x = f.width - 1; x >= 0; --x) {
      if (Near(PixelAt(f, x, 30), ToRgb({0.3f, 0.33f, 0.4f, 1}), 10)) left = x;
    }
    return left;
  };
  int green = 0, track = 0;
  bar(Draw("_start"), green, track);
  EXPECT_EQ(green, 0);
  ASSERT_GT(track, 400);
  const int squareLeft = kWidth - 18 - 60;

  Ads().Tick(1.8);  // 3.2 s left: "Reward in 4"
  const Frame mid = Draw("_midway");
  bar(mid, green, track);
  EXPECT_NEAR(static_cast<double>(green) / track, 0.36, 0.02);
  EXPECT_LT(closeLeft(mid), squareLeft - 150) << "the close control spells out the forfeit";

  Ads().Tick(3.2);
  const Frame end = Draw("_earned");
  bar(end, green, track);
  EXPECT_NEAR(static_cast<double>(green) / track, 1.0, 0.01);
  EXPECT_NEAR(closeLeft(end), squareLeft, 1) << "a plain X once the reward is earned";
}

// The consent form: a card with two answers of one size and colour side by side, and no close
// control (it waits for an answer).
TEST_F(GlAdScreenTest, TheConsentFormShowsTwoEqualAnswersAndNoClose) {
  ASSERT_TRUE(Ads().Open(MakeOverlay(OverlayKind::ConsentForm, "ads")));
  const Frame f = Draw("_consent");
  // Runs of button blue along the row with the most of it.
  std::vector<std::pair<int, int>> runs;
  int bestCount = 0;
  for (int y = kHeight / 2; y < kHeight; ++y) {
    std::vector<std::pair<int, int>> row;
    int count = 0;
    for (int x = 0; x < kWidth; ++x) {
      if (!Blueish(PixelAt(f, x, y))) continue;
      ++count;
      if (!row.empty() && row.back().second == x - 1) {
        row.back().second = x;
      } else {
        row.push_back({x, x});
      }
    }
    if (count > bestCount) {
      bestCount = count;
      runs = row;
    }
  }
  // Text in the buttons splits a run; join pieces closer than the gap between the buttons.
  std::vector<std::pair<int, int>> buttons;
  for (const auto& r : runs) {
    if (!buttons.empty() && r.first - buttons.back().second < 20) {
      buttons.back().second = r.second;
    } else {
      buttons.push_back(r);
    }
  }
  ASSERT_EQ(buttons.size(), 2u);
  const int w0 = buttons[0].second - buttons[0].first;
  const int w1 = buttons[1].second - buttons[1].first;
  EXPECT_GT(w0, 250);
  EXPECT_NEAR(w0, w1, 2);
  EXPECT_LT(buttons[0].second, kWidth / 2);
  EXPECT_GT(buttons[1].first, kWidth / 2);
  for (int x = 1100; x < kWidth; x += 20) {
    EXPECT_TRUE(Dark(PixelAt(f, x, 40))) << "no close control at " << x;
  }
}

}  // namespace
