/*
 * Keeps the banners on show and the single full-screen overlay: Open fills the empty slot, Tick
 * counts a rewarded overlay down, and Close or Answer empties the slot before running the matching
 * callback.
 */
#include "platform/services/local_ad_screen.h"

#include <algorithm>
#include <utility>

namespace platform::services {

void LocalAdScreen::ShowBanner(ShownBanner banner) {
  // Removing the same id first keeps ids unique; a banner shown again moves to the end of the
  // list.
  HideBanner(banner.id);
  banners_.push_back(std::move(banner));
}

void LocalAdScreen::HideBanner(const std::string& id) {
  banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                [&id](const ShownBanner& b) { return b.id == id; }),
                 banners_.end());
}

bool LocalAdScreen::Open(Overlay overlay) {
  if (HasOverlay() || overlay.kind == OverlayKind::None) return false;
  overlay_ = std::move(overlay);
  return true;
}

// The overlay is taken down before its callback runs, so the callback may open the next one.
void LocalAdScreen::Close() {
  // A consent form cannot be closed, only answered.
  if (!HasOverlay() || overlay_.kind == OverlayKind::ConsentForm) return;
  Overlay closing = std::exchange(overlay_, Overlay{});
  if (closing.onClose) closing.onClose();
}

void LocalAdScreen::Answer(bool consent) {
  if (overlay_.kind != OverlayKind::ConsentForm) return;
  Overlay form = std::exchange(overlay_, Overlay{});
  if (form.onAnswer) form.onAnswer(consent);
}

void LocalAdScreen::Tick(double realSeconds) {
  const bool rewarded =
      overlay_.kind == OverlayKind::Rewarded || overlay_.kind == OverlayKind::RewardedInterstitial;
  if (!rewarded || overlay_.secondsLeft <= 0 || realSeconds <= 0) return;
  overlay_.secondsLeft = std::max(0.0, overlay_.secondsLeft - realSeconds);
  if (overlay_.secondsLeft > 0) return;
  // Emptying onFinished before the call means the reward runs once at most. The overlay stays up
  // until Close.
  if (auto finished = std::exchange(overlay_.onFinished, nullptr)) finished();
}

}  // namespace platform::services
