// LocalAdScreen: what the local ad services put on the screen (banners in their slots, one
// full-screen ad or the consent form), for the desktop back end to draw and the player, or the
// automation runner, to close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/ad_types.h"

namespace platform::services {

// One banner or medium rectangle on the screen.
struct ShownBanner {
  std::string id;                      // unique while shown, e.g. "ads/banner/1"
  std::string service;                 // who serves it: "ads" (the primary network) or "mediation"
  AdFormat format = AdFormat::Banner;  // Banner or MediumRectangle
  AdPosition position = AdPosition::Bottom;
  std::string text;  // what the ad says (a house ad of the game's own)
};

// What covers the whole screen, if anything.
enum class OverlayKind { None, Interstitial, AppOpen, Rewarded, RewardedInterstitial, ConsentForm };

// The full-screen overlay. Its callbacks belong to the service that opened it.
struct Overlay {
  OverlayKind kind = OverlayKind::None;
  std::string service;     // "ads" or "mediation"
  std::string title;       // what the overlay shows as its headline
  std::string text;        // body text (the consent form's question, the ad's line)
  double secondsLeft = 0;  // rewarded kinds: real seconds until the reward; 0 for the others
  // The close control (every kind; closing a rewarded video before its end forfeits the reward).
  std::function<void()> onClose;
  // Rewarded kinds: run once when the countdown reaches 0 (the reward is granted then).
  std::function<void()> onFinished;
  // The consent form: run with the player's answer (true: consent).
  std::function<void(bool)> onAnswer;
};

// The screen the local ad services draw on: at most one overlay at a time, any number of banners.
// One per engine (engine.Context<LocalAdScreen>()); plain data and callbacks, no drawing.
class LocalAdScreen {
 public:
  const std::vector<ShownBanner>& Banners() const { return banners_; }
  void ShowBanner(ShownBanner banner);
  void HideBanner(const std::string& id);

  bool HasOverlay() const { return overlay_.kind != OverlayKind::None; }
  const Overlay& Current() const { return overlay_; }
  // Opens an overlay; false (and nothing changes) while another one is up.
  bool Open(Overlay overlay);

  // The player's controls. Each does nothing without an overlay of a fitting kind.
  void Close();               // the close control: runs onClose, then the overlay is gone
  void Answer(bool consent);  // the consent form's two buttons
  // Runs the rewarded countdown on by realSeconds (called once per frame by the host).
  void Tick(double realSeconds);

 private:
  std::vector<ShownBanner> banners_;
  Overlay overlay_;
};

}  // namespace platform::services
