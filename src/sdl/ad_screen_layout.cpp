#include "sdl/ad_screen_layout.h"

#include <algorithm>
#include <cmath>

namespace crewsdl {

namespace {

using platform::Color;
using platform::Rect;
using platform::TextAnchor;
using platform::Vector2;
using platform::services::AdFormat;
using platform::services::AdPosition;
using platform::services::Overlay;
using platform::services::OverlayKind;
using platform::services::ShownBanner;

// Screen pixels per ad point at 720 pixels of height: a 720-pixel window shows an ad at its size
// in points, as a tablet does, so a top-right banner leaves the game's own top bar and the
// computer's header free below it.
constexpr float kPixelsPerPointAt720 = 1.0f;
// The full-screen overlays' cards, text and controls are drawn larger, for a thumb on a phone.
constexpr float kOverlayPixelsPerPointAt720 = 1.5f;

// The game's UI colours (the content generator's palette).
constexpr Color kInk{0.08f, 0.09f, 0.11f, 1.0f};
constexpr Color kCard{0.18f, 0.2f, 0.26f, 1.0f};
constexpr Color kBlue{0.24f, 0.49f, 0.85f, 1.0f};
constexpr Color kYellow{0.95f, 0.76f, 0.31f, 1.0f};
constexpr Color kTeal{0.18f, 0.77f, 0.71f, 1.0f};
constexpr Color kGreen{0.23f, 0.7f, 0.45f, 1.0f};
constexpr Color kGrey{0.3f, 0.33f, 0.4f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBodyText{0.93f, 0.94f, 0.96f, 1.0f};
constexpr Color kBadge{0.08f, 0.09f, 0.11f, 0.92f};
constexpr Color kBackdrop{0.02f, 0.03f, 0.05f, 0.86f};
constexpr Color kCloseFill{0.3f, 0.33f, 0.4f, 0.96f};
constexpr Color kFootShade{0.0f, 0.0f, 0.0f, 0.14f};

// A service's colours: the primary network's ads are blue, the mediation service's yellow, so
// that a player (and a tester) sees at once who serves what.
struct Accent {
  Color fill;
  Color text;
};
Accent AccentOf(const std::string& service) {
  if (service == "ads") return {kBlue, kWhite};
  if (service == "mediation") return {kYellow, kInk};
  return {kTeal, kInk};
}

// A rectangle with its edges on whole pixels.
Rect Snap(const Rect& r) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.XMax()) - x0, std::round(r.YMax()) - y0};
}
Rect Inset(const Rect& r, float dx, float dy) {
  return {r.x + dx, r.y + dy, std::max(0.0f, r.width - 2 * dx), std::max(0.0f, r.height - 2 * dy)};
}

AdPiece Box(const Rect& r, const Color& c) {
  return AdPiece{Snap(r), c, {}, 0, false, TextAnchor::MiddleCenter};
}
AdPiece Label(const Rect& r, std::string text, float fontSize, const Color& c, bool bold = true) {
  return AdPiece{r,
                 c,
                 std::move(text),
                 std::max(1, static_cast<int>(std::lround(fontSize))),
                 bold,
                 TextAnchor::MiddleCenter};
}

// The small "Ad" badge every ad carries.
void AddBadge(const Rect& badge, std::vector<AdPiece>& out) {
  out.push_back(Box(badge, kBadge));
  out.push_back(Label(badge, "Ad", badge.height * 0.68f, kWhite));
}

bool IsRewarded(OverlayKind kind) {
  return kind == OverlayKind::Rewarded || kind == OverlayKind::RewardedInterstitial;
}

// A banner: a dark edge, a card in its service's colour, the "Ad" badge in the top-left corner
// and the ad's line.
void AddBanner(const ShownBanner& banner, const Rect& safeArea, float pixelsPerPoint,
               std::vector<AdPiece>& out) {
  const Rect r = Snap(BannerRect(banner.format, banner.position, safeArea, pixelsPerPoint));
  if (r.width < 1 || r.height < 1) return;
  const bool rectangle = banner.format == AdFormat::MediumRectangle;
  // Pixels per point of this banner (less than pixelsPerPoint when it was made to fit).
  const float k = r.height / (rectangle ? 250.0f : 50.0f);
  const Accent accent = AccentOf(banner.service);
  out.push_back(Box(r, kInk));
  const float edge = std::max(1.0f, std::round(k));
  const Rect card = Inset(r, edge, edge);
  out.push_back(Box(card, accent.fill));
  const Rect badge{card.x, card.YMax() - 14 * k, 22 * k, 14 * k};
  AddBadge(badge, out);
  if (rectangle) {
    // A medium rectangle signs off as the game's own house ad along its foot.
    const Rect foot{card.x, card.y, card.width, 36 * k};
    out.push_back(Box(foot, kFootShade));
    out.push_back(Label(foot, "Cleanup Crew", 14 * k, accent.text));
    const Rect text{card.x + 14 * k, foot.YMax() + 10 * k, card.width - 28 * k,
                    card.height - foot.height - badge.height - 20 * k};
    if (!banner.text.empty()) out.push_back(Label(text, banner.text, 22 * k, accent.text));
  } else if (!banner.text.empty()) {
    const Rect text{badge.XMax() + 6 * k, card.y + 3 * k, card.width - badge.width - 12 * k,
                    card.height - 6 * k};
    out.push_back(Label(text, banner.text, 16 * k, accent.text));
  }
}

// The card in the middle of the safe area, and its coloured header.
struct CardFrame {
  Rect card;
  Rect header;
  float pad = 0;
};
CardFrame AddCard(const Overlay& overlay, Vector2 screen, const Rect& safeArea,
                  float pixelsPerPoint, std::vector<AdPiece>& out) {
  CardFrame f;
  const float w = std::min(safeArea.width * 0.64f, safeArea.height * 1.15f);
  const float h = std::min(safeArea.height * 0.62f, w * 0.75f);
  const Vector2 c = safeArea.Center();
  f.card = Snap({c.x - w * 0.5f, c.y - h * 0.5f, w, h});
  f.pad = w * 0.06f;
  out.push_back(Box(f.card, kCard));
  const float hh = std::round(h * 0.2f);
  f.header = {f.card.x, f.card.YMax() - hh, f.card.width, hh};
  const Accent accent = AccentOf(overlay.service);
  out.push_back(Box(f.header, accent.fill));
  // The badge on the left; the title centred, kept clear of the badge on both sides.
  const float badgeW = 26 * pixelsPerPoint;
  const float badgeH = 16 * pixelsPerPoint;
  const bool ad = overlay.kind != OverlayKind::ConsentForm;
  if (ad) {
    AddBadge(
        {f.header.x + 12 * pixelsPerPoint, f.header.Center().y - badgeH * 0.5f, badgeW, badgeH},
        out);
  }
  if (!overlay.title.empty()) {
    const float side = ad ? badgeW + 24 * pixelsPerPoint : f.pad;
    out.push_back(Label(Inset(f.header, side, 0), overlay.title, screen.y * 0.048f, accent.text));
  }
  return f;
}

// The rewarded countdown's line and progress bar along the card's foot; the height they take.
float AddCountdown(const Overlay& overlay, const CardFrame& f, Vector2 screen, float progress,
                   std::vector<AdPiece>& out) {
  const float barW = f.card.width * 0.8f;
  const float barH = std::max(6.0f, std::round(screen.y * 0.016f));
  const Rect bar{f.card.x + (f.card.width - barW) * 0.5f, f.card.y + f.card.height * 0.09f, barW,
                 barH};
  out.push_back(Box(bar, kGrey));
  const float done = std::clamp(progress, 0.0f, 1.0f);
  if (done > 0) out.push_back(Box({bar.x, bar.y, barW * done, barH}, kGreen));
  const bool earned = overlay.secondsLeft <= 0;
  const Rect line{f.card.x + f.pad, bar.YMax() + barH, f.card.width - 2 * f.pad,
                  f.card.height * 0.12f};
  out.push_back(
      Label(line, CountdownText(overlay.secondsLeft), screen.y * 0.04f, earned ? kGreen : kYellow));
  return line.YMax() - f.card.y;
}

// The consent form's two answers side by side along the card's foot, alike in size and colour
// so that neither is pushed; the height they take.
float AddAnswers(const CardFrame& f, Vector2 screen, AdScreenLayout& out) {
  const float w = (f.card.width - 3 * f.pad) * 0.5f;
  const float h = std::max(44.0f, std::round(f.card.height * 0.16f));
  const float y = f.card.y + f.pad * 0.8f;
  const struct {
    AdControl control;
    const char* label;
    float x;
  } answers[] = {{AdControl::Consent, "Consent", f.card.x + f.pad},
                 {AdControl::DoNotConsent, "Do not consent", f.card.x + 2 * f.pad + w}};
  for (const auto& a : answers) {
    const Rect r = Snap({a.x, y, w, h});
    out.pieces.push_back(Box(r, kBlue));
    out.pieces.push_back(Label(r, a.label, screen.y * 0.034f, kWhite));
    out.controls.push_back({a.control, r});
  }
  return y + h - f.card.y;
}

// The close control in the safe area's top-right corner. Before a rewarded video's end it says
// that closing forfeits the reward.
void AddClose(const Overlay& overlay, const Rect& safeArea, float pixelsPerPoint,
              AdScreenLayout& out) {
  const float h = std::max(40.0f, std::round(40 * pixelsPerPoint));
  const float margin = std::round(12 * pixelsPerPoint);
  const bool forfeits = IsRewarded(overlay.kind) && overlay.secondsLeft > 0;
  const std::string label = forfeits ? "Close (no reward)  X" : "X";
  const float fontSize = forfeits ? h * 0.4f : h * 0.5f;
  // DejaVu Sans averages a little over half its size per letter.
  const float w = forfeits ? static_cast<float>(label.size()) * fontSize * 0.58f + h * 0.6f : h;
  const Rect r = Snap({safeArea.XMax() - margin - w, safeArea.YMax() - margin - h, w, h});
  out.pieces.push_back(Box(r, kCloseFill));
  out.pieces.push_back(Label(r, label, fontSize, kWhite));
  out.controls.push_back({AdControl::Close, r});
}

void AddOverlay(const Overlay& overlay, Vector2 screen, const Rect& safeArea, float pixelsPerPoint,
                float progress, AdScreenLayout& out) {
  out.pieces.push_back(Box({0, 0, screen.x, screen.y}, kBackdrop));
  const CardFrame f = AddCard(overlay, screen, safeArea, pixelsPerPoint, out.pieces);
  float foot = f.pad * 0.5f;
  if (overlay.kind == OverlayKind::ConsentForm) {
    foot = AddAnswers(f, screen, out);
  } else if (IsRewarded(overlay.kind)) {
    foot = AddCountdown(overlay, f, screen, progress, out.pieces);
  }
  if (!overlay.text.empty()) {
    const float bottom = f.card.y + foot + f.pad * 0.4f;
    const float top = f.header.y - f.pad * 0.4f;
    if (top > bottom) {
      const Rect body{f.card.x + f.pad, bottom, f.card.width - 2 * f.pad, top - bottom};
      out.pieces.push_back(Label(body, overlay.text, screen.y * 0.034f, kBodyText, false));
    }
  }
  if (overlay.kind != OverlayKind::ConsentForm) AddClose(overlay, safeArea, pixelsPerPoint, out);
}

}  // namespace

float AdPixelsPerPoint(float screenHeight) {
  return std::max(0.0f, screenHeight) / 720.0f * kPixelsPerPointAt720;
}

Rect BannerRect(AdFormat format, AdPosition position, const Rect& safeArea, float pixelsPerPoint) {
  const Vector2 points =
      format == AdFormat::MediumRectangle ? Vector2(300.0f, 250.0f) : Vector2(320.0f, 50.0f);
  Vector2 size = points * pixelsPerPoint;
  if (size.x <= 0 || size.y <= 0 || safeArea.width <= 0 || safeArea.height <= 0) return {};
  size *= std::min({1.0f, safeArea.width / size.x, safeArea.height / size.y});
  float x = safeArea.x + (safeArea.width - size.x) * 0.5f;
  float y = safeArea.y + (safeArea.height - size.y) * 0.5f;
  switch (position) {
    case AdPosition::TopLeft:
    case AdPosition::BottomLeft:
      x = safeArea.x;
      break;
    case AdPosition::TopRight:
    case AdPosition::BottomRight:
      x = safeArea.XMax() - size.x;
      break;
    default:
      break;
  }
  switch (position) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight:
      y = safeArea.YMax() - size.y;
      break;
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight:
      y = safeArea.y;
      break;
    case AdPosition::Center:
      break;
  }
  return {x, y, size.x, size.y};
}

std::string CountdownText(double secondsLeft) {
  if (secondsLeft <= 0) return "Reward earned";
  // A hair under a whole second still reads as that second (time steps leave such crumbs).
  const long whole = std::max(1L, static_cast<long>(std::ceil(secondsLeft - 1e-6)));
  return "Reward in " + std::to_string(whole);
}

AdControl AdScreenLayout::ControlAt(Vector2 px) const {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (it->rect.Contains(px)) return it->control;
  }
  return AdControl::None;
}

AdScreenLayout LayOutAdScreen(const platform::services::LocalAdScreen& screen, Vector2 screenSize,
                              const Rect& safeArea, float rewardProgress) {
  AdScreenLayout layout;
  if (screenSize.x <= 0 || screenSize.y <= 0) return layout;
  const float ppp = AdPixelsPerPoint(screenSize.y);
  for (const ShownBanner& banner : screen.Banners()) {
    AddBanner(banner, safeArea, ppp, layout.pieces);
  }
  if (screen.HasOverlay()) {
    const float overlayScale = ppp * (kOverlayPixelsPerPointAt720 / kPixelsPerPointAt720);
    AddOverlay(screen.Current(), screenSize, safeArea, overlayScale, rewardProgress, layout);
  }
  return layout;
}

float RewardProgress::Update(const Overlay* overlay) {
  if (!overlay || !IsRewarded(overlay->kind)) {
    total_ = 0;
    last_ = -1;
    return 0;
  }
  const double left = std::max(0.0, overlay->secondsLeft);
  if (last_ < 0 || left > last_) total_ = left;
  last_ = left;
  if (total_ <= 0) return 1;
  return static_cast<float>(std::clamp(1.0 - left / total_, 0.0, 1.0));
}

}  // namespace crewsdl
